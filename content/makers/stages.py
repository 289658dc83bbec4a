"""The stage table and the monster table, with every monster's drops."""
import functools
import itertools
import re
from dataclasses import dataclass

import curves
from assets import read_csv, significant, table
from makers.items import item_id

MAP_TYPES = {"field": 1, "dungeon": 2, "realm": 3, "dojo": 3, "boss": 4, "battlefield": 5}
DUNGEON_TRIES = 3

# The game computes the monster ids of the dojo and of the realms; all others are ours to number.
FIRST_LISTED_MONSTER = 5021000
DOJO_STAGE, FIRST_DOJO_MONSTER, DOJO_OPENS_AT, PUPILS_PER_HALL = 5070095, 5020179, 65, 9
FIRST_REALM_MONSTER, REALM_WAVES = 5025000, 102
FIRST_REALM_LEVEL, LEVELS_PER_REALM = 90, 5
LOCKED_LEVEL = 999  # until the game rewrites it, when the realm before is cleared

BOSS_QUALITY = 5
MILLION = 1_000_000
SLOTS = ("戒指", "护符", "武器", "项链", "裤子", "衣服", "头盔", "鞋子")
SPECIAL_DROPS = {"随机宝石": 9001001} | {f"装备·{slot}": 70000 + index for index, slot in enumerate(SLOTS)}
LISTED_MONSTER = re.compile(r"([+!]?)([^:]+):([^*]+)(?:\*(\d+))?")

MONSTER_COLUMNS = {1: "id", 2: "nickName", 3: "ce", 4: "level", 5: "quality", 6: "introduce", 7: "artAttribute",
                   8: "attack", 9: "defence", 10: "maxHp", 11: "hp", 12: "hitRate", 13: "dodge", 14: "crit",
                   15: "critRisistance", 29: "gold", 33: "art", 34: "exp", 36: "droplist", 37: "skill"}
STAGE_HEADER = ("", "id", "nickName", "maptype", "level", "monsterID", "", "plant", "introduce", "limitCount")


@dataclass
class Monster:
    id: int
    name: str
    attack_name: str
    rank: str
    level: int
    home: str
    strength: float = 0  # the level whose statistics it has; 0 for its own
    loot: tuple = ()  # groups besides its rank's
    exp: float = 0  # 0 for what its level and rank pay
    gold: float = 0


@dataclass
class Stage:
    id: int
    name: str
    kind: str
    level: int
    about: str
    waves: str
    monsters: list


def listed_stages():
    monster_ids = itertools.count(FIRST_LISTED_MONSTER)
    for row in read_csv("tables/stages.csv"):
        kind, level = row["kind"], int(row["level"])
        monsters, waves = [], []
        for entry in row["monsters"].split():
            mark, name, attack_name, count = LISTED_MONSTER.fullmatch(entry).groups()
            rank = kind if kind == "boss" else kind + {"": "", "+": "-elite", "!": "-lord"}[mark]
            monsters.append(Monster(next(monster_ids), name, attack_name, rank, level, row["name"],
                                    strength=int(row["strength"] or 0), loot=tuple(row["loot"].split())))
            waves.append(f"{monsters[-1].id}/{count or 1}")
        yield Stage(int(row["id"]), row["name"], kind, level, row["about"], "+".join(waves), monsters)


def dojo():
    name = "百人道场"
    *halls, master = read_csv("tables/dojo.csv")
    opponents = []
    for hall in halls:
        opponents += [(hall["pupil"], hall["attack"], "dojo")] * PUPILS_PER_HALL
        opponents.append((hall["teacher"], hall["attack"], "dojo-elite"))
    opponents.append((master["teacher"], master["attack"], "dojo-lord"))
    monsters = [Monster(FIRST_DOJO_MONSTER + index, *opponent, round(curves.DOJO_LEVEL(index + 1)), name)
                for index, opponent in enumerate(opponents)]
    return Stage(DOJO_STAGE, name, "dojo", DOJO_OPENS_AT, "百人轮番上阵，一层强过一层。", f"{FIRST_DOJO_MONSTER}/1", monsters)


def realm(place, row):
    level = FIRST_REALM_LEVEL + LEVELS_PER_REALM * place
    monsters = []
    for wave in range(REALM_WAVES):
        waves_left = REALM_WAVES - 1 - wave
        if waves_left == 0:
            who = row["lord"], row["attack"], "realm-lord"
        elif waves_left % 5 == 0 and waves_left < 100:  # with the lord, the twenty bosses that a sweep counts
            who = row["theme"] + "镇守", row["theme"] + "真诀", "realm-elite"
        else:
            who = row["theme"] + row["creature"], row["theme"] + "灵击", "realm"
        strength = level + LEVELS_PER_REALM * wave / REALM_WAVES
        monsters.append(Monster(FIRST_REALM_MONSTER + REALM_WAVES * place + wave, *who, int(strength), row["name"],
                                strength=strength))
    shares = sum(curves.RANKS[monster.rank].reward for monster in monsters)
    for monster in monsters:
        share = curves.RANKS[monster.rank].reward / shares
        monster.exp, monster.gold = share * curves.REALM_EXP(place), share * curves.REALM_GOLD(place)
    return Stage(int(row["id"]), row["name"], "realm", LOCKED_LEVEL if place else level,
                 f"{row['lord']}坐镇于此，闯过{REALM_WAVES}波方可通关。", f"{monsters[0].id}/1", monsters)


def all_stages():
    realms = [realm(place, row) for place, row in enumerate(read_csv("tables/realms.csv"))]
    stages = [*listed_stages(), dojo(), *realms]
    if len({stage.id for stage in stages}) != len(stages):
        raise ValueError("two stages share an id")
    return stages


@functools.cache
def loot_rows():
    return read_csv("tables/loot.csv")


@functools.cache
def drop_list(groups, level):
    """Entries of id*chance per million. An entry yields one item at most, so a larger yield is several entries."""
    entries = []
    for row in loot_rows():
        if row["group"] in groups and int(row["from"]) <= level <= int(row["to"]):
            certain, chance = divmod(round(float(row["per_hundred"]) * MILLION / 100), MILLION)
            for name in row["items"].split():
                drop = SPECIAL_DROPS.get(name) or item_id(name)
                entries += [f"{drop}*{MILLION}"] * certain + ([f"{drop}*{chance}"] if chance else [])
    if not entries:  # the game would read an empty list as one blank entry
        raise ValueError(f"loot.csv gives {groups[0]} of level {level} nothing to drop")
    return "^".join(entries)


def monster_row(monster):
    rank = curves.RANKS[monster.rank]
    stats = curves.MONSTER_STATS(monster.strength or monster.level)
    attack, defence, hp = stats.attack * rank.attack, stats.defence * rank.defence, stats.hp * rank.hp
    exp = monster.exp or curves.MONSTER_EXP(monster.level) * rank.reward
    numbers = {"attack": attack, "defence": defence, "maxHp": hp, "hp": hp, "hitRate": stats.hit, "dodge": stats.dodge,
               "crit": stats.crit, "critRisistance": stats.crit_resistance, "exp": exp,
               "gold": monster.gold or exp * curves.GOLD_PER_EXP, "ce": 0.27 * (attack + defence) + 0.05 * hp}
    groups = (monster.rank, monster.rank.replace("-lord", "-elite"), *monster.loot)
    is_boss = monster.rank == "boss" or monster.rank.endswith(("-elite", "-lord"))
    fields = {name: significant(number) for name, number in numbers.items()} | {
        "id": monster.id, "nickName": monster.name, "level": monster.level, "quality": BOSS_QUALITY if is_boss else 1,
        "introduce": f"出没于{monster.home}", "artAttribute": "无", "skill": monster.attack_name,
        "droplist": drop_list(groups, monster.level)}
    return [fields.get(MONSTER_COLUMNS.get(column), 0) for column in range(max(MONSTER_COLUMNS) + 1)]


def stage_row(stage):
    map_type = MAP_TYPES[stage.kind]
    tries = {"field": 0, "dungeon": DUNGEON_TRIES}.get(stage.kind, 1)
    # The battlefield's sweep finds its targets by the plant column.
    plant = map_type if stage.kind == "battlefield" else 0
    return 0, stage.id, stage.name, map_type, stage.level, stage.waves, 0, plant, stage.about, tries


def make(assets):
    stages = all_stages()
    assets.text("Config/BaseMap", table([["stages"], STAGE_HEADER] + [stage_row(stage) for stage in stages]))

    names = [MONSTER_COLUMNS.get(column, "") for column in range(max(MONSTER_COLUMNS) + 1)]
    header = [["monsters"], range(len(names)), names]
    monsters = [monster_row(monster) for stage in stages for monster in stage.monsters]
    assets.text("Config/MonsterTable", table(header + monsters))
