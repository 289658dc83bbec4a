"""The technique table, and the texts that the books share with it."""
from assets import read_csv, table

SKILLS_PER_TECHNIQUE = 4
ANY_SECT = -1


def describe(skill):
    """The skill page recognises passive and sect skills by these very words."""
    passive = "被动技能。" if skill["passive"] else ""
    sect = f"\\n{skill['sect']}弟子可以学习。" if skill["sect"] else ""
    return passive + skill["description"] + sect


def book_texts():
    """The description of each book, by the book's name. Learning a skill copies it onto the skill."""
    texts = {f"技能·{skill['name']}": describe(skill) for skill in read_csv("tables/skills.csv")}
    for technique in read_csv("tables/techniques.csv"):
        texts[f"心法·{technique['name']}"] = technique["description"] + "\\n使用后学会此心法；角色15级时也会自行领悟。"
    return texts


def make(assets):
    sects = {sect["name"]: index for index, sect in enumerate(read_csv("tables/sects.csv"))}
    all_skills = read_csv("tables/skills.csv")
    rows = [["心法与技能"], ["", "id", "name", "description", "level", "", "id", "name", "description", "sect", "main"]]
    for number, technique in enumerate(read_csv("tables/techniques.csv"), start=1):
        skills = [skill for skill in all_skills if skill["technique"] == technique["name"]]
        if len(skills) != SKILLS_PER_TECHNIQUE:
            raise ValueError(f"{technique['name']} has {len(skills)} skills")
        technique_id = 4_000_000 + 10 * number
        for slot, skill in enumerate(skills, start=1):
            sect = sects[skill["sect"]] if skill["sect"] else ANY_SECT
            rows.append(["", technique_id, technique["name"], technique["description"], technique["level"], "",
                         technique_id + slot, skill["name"], describe(skill), sect, 0])
    assets.text("Config/Skill", table(rows))
