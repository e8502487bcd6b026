"""A race between horses of known ability: the public's view of it, the odds and the finish.

The public sees each horse's ability with an error and bets by it; the race adds its own luck.
With these spreads the favourite wins about a third of its races, the second favourite about
a fifth, and long shots now and then, as in real fields.
"""

import math

PUBLIC_ERROR = 0.5  # how far the public's view of a horse is off its ability
RACE_LUCK = 1.0  # how far a horse runs off its ability on the day
PUBLIC_CONFIDENCE = 1.6  # how strongly the public backs the horses it rates higher
PUBLIC_CEILING = 2.0  # the public's rating levels off towards this: no horse is a certainty
WIN_RETURN = 0.80  # the share of the win pool paid back


class Field:
    def __init__(self, rng, abilities):
        count = len(abilities)
        view = [a + rng.gauss(0, PUBLIC_ERROR) for a in abilities]
        weights = [math.exp(PUBLIC_CONFIDENCE * PUBLIC_CEILING * math.tanh(v / PUBLIC_CEILING)) for v in view]
        total = sum(weights)
        # The public's chance of winning of every horse, which sets its odds.
        self.chances = [w / total for w in weights]
        self.ninki = [0] * count
        for rank, index in enumerate(sorted(range(count), key=lambda i: -view[i])):
            self.ninki[index] = rank + 1
        run = [a + rng.gauss(0, RACE_LUCK) for a in abilities]
        # Indices of the horses in the order they finished.
        self.order = sorted(range(count), key=lambda i: -run[i])

    def tyakujun(self, index):
        return self.order.index(index) + 1

    def odds(self, index):
        """Win odds to one decimal, rounded down as the pool pays."""
        return max(1.0, math.floor(WIN_RETURN / self.chances[index] * 10) / 10)
