"""The partner mode's tables that every start of the game reads."""
from assets import read_csv, table

HIGHEST_LEVEL = 350  # the last profession tier opens at level 350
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
    # The partner's bag saves its stacks divided by "#".
    if any("#" in str(value) for value in item.values()):
        raise ValueError(f"the partner item {item['name']} holds a '#'")
    prices = [item["price"], 0, 0, 0]
    return [item["id"], item["name"], item["description"], *prices, item["level"], item["quality"], item["usable"],
            item["kind"], item["subkind"], item["source"], item["value"], item["usemax"], item["shop"]]


# The partner's gems: id kind × 100 + level. Three of a level merge into one of the next, which is worth 2.5 times as
# much in its hole and three times as much in K coins, the order in which the gem panel offers them. The conversion
# needs the first three kinds at every level. Each kind: id, name, what it raises, and that at level 1.
GEM_KINDS = (
    ("901", "攻击", "攻击", 5),
    ("902", "防御", "防御", 5),
    ("903", "生命", "生命", 50),
    ("907", "全属性", "全属性点", 2),
)
GEM_LEVELS = 9
GEM_GROWTH = 2.5
GEM_PRICE = 100
GEM_QUALITIES = (1, 1, 2, 2, 3, 3, 4, 5, 6)
# The shop sells the three lowest levels, each from the partner level given; the rest are merged.
GEM_SOLD_FROM = {1: 15, 2: 60, 3: 120}


def _gems():
    for kind, name, stat, value in GEM_KINDS:
        for level in range(1, GEM_LEVELS + 1):
            points = round(value * GEM_GROWTH ** (level - 1))
            price = GEM_PRICE * 3 ** (level - 1) * (2 if kind == "907" else 1)
            yield {"id": f"{kind}{level:02}", "name": f"{level}级{name}宝石", "kind": "宝石", "subkind": f"{name}宝石",
                   "quality": GEM_QUALITIES[level - 1], "value": points, "usable": 0, "price": price,
                   "source": "修炼怪物掉落" if level == 1 else "宝石合成",
                   "description": f"镶嵌后提高伙伴的{stat}{points}点。", "level": GEM_SOLD_FROM.get(level, 1),
                   "shop": 1 if level in GEM_SOLD_FROM else 0, "usemax": 0}


def _gear(row, prefix):
    level = max(1, 10 * row)
    points = gear_points(level)
    share = f"{0.01 + 0.002 * row:.3f}"  # skill damage, final damage and damage reduction
    affix = max(1, points // 5)
    return [row, share, level, prefix, affix, affix, affix, max(1, points // 10), points, max(1, points // 2),
            5 * points, share, share, 0, 0, 5]


def _enhancement(level):
    chance_in_10000 = round(10000 * 0.88**level)
    return [level, chance_in_10000, 0, f"{1 + 0.1 * level:.1f}", f"{0.01 * level:.2f}", f"{0.01 * level:.2f}"]


# The partner's monsters: five to a map, one level apart. Dungeon k is guarded by monster 19 + 5k, boss k is monster
# 30 + 5k (numbers counted from 5000000); the guard and the boss are made stronger by the game itself.
MONSTER_NAMES = "山鼠 野狼 山猫 毒蛇 黑熊 猛虎 豺狼 巨蟒 石傀 铁甲龟 赤狐 银狼 雪猿 火蝎 风鹰 雷豹 血蛛 玄龟 冰蛟 幽狐".split()
MAP_NAMES = ("青石村 落霞坡 竹林小径 黑风岭 乱石滩 碧水潭 枯木林 断崖谷 红叶山 迷雾沼 苍狼原 寒冰洞 烈焰谷 幽冥林 "
             "天风崖 雷鸣峰 血月湖 玄武岛 龙脊山 万妖窟 仙人渡 紫霄宫 青云台 落星海 昆仑墟 蓬莱阁 不周山 归墟 九幽 "
             "太虚境 无妄海 星河渡 天门关 凌霄殿 混沌渊 鸿蒙界 太初境 永夜城 长生殿 造化台").split()
DUNGEONS = 20
BOSSES = 20
HIGHEST_ARTIFACT = 50
ARTIFACT_NAMES = "青铜镜 玄光镜 紫金葫芦 乾坤圈 混天绫 定海珠 翻天印 诛仙剑 太极图 混沌钟".split()


def monster_level(number):
    """Monster 5000001 + number."""
    return number + 1


def _monster(number):
    level = monster_level(number)
    kind = MONSTER_NAMES[number % len(MONSTER_NAMES)]
    rank = number // len(MONSTER_NAMES)
    name = kind if rank == 0 else f"{'老幼壮狂凶邪魔妖灵圣'[rank % 10]}{kind}"
    # A partner of the monster's level beats it with gear of that level, and without gear one of half its level.
    attack = 7 * level + 10
    defence = round(1.5 * level)
    hp = 12 * level + 40
    coins = 2 * level + 1
    exp = round(6 * level**1.5 + 10)
    return [5000001 + number, name, level, attack, defence, hp, coins, exp, f"栖于{MAP_NAMES[number // 5]}的{kind}。"]


def _maps():
    for k, name in enumerate(MAP_NAMES):
        yield [5000001 + 5 * k, monster_level(5 * k), name, f"{name}：伙伴历练之地。"]
    for k in range(DUNGEONS):
        yield [1000001 + k, monster_level(18 + 5 * k), f"{MAP_NAMES[(18 + 5 * k) // 5]}秘洞", "守卫镇守的副本。"]
    for k in range(BOSSES):
        yield [2000001 + k, monster_level(29 + 5 * k), f"{MAP_NAMES[(29 + 5 * k) // 5]}之主", "盘踞一方的首领。"]


def _artifact(level):
    if level == 0:
        return [0, "无", 0, 0, 0, 0, 0, 0, 0, 0, 0]
    name = ARTIFACT_NAMES[min((level - 1) // 5, len(ARTIFACT_NAMES) - 1)]
    stars = (level - 1) % 5 + 1
    return [level, f"{name}{stars}阶", 40 * level, 15 * level, 200 * level, 3 * level, 3 * level, 3 * level,
            2 * level, f"{0.002 * level:.3f}", 2 + level // 5]


def make(assets):
    tables = {
        "Prop": map(_item, [*read_csv("tables/partner_items.csv"), *_gems()]),
        "Equipment": (_gear(row, prefix) for row, prefix in enumerate(GEAR_PREFIXES)),
        "EquipmentStrengthen": map(_enhancement, range(HIGHEST_ENHANCEMENT + 1)),
        "Exp": ([level, experience(level), level] for level in range(HIGHEST_LEVEL + 2)),
        "JobPanel": ([rank, name, f"{RANK_BONUS * rank:g}", prestige(rank)] for rank, name in enumerate(RANKS)),
        "Monster": map(_monster, range(5 * len(MAP_NAMES))),
        "Map_Normal": _maps(),
        "Artifact": map(_artifact, range(HIGHEST_ARTIFACT + 1)),
    }
    for name, rows in tables.items():
        assets.text(f"A_New_Config/{name}", table(rows, "&", "^"))
