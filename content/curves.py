"""The numbers that set the game's pace. docs/content.md says what each one moves."""
from collections import namedtuple


def through(points):
    """A curve through {x: y}, geometric between neighbours and flat beyond both ends."""
    xs = sorted(points)

    def curve(x):
        if x <= xs[0]:
            return points[xs[0]]
        for left, right in zip(xs, xs[1:]):
            if x <= right:
                return points[left] * (points[right] / points[left]) ** ((x - left) / (right - left))
        return points[xs[-1]]

    return curve


def through_rows(row_type, rows):
    """Several curves that share their points: {x: (y, ...)} becomes a function from x to a row_type."""
    columns = [through(dict(zip(rows, column))) for column in zip(*rows.values())]
    return lambda x: row_type(*(column(x) for column in columns))


# --- Experience and gold ---

# Experience for an ordinary monster, by its level.
MONSTER_EXP = through({1: 10, 10: 60, 30: 600, 45: 2500, 60: 8000, 90: 6e4, 120: 2e5, 150: 5e5, 200: 1.3e6,
                       250: 3.5e6, 300: 8e6})
GOLD_PER_EXP = 0.37

# Ordinary kills of the player's own level that one level takes.
KILLS_PER_LEVEL = through({1: 1, 10: 3, 20: 10, 30: 40, 45: 300, 59: 1500, 89: 7000, 119: 25e3, 149: 9e4, 179: 2e5,
                           209: 4e5, 239: 4e5, 299: 1.2e6, 300: 3.5e6, 349: 5e6, 350: 9e6, 399: 1.25e7,
                           749: 2.3e7, 1025: 3e7})

# Experience for a technique's next level, by its present one. Beyond 1024 the game scales the last value itself.
TECHNIQUE_EXP = through({0: 50, 10: 2000, 30: 8e4, 70: 2.5e6, 120: 2.5e7, 200: 1.5e8, 400: 7e8, 1024: 3e9})
TECHNIQUE_GOLD_PER_EXP = 0.25
# The price of each cost column against that curve: defence techniques, life and final damage, attack, gems.
TECHNIQUE_PRICE = {"book135": 0.8, "book246": 1.0, "book789": 1.1, "book9": 1.3}

# --- Intensifying, by the piece's present level (+0 to +15) ---

INTENSIFY_PERCENT = through({0: 100, 2: 100, 5: 75, 9: 45, 10: 35, 14: 12})
INTENSIFY_GOLD = through({0: 500, 5: 1e4, 10: 5e5, 15: 5e7})
INTENSIFY_FACTOR = through({0: 1, 5: 1.4, 10: 2, 12: 2.6, 15: 4})

# --- Monsters ---

Stats = namedtuple("Stats", "attack defence hp hit dodge crit crit_resistance")

# An ordinary monster, by its level: a modestly equipped player of that level kills it in a blow or two, unhurt.
MONSTER_STATS = through_rows(Stats, {
    1: (130, 40, 1300, 160, 16, 1, 2),
    5: (610, 130, 4300, 760, 64, 3, 6),
    10: (820, 150, 5200, 1000, 81, 5, 7),
    20: (1200, 200, 7000, 1600, 130, 6, 10),
    30: (1300, 210, 8000, 1600, 130, 6, 9),
    45: (3200, 540, 15000, 4000, 330, 15, 22),
    60: (6400, 1100, 33000, 6500, 540, 22, 36),
    90: (22000, 3600, 1.5e5, 18000, 1500, 57, 90),
    120: (79000, 12000, 6.8e5, 50000, 4100, 180, 250),
    150: (2e5, 29000, 2.2e6, 99000, 8100, 370, 490),
    180: (5.2e5, 63000, 7.4e6, 1.6e5, 13000, 640, 810),
    210: (4.5e6, 4.1e5, 8.6e7, 6.6e5, 59000, 2500, 3600),
    240: (4.5e7, 4.1e6, 2.6e9, 2e6, 1.7e5, 7900, 11000),
    255: (1.5e9, 1.4e8, 1.9e11, 1.3e7, 1.1e6, 52000, 70000),
    300: (1.6e10, 1.5e9, 4.4e12, 4.2e7, 3.7e6, 1.8e5, 2.4e5),
    350: (1.2e11, 1.1e10, 8e13, 1.2e8, 1e7, 5.2e5, 6.8e5),
    400: (2.4e12, 2.2e11, 3.6e15, 5.6e8, 4.8e7, 2.6e6, 3.3e6),
    440: (4.7e12, 4.4e11, 1.1e16, 7.5e8, 6.5e7, 3.6e6, 4.5e6),
})

# What a monster of each rank has and pays, against an ordinary one of its level.
Rank = namedtuple("Rank", "attack defence hp reward")
RANKS = {
    "field": Rank(1, 1, 1, 1),
    "battlefield": Rank(2, 1, 3, 1),
    "dungeon": Rank(2.4, 1.5, 1.2, 25),
    "dungeon-elite": Rank(2.7, 2, 2.5, 50),
    "dungeon-lord": Rank(3, 3, 5, 150),
    "boss": Rank(3.2, 3, 8, 400),
    "dojo": Rank(2.6, 2, 2, 25),
    "dojo-elite": Rank(3, 3, 4, 50),
    "dojo-lord": Rank(3.2, 3, 8, 150),
    # A realm pays what REALM_EXP and REALM_GOLD say, shared among its waves by these weights.
    "realm": Rank(2.4, 2, 1.5, 1),
    "realm-elite": Rank(2.7, 2.5, 3, 2),
    "realm-lord": Rank(3, 3, 6, 6),
}

# The level of the dojo's monster, by wave. Breakthroughs ask for wave 45 at level 119 and wave 85 at level 149.
DOJO_LEVEL = through({1: 60, 45: 105, 85: 138, 101: 160})


def _lines(points):
    """Like through(), but straight between neighbours."""
    def curve(x):
        left = max(known for known in points if known <= x)
        right = min(known for known in points if known >= x)
        return points[left] + (points[right] - points[left]) * (x - left) / max(right - left, 1)

    return curve


# One clear of a secret realm, by its place in the chain. These follow the one-key sweep's fixed table.
REALM_EXP = _lines({0: 381.07e6, 30: 22853.71e6, 31: 23317.62e6, 69: 28060.84e6})
REALM_GOLD = _lines({0: 141.55e6, 30: 8100.61e6, 31: 8274.65e6, 60: 10175.57e6, 69: 10842.56e6})

# --- The immortal realm ---

ImmortalStats = namedtuple("ImmortalStats", "attack defence hp")

# A stage's monster, by its level (350 to 825); a boss is IMMORTAL_BOSS times that.
IMMORTAL_STAGE = through_rows(ImmortalStats, {
    350: (1e11, 2e10, 1e13),
    400: (3e12, 6e11, 8e14),
    500: (3e13, 6e12, 2e16),
    550: (6e14, 1.2e14, 4e17),
    600: (6e16, 1.2e16, 4e19),
    700: (8e19, 1.6e19, 6e22),
    825: (2e21, 4e20, 2e24),
})
IMMORTAL_BOSS = ImmortalStats(1.5, 1.2, 4)

# A floor of the first immortal dungeon, by its number. Each further dungeon is IMMORTAL_DUNGEON_STEP times harder.
IMMORTAL_FLOORS = 200
IMMORTAL_FLOOR = through_rows(ImmortalStats, {1: (1e14, 2e13, 2e15), 200: (1e20, 2e19, 2e21)})
IMMORTAL_DUNGEON_STEP = 1.6
