"""The partner mode's tables that every start of the game reads."""
from assets import read_csv, table

HIGHEST_LEVEL = 200
HIGHEST_ENHANCEMENT = 30
GEAR_PREFIXES = "布衣 青藤 黑铁 白银 赤金 翠玉 玄铁 冰魄 炎晶 雷纹 风灵 月华 日曜 星陨 龙骨 凤羽 麟角 天工 神木 太古 创世".split()
RANKS = "白丁 亭长 县尉 县令 都尉 太守 刺史 将军 太尉 丞相".split()
RANK_BONUS = 0.02  # per rank; the main character's attack gains it too, so the first rank has none


def experience(level):
    """Experience needed to leave a level."""
    return round(50 * (level + 1) ** 2.2)


def gear_points(level):
    return 2 + level // 2


def prestige(rank):
    """Kills needed to reach a rank."""
    return 1000 * rank**3


def _item(item):
    prices, use_level, usable, threshold, in_shop = [0, 0, 0, 0], 1, 0, 0, 0
    return [item["id"], item["name"], item["description"], *prices, use_level, item["quality"], usable,
            item["kind"], item["subkind"], item["source"], item["value"], threshold, in_shop]


def _gear(row, prefix):
    level = max(1, 10 * row)
    points = gear_points(level)
    share = f"{0.01 + 0.002 * row:.3f}"  # skill damage, final damage and damage reduction
    return [row, share, level, prefix, points, points, points, points // 2, 4 * points, 2 * points, 20 * points,
            share, share, 0, 0, 5]


def _enhancement(level):
    chance_in_10000 = round(10000 * 0.88**level)
    return [level, chance_in_10000, 0, f"{1 + 0.1 * level:.1f}", f"{0.01 * level:.2f}", f"{0.01 * level:.2f}"]


def make(assets):
    tables = {
        "Prop": map(_item, read_csv("tables/partner_items.csv")),
        "Equipment": (_gear(row, prefix) for row, prefix in enumerate(GEAR_PREFIXES)),
        "EquipmentStrengthen": map(_enhancement, range(HIGHEST_ENHANCEMENT + 1)),
        "Exp": ([level, experience(level), level] for level in range(HIGHEST_LEVEL + 2)),
        "JobPanel": ([rank, name, f"{RANK_BONUS * rank:g}", prestige(rank)] for rank, name in enumerate(RANKS)),
    }
    for name, rows in tables.items():
        assets.text(f"A_New_Config/{name}", table(rows, "&", "^"))
