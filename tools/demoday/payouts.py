"""The dividends of a race from the public's chances of winning of its runners.

The chance of a finish is that of the Harville model: the second is the winner of the others,
and so on. Each pool's public is off that chance by a little and stakes by it; a combination's
popularity is its rank in its pool. A pool with one winning combination pays its share over
that stake; place and wide pay the stake back and a third of the profit each. Dividends are
per 100 yen, rounded down to 10 yen.
"""

import itertools
import math

RETURN = {"fukusyo": 0.80, "wakuren": 0.775, "umaren": 0.775, "wide": 0.775, "umatan": 0.75, "sanrenpuku": 0.75}
POOL_ERROR = 0.12  # the spread of a pool's public around the model's chance


def yen(share, chance):
    return max(100, math.floor(share / chance * 10) * 10)


def first_three_chances(chances):
    """Ordered (first, second, third) -> chance, over the horses' indices."""
    finishes = {}
    for a, b, c in itertools.permutations(range(len(chances)), 3):
        pa, pb, pc = chances[a], chances[b], chances[c]
        finishes[(a, b, c)] = pa * pb / (1 - pa) * pc / (1 - pa - pb)
    return finishes


class Pool:
    """One bet type's combinations with the public's chance of each."""

    def __init__(self, rng, name, chances):
        self.share = RETURN[name]
        self.chances = {key: value * math.exp(rng.gauss(0, POOL_ERROR)) for key, value in sorted(chances.items())}
        ranked = sorted(self.chances, key=lambda key: -self.chances[key])
        self.rank = {key: place + 1 for place, key in enumerate(ranked)}

    def entry(self, key):
        """The dividend and popularity of a combination, the only one that won."""
        return [yen(self.share, self.chances[key]), self.rank[key]]

    def entries(self, keys):
        """Dividends and popularities of the combinations that won, which share the pool's
        profit (place and wide): each is paid its stake back and a third of the profit."""
        total = sum(self.chances.values())
        stakes = {key: self.chances[key] / total for key in keys}
        profit = self.share - sum(stakes.values())
        return [[max(100, math.floor((1 + max(0.0, profit) / (len(keys) * stakes[key])) * 10) * 10), self.rank[key]]
                for key in keys]


def add(table, key, value):
    table[key] = table.get(key, 0.0) + value


def payouts(rng, field, frames):
    """The dividends of the race: field's horses are indices, frames[i] the frame of horse i."""
    finishes = first_three_chances(field.chances)
    place, wide, trio, exacta = {}, {}, {}, {}
    for (a, b, c), chance in finishes.items():
        for horse in (a, b, c):
            add(place, horse, chance)
        for pair in itertools.combinations(sorted((a, b, c)), 2):
            add(wide, pair, chance)
        add(trio, tuple(sorted((a, b, c))), chance)
        add(exacta, (a, b), chance)
    quinella, bracket = {}, {}
    for (a, b), chance in exacta.items():
        add(quinella, tuple(sorted((a, b))), chance)
        add(bracket, tuple(sorted((frames[a], frames[b]))), chance)

    first, second, third = field.order[:3]
    umaban = lambda i: i + 1
    pools = {name: Pool(rng, name, table) for name, table in
             (("fukusyo", place), ("wakuren", bracket), ("umaren", quinella), ("wide", wide),
              ("umatan", exacta), ("sanrenpuku", trio))}
    pair = lambda a, b: tuple(sorted((a, b)))
    trio_key = tuple(sorted((first, second, third)))
    places = pools["fukusyo"].entries([first, second, third])
    wides = [pair(a, b) for a, b in ((first, second), (first, third), (second, third))]
    return {
        "tansyo": [[umaban(first), round(field.odds(first) * 100), field.ninki[first]]],
        "fukusyo": [[umaban(h), *entry] for h, entry in zip((first, second, third), places)],
        "wakuren": [[*pair(frames[first], frames[second]), *pools["wakuren"].entry(pair(frames[first], frames[second]))]],
        "umaren": [[*map(umaban, pair(first, second)), *pools["umaren"].entry(pair(first, second))]],
        "wide": [[*map(umaban, key), *entry] for key, entry in zip(wides, pools["wide"].entries(wides))],
        "umatan": [[umaban(first), umaban(second), *pools["umatan"].entry((first, second))]],
        "sanrenpuku": [[*map(umaban, trio_key), *pools["sanrenpuku"].entry(trio_key)]],
    }
