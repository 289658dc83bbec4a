"""The tower's names and the immortal realm's stages and dungeons."""
import curves
from assets import read_csv, read_text, significant, table

FIRST_IMMORTAL_LEVEL, LEVELS_PER_STAGE = 350, 5
STAGE_KIND, BOSS_KIND = 1, 3
KEEPER_EVERY = 10


def immortal_stages():
    """A clear is remembered by its level, so no two stages, and no two bosses, share one."""
    level = FIRST_IMMORTAL_LEVEL - LEVELS_PER_STAGE
    for region in read_csv("tables/immortal.csv"):
        for creature in region["creatures"].split():
            level += LEVELS_PER_STAGE
            yield creature, level, STAGE_KIND, curves.IMMORTAL_STAGE(level), region["attack"]
        stats = [stat * factor for stat, factor in zip(curves.IMMORTAL_STAGE(level), curves.IMMORTAL_BOSS)]
        yield region["boss"], level, BOSS_KIND, stats, region["attack"]


def immortal_floors():
    for index, dungeon in enumerate(read_csv("tables/immortal_dungeons.csv")):
        creatures = dungeon["creatures"].split()
        for floor in range(1, curves.IMMORTAL_FLOORS + 1):
            name = creatures[floor % len(creatures)] if floor % KEEPER_EVERY else dungeon["keeper"]
            stats = [stat * curves.IMMORTAL_DUNGEON_STEP ** index for stat in curves.IMMORTAL_FLOOR(floor)]
            yield f"{index + 1}{floor:04}", name, floor, index + 1, *map(significant, stats)


def make(assets):
    header = [["immortal stages"],
              ["", "id", "name", "level", "kind", "attack", "defence", "hp", "gold", "exp", "skill"]]
    stages = [(0, f"{kind}{level:04}", name, level, kind, *map(significant, stats), level, level, attack_name)
              for name, level, kind, stats, attack_name in immortal_stages()]
    assets.text("Config/MonsterSoar", table(header + stages, "&"))

    header = ["id", "name", "floor", "dungeon", "attack", "defence", "hp"]
    assets.text("A_New_Config/xianjieFuben", table([header, *immortal_floors()], "&", "^"))

    assets.text("OutFieldName", table([name] for name in read_text("texts/tower_names.txt").split()))
    assets.text("BOSSTEXT", table((boss.values() for boss in read_csv("tables/temple.csv")), "+"))
    assets.text("CityBOSSTEXT", table((boss.values() for boss in read_csv("tables/city_bosses.csv")), "+"))
