"""The item table: tables/items.csv, the face pills and the gems. Also the contents of the VIP packs."""
import functools

from assets import read_csv, table
from makers import gems, skills

# The `type` column of items.csv: the tab of the bag and the shop, and the sub-type within it.
TYPES = {
    "装备强化": (2, 21), "宝石加工": (2, 22), "礼包": (2, 23), "丹药": (2, 24), "特殊道具": (2, 25),
    "食物": (2, 26), "加速": (2, 27),
    "宠物进阶": (4, 75), "宠物道具": (4, 77),
    "手工材料": (5, 61), "特殊材料": (5, 62), "杂物": (5, 63), "强化材料": (5, 64),
    "心法": (6, 88), "技能": (6, 89),
    "钱票": (7, 93), "其他": (7, 94), "易容-男": (7, 95), "易容-女": (7, 96),
}
CATALOGUE_CURRENCY = "元宝"
STACK_LIMIT = 99_999

AVATARS = {"易容-男": range(100, 150), "易容-女": range(200, 250)}
FACE_PILL_ID_BASE = 6_002_000
FACE_PILL_PRICE = 20_000


def _typed(type_name):
    tab, sub_type = TYPES[type_name]
    return {"tab": tab, "type": sub_type, "category": type_name}


def _listed():
    books = skills.book_texts()
    for row in read_csv("tables/items.csv"):
        yield row | _typed(row["type"]) | {
            "id": int(row["id"]),
            "level": int(row["level"] or 1),
            "price": int(row["price"] or 0),
            "smalltype": row["smalltype"] or 0,
            "shop": row["shop"] == CATALOGUE_CURRENCY,
            "description": row["description"] or books[row["name"]],
        }


def _face_pills():
    for type_name, avatars in AVATARS.items():
        for avatar in avatars:
            yield _typed(type_name) | {
                "id": FACE_PILL_ID_BASE + avatar, "name": f"易容丹{avatar}", "level": 1, "quality": 5,
                "price": FACE_PILL_PRICE, "shop": True, "use": True, "smalltype": avatar,
                "description": f"服下后换成{avatar}号头像，仅限{type_name[-1]}性角色。\\n每收集一个新头像，全属性+30。",
            }


def _check(item):
    """The game's rules pick items by type and by parts of their texts; an item must not be picked by accident."""
    name, kind = item["name"], item["category"]
    is_food = kind == "食物"
    rules = {
        "only money has 元宝 in its name, and it is worth its face": "元宝" not in name or name == f"{item['price']}元宝",
        "only speed scrolls have 速度 in their name": "速度" not in name or name.startswith("卷轴·"),
        "foods, and only foods, say 恢复精力": is_food == ("恢复精力" in item["description"]),
        "a food has level 20": not is_food or item["level"] == 20,
        "only gems have a smalltype from 1 to 11": item["tab"] == 3 or not 1 <= int(item["smalltype"]) <= 11,
        "what the shop sells has a price": not item["shop"] or item["price"] > 0,
        "the catalogue would take payment for a name with 颗 and hand nothing over": not (item["shop"] and "颗" in name),
    }
    for rule, holds in rules.items():
        if not holds:
            raise ValueError(f"item {name}: {rule}")


@functools.cache
def all_items():
    """Every item by name, in the order of the table, which is also the shop's."""
    by_name, ids = {}, set()
    for item in (*_listed(), *_face_pills(), *gems.gems()):
        if item["name"] in by_name or item["id"] in ids:
            raise ValueError(f"item {item['id']} {item['name']}: the id or the name is taken")
        _check(item)
        by_name[item["name"]] = item
        ids.add(item["id"])
    return by_name


def item_id(name):
    """The id, as a number, of the item with this name. An unknown name is an error."""
    if name not in all_items():
        raise ValueError(f"there is no item named {name}")
    return all_items()[name]["id"]


def _row(item):
    binding = sale = gold_price = 0
    return ["", item["id"], item["name"], item["level"], item["quality"], item["description"], binding, STACK_LIMIT,
            sale, int(bool(item["use"])), 1 if item["shop"] else -1, item["price"], item["price"], gold_price,
            item["tab"], item["type"], item["category"], "", item["smalltype"], *item.get("values", (0, 0))]


def _vip_packs():
    """One column for each item that some pack holds. The game finds the daily line second from the end."""
    packs = read_csv("tables/vip_packs.csv")
    contents = [dict(entry.split("*") for entry in pack["contents"].split()) for pack in packs]
    names = list(dict.fromkeys(name for counts in contents for name in counts))
    return [["vip", "pack", *names, "daily", ""], ["", "", *map(item_id, names), "", ""]] + [
        [level, pack["pack"], *(counts.get(name, 0) for name in names), pack["daily"], ""]
        for level, (pack, counts) in enumerate(zip(packs, contents))
    ]


def make(assets):
    header = [["道具表"], ["generated from content/tables/items.csv"],
              ["", "id", "nickName", "level", "quality", "introduce", "binding", "maxAdd", "sale", "use", "getInShop",
               "yBprice", "MBprice", "price", "bigtype", "madeType", "typeIntroduce", "", "smalltype", "hole1", "hole2"]]
    assets.text("Config/BaseProp", table(header + [_row(item) for item in all_items().values()]))
    assets.text("Config/Card", table(_vip_packs()))
