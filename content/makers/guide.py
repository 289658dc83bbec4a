"""The game guide and the loading screen's tips."""
from assets import read_text

SECTION_COUNT = 47
# The guide window shows its pictures with one section and opens on another, both by position.
FIXED_SECTIONS = {41: "图解", 44: "每日修行"}


def sections():
    """(title, text) for each '## title' of the source."""
    return [tuple(section.strip().split("\n", 1)) for section in read_text("texts/guide.txt").split("## ")[1:]]


def make(assets):
    guide = sections()
    if len(guide) != SECTION_COUNT or any(guide[place][0] != title for place, title in FIXED_SECTIONS.items()):
        raise ValueError(f"guide.txt needs {SECTION_COUNT} sections, with these in their places: {FIXED_SECTIONS}")
    if any("^" in title + text for title, text in guide):
        raise ValueError("guide.txt holds the separator of its sections")
    assets.text("Strategy", "^".join(f"<b>{title}</b>\n\n{text}" for title, text in guide))
    assets.text("LoadingTips", read_text("texts/loading_tips.txt").strip())
