"""The five dream realms of the outer city: for each, a table of its floors."""
import curves
from assets import significant, table

FLOORS = 1000  # floors with a row of their own; beyond them the last row grows by 3% a floor
IDENTITIES = 100  # the names cycle every hundred floors
HP_FACTOR = 10  # a dream monster lasts ten times as long as an ordinary one of the same strength

# Realm id: the words that open its monsters' names.
REALMS = {
    "DreamEquip": "铸铁 玄甲 断刃 锈锋 千兵 熔炉 锻骨 残剑 铁壁 金戈".split(),
    "DreamExp": "悟道 问心 灵台 明镜 澄心 观星 听潮 守拙 归元 养神".split(),
    "DreamGold": "聚金 铜臭 宝库 流金 招财 金砂 赤金 玉阶 银钩 藏宝".split(),
    "DreamYB": "浮财 钱塘 元宝 通宝 金叶 银锭 翡翠 玛瑙 珊瑚 琉璃".split(),
    "DreamVip": "紫府 琼楼 瑶池 天阙 云台 玉京 蓬莱 方壶 瀛洲 昆仑".split(),
}
# The creatures, each with the portrait of its kind (VeVirororLv1/<index>, drawn by pictures/beasts.py).
CREATURES = "幻狐 梦虎 影蛇 魔熊 灵猿 蛮牛 火雀 玄龟 夜猫 幽鹿".split()


def floor_stats(floor):
    start, end = curves.MONSTER_STATS(255), curves.MONSTER_STATS(440)
    share = floor / (FLOORS - 1)
    stats = [a * (b / a) ** share for a, b in zip(start, end)]
    stats[2] *= HP_FACTOR
    return stats


def realm_table(words):
    rows = [["dream realm", "id", "name", "level", "attack", "defence", "hp", "hit", "dodge", "crit", "crit res"][:10]]
    for row in range(1, FLOORS + 1):
        identity = (row - 1) % IDENTITIES
        creature = identity % len(CREATURES)
        name = words[identity // len(CREATURES)] + CREATURES[creature]
        floor = row - 1
        rows.append([creature, name, 290 + floor // 10, *(significant(stat) for stat in floor_stats(floor))])
    return table(rows)


def make(assets):
    for realm, words in REALMS.items():
        assets.text(f"Config/S0/{realm}", realm_table(words))
