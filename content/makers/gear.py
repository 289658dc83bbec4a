"""What the player wears and grows by: equipment, the special slots, suits and the sects' factors.

Every number follows from the curves at the top. A piece is described by one figure, its points;
its other values are fixed multiples of that.
"""
from assets import read_csv, table

STARTER_ROW = 26
STARTER_STRENGTH = 12  # the level of ordinary gear that the starter pieces match
FIRST_GOD_ROW = 32
HIGHEST_ARTIFACT_LEVEL = 999

# Points of the four god tiers made in the cave; each step of the forge then multiplies them.
# With the blessing levels that each step asks for, they carry the breakthroughs from level 239 on. The power that
# those from 549 on ask for grows about threefold a step, and a step's power with its blessing keeps near that, so that
# the forge does not pass the realms' power and tower floors weeks ahead of their levels.
CAVE_GOD_POINTS = (520, 1700, 6000, 30000)
FORGE_STEP = 2.7

# Columns shared by the equipment table and the two tables of special pieces.
COLUMNS = {
    "base_attack": 3, "base_defence": 4, "base_hp": 5, "base_dodge": 6, "base_hit": 7,
    "attack": 8, "hit": 9, "crit": 10, "defence": 11, "hp": 12, "dodge": 13,
    "strength": 14, "health": 15, "stamina": 16, "body": 17, "all": 18,
    "crit_damage": 19, "crit_resistance": 33,
}
COLUMN_COUNT = 34

# Each value of a piece, per point.
PER_POINT = {
    "base_attack": 12, "base_defence": 6, "base_hp": 40, "base_dodge": 10, "base_hit": 25,
    "attack": 10, "hit": 6, "crit": 0.15, "defence": 6, "hp": 35, "dodge": 2.5,
    "strength": 1, "health": 1, "stamina": 1, "body": 0.8, "all": 0.5,
    "crit_resistance": 0.15,
}
# The artifact is all that a new player owns besides a sword, so it carries life of its own.
ARTIFACT_PER_POINT = {**PER_POINT, "hp": 100}
ARTIFACT_CRIT_DAMAGE = 0.01


def gear_points(level):
    """Points of an ordinary piece of this level, before its quality."""
    return 3 + 0.3 * level + 0.02 * level**2


def god_points(tier):
    """Points of a god piece; tier 0 is 星光, tier 3 霸王."""
    forge_steps = max(0, tier - (len(CAVE_GOD_POINTS) - 1))
    return CAVE_GOD_POINTS[tier - forge_steps] * FORGE_STEP**forge_steps


def row_points(row):
    """Points of row `row` of the equipment table, which serves the levels from 10 × row."""
    if row >= FIRST_GOD_ROW:
        return god_points(row - FIRST_GOD_ROW)
    return gear_points(STARTER_STRENGTH if row == STARTER_ROW else 10 * row)


def artifact_points(player_level):
    """Points of the artifact before its stars."""
    return 2 + 0.6 * gear_points(player_level)


def special_points(tier):
    """Points of a hidden weapon, fashion or mount of level 10 × tier. Past tier 10 the game scales the last."""
    return 0.5 * gear_points(12 * tier)


def suit_share(level):
    """The fraction that one step of a suit adds."""
    return 0.02 + 0.0002 * (level - 80)


def _number(value):
    return round(value) if value >= 10 else f"{round(value, 2):g}"


def _piece(level, name, points, per_point=PER_POINT, **fixed):
    row = [level, 0, name] + [0] * (COLUMN_COUNT - 3)
    for stat, value in ({stat: share * points for stat, share in per_point.items()} | fixed).items():
        row[COLUMNS[stat]] = _number(value)
    return row


def _names(kind):
    return next(row["names"] for row in read_csv("tables/gear_names.csv") if row["kind"] == kind).split()


def _header():
    titles = {column: stat for stat, column in COLUMNS.items()} | {0: "level", 2: "name"}
    return [titles.get(column, "") for column in range(COLUMN_COUNT)]


def _equipment():
    prefixes = _names("ordinary") + [f"{word}の" for word in _names("god")]
    if "村里" not in prefixes[STARTER_ROW] or "の" not in prefixes[FIRST_GOD_ROW] or "の" in prefixes[FIRST_GOD_ROW - 1]:
        raise ValueError("gear_names.csv: the starter or the god gear has moved off its row")
    return [_piece(10 * row, prefix, row_points(row)) for row, prefix in enumerate(prefixes)]


def _artifacts():
    names = _names("artifact")
    return [_header()] + [
        _piece(level, names[min(level // 30, len(names) - 1)], artifact_points(level), ARTIFACT_PER_POINT,
               crit_damage=ARTIFACT_CRIT_DAMAGE)
        for level in range(HIGHEST_ARTIFACT_LEVEL + 1)
    ]


def _special_pieces():
    return [_header(), _header()] + [
        _piece(10 * tier, name, special_points(tier))
        for kind in ("hidden_weapon", "fashion", "mount")
        for tier, name in enumerate(_names(kind), start=1)
    ]


def _suit(level):
    share, points = suit_share(level), round(gear_points(level))

    def steps(damage, stat, chance):
        damage, stat, chance = (f"{round(share * weight, 3):g}" for weight in (damage, stat, chance))
        return [level, damage, stat, damage, points, damage, 2 * points, chance]

    return steps(damage=2, stat=3, chance=1) + steps(damage=0.8, stat=4, chance=1)


def _sects():
    factors = ("attack", "defence", "hp", "hit", "dodge", "crit", "crit_resistance")
    unread = [0] * 8
    return [["sect", "name", *unread, *factors]] + [
        [index, sect["name"], *unread, *(sect[factor] for factor in factors)]
        for index, sect in enumerate(read_csv("tables/sects.csv"))
    ]


def make(assets):
    assets.text("Config/Equipment", table(_equipment()))
    assets.text("Config/Special_Base", table(_artifacts()))
    assets.text("Config/Special_Base2", table(_special_pieces()))
    assets.text("Config/Suit", table(_suit(level) for level in range(80, 260, 10)))
    assets.text("Config/PlayerArt", table(_sects()))
