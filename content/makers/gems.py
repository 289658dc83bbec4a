"""The gems: every kind at every level. They become rows of the item table (items.py)."""
import math
from collections import namedtuple

from assets import read_csv

Grade = namedtuple("Grade", "pattern points price player_level")

# One row per gem level. Five gems make one of the next level, so no price rises more than fivefold:
# recycling pays the full price.
GRADES = (
    Grade("一级{}", 2, 5, 30),
    Grade("二级{}", 4, 25, 30),
    Grade("三级{}", 7, 125, 30),
    Grade("四级{}", 11, 625, 30),
    Grade("五级{}", 18, 3_125, 30),
    Grade("六级{}", 30, 15_625, 30),
    Grade("七级{}", 50, 78_125, 30),
    Grade("八级{}", 85, 390_625, 30),
    Grade("九级{}", 150, 1_953_125, 30),
    Grade("{}[洪荒]", 300, 8_000_000, 30),
    Grade("{}[混沌]", 600, 32_000_000, 30),
    Grade("{}[鸿蒙]", 1_200, 128_000_000, 30),
    Grade("{}[神]", 3_000, 300_000_000, 280),
    Grade("{}[皇]", 7_000, 1_500_000_000, 300),
    Grade("{}[帝]", 16_000, 7_500_000_000, 300),
    Grade("{}[真]", 40_000, 20_000_000_000, 360),
    Grade("{}[蛮]", 100_000, 40_000_000_000, 360),
    Grade("{}[霸]", 250_000, 50_000_000_000, 400),
    Grade("{}[虚]", 600_000, 60_000_000_000, 450),
    Grade("{}[超脱]", 1_500_000, 70_000_000_000, 500),
)
SHOP_LEVELS = range(3, 8)
LAST_ATTACK_SOCKET_TYPE = 5


def gem_id(kind, level):
    return 9_000_000 + 1000 * kind + level


def _sub_type(level):
    """The game knows levels 1-9 as sub-types 52-60 and the higher ones as 195 onwards."""
    return 51 + level if level <= 9 else 185 + level


def _gem(kind, level, grade):
    attacking = int(kind["smalltype"]) <= LAST_ATTACK_SOCKET_TYPE
    slots = "武器、戒指、护符" if attacking else "头盔、衣服、裤子、鞋子"
    value = math.ceil(grade.points * float(kind["per_point"]))
    return {
        "id": gem_id(int(kind["kind"]), level),
        "name": grade.pattern.format(kind["name"]),
        "level": grade.player_level,
        "quality": level,
        "type": _sub_type(level),
        "tab": 3,
        "category": "攻击性宝石" if attacking else "防御性宝石",
        "smalltype": kind["smalltype"],
        "use": False,
        "shop": level in SHOP_LEVELS,
        "price": grade.price,
        "description": f"{kind['effect']}\\n可镶嵌于{slots}、项链和特殊装备。",
        "values": (value, math.ceil(value / 4) if "ef2" in kind["effect"] else 0),
    }


def gems():
    kinds = read_csv("tables/gems.csv")
    return [_gem(kind, level, grade) for level, grade in enumerate(GRADES, start=1) for kind in kinds]
