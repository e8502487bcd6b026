"""The racing calendar: which courses race on a weekend, and the meeting and day numbers.

Every course races in its seasons only: a meeting (kai) is a run of weekends starting on the
first Saturday on or after its date, Saturday and Sunday being days (nichi) 1 and 2 of its
first weekend, 3 and 4 of the next, and so on.
"""

import datetime

# Course code -> its meetings of a year: (kai, month, day of the first weekend, weekends).
MEETINGS = {
    1: [(1, 7, 25, 3), (2, 8, 15, 4)],  # 札幌
    2: [(1, 6, 13, 3), (2, 7, 4, 3)],  # 函館
    3: [(1, 4, 4, 4), (2, 7, 4, 3), (3, 11, 7, 3)],  # 福島
    4: [(1, 5, 2, 3), (2, 7, 25, 4), (3, 8, 22, 3), (4, 10, 10, 3)],  # 新潟
    5: [(1, 1, 31, 4), (2, 4, 25, 4), (3, 5, 23, 4), (4, 10, 10, 3), (5, 10, 31, 5)],  # 東京
    6: [(1, 1, 3, 4), (2, 2, 28, 4), (3, 3, 28, 4), (4, 9, 12, 4), (5, 12, 5, 4)],  # 中山
    7: [(1, 1, 10, 2), (2, 3, 7, 4), (3, 6, 27, 4), (4, 12, 5, 4)],  # 中京
    8: [(1, 1, 3, 4), (2, 1, 31, 4), (3, 4, 25, 5), (4, 10, 10, 3), (5, 10, 31, 5)],  # 京都
    9: [(1, 2, 28, 4), (2, 3, 28, 4), (3, 5, 30, 4), (4, 9, 12, 4), (5, 12, 5, 4)],  # 阪神
    10: [(1, 1, 24, 4), (2, 8, 1, 5)],  # 小倉
}
# The courses the horses of the eastern and of the western training centre mostly run at.
EAST = {1, 2, 3, 4, 5, 6}
WEST = {1, 2, 7, 8, 9, 10}


def first_saturday(year, month, day):
    date = datetime.date(year, month, day)
    return date + datetime.timedelta(days=(5 - date.weekday()) % 7)


def meetings_on(date):
    """(course code, kai, nichi) of every course racing on that Saturday or Sunday."""
    saturday = date - datetime.timedelta(days=date.weekday() - 5)
    racing = []
    for code, meetings in MEETINGS.items():
        for kai, month, day, weekends in meetings:
            week, rest = divmod((saturday - first_saturday(date.year, month, day)).days, 7)
            if rest == 0 and 0 <= week < weekends:
                racing.append((code, kai, 2 * week + 1 + (date.weekday() - 5)))
    return racing


def racing_weekend_before(rng, date, weeks):
    """A Saturday or Sunday with racing, the given number of weeks or a little more before date."""
    saturday = date - datetime.timedelta(days=(date.weekday() - 5) % 7 + 7 * weeks)
    while not meetings_on(saturday):
        saturday -= datetime.timedelta(weeks=1)
    return saturday + datetime.timedelta(days=rng.choice([0, 1]))
