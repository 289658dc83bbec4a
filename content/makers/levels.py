"""The level table: experience per level, the techniques' costs and the intensify ladder."""
import curves
from assets import significant, table

LAST_KEY = 1026
HIGHEST_INTENSIFY = 15
HEADER = ("key", "level", "book135", "book246", "book789", "pet", "gold", "book135gold", "book246gold", "book789gold",
          "intensifyRate", "intensifyGold", "intensifyValue", "book9", "book9gold")


def level_row(key):
    """One key serves three ladders: leaving player level key - 1, technique level key - 2 and intensify key - 2."""
    level, step = key - 1, key - 2
    row = dict.fromkeys(HEADER, 0)
    row["key"] = key
    row["level"] = significant(curves.KILLS_PER_LEVEL(level) * curves.MONSTER_EXP(level))
    for column, price in curves.TECHNIQUE_PRICE.items():
        exp = curves.TECHNIQUE_EXP(step) * price
        row[column] = significant(exp)
        row[column + "gold"] = significant(exp * curves.TECHNIQUE_GOLD_PER_EXP)
    if step <= HIGHEST_INTENSIFY:
        row["intensifyRate"] = round(curves.INTENSIFY_PERCENT(step)) if step < HIGHEST_INTENSIFY else 0
        row["intensifyGold"] = significant(curves.INTENSIFY_GOLD(step), 2)
        row["intensifyValue"] = round(curves.INTENSIFY_FACTOR(step), 2)
    return row.values()


def make(assets):
    assets.text("Config/LevelUp", table([HEADER] + [level_row(key) for key in range(2, LAST_KEY + 1)]))
