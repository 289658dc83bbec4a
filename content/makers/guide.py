"""The game guide with its charts, the dungeon card's account, and the loading screen's tips."""
from assets import read_csv, read_text
from makers.pictures.svg import CARD, CINNABAR, GOLD, INK, LINE, PAPER, canvas, element, line, mix, rect

SECTION_COUNT = 47
# The guide window shows its pictures with one section and opens on another, both by position.
FIXED_SECTIONS = {41: "图解", 44: "每日修行"}


def sections():
    """(title, text) for each '## title' of the source."""
    return [tuple(section.strip().split("\n", 1)) for section in read_text("texts/guide.txt").split("## ")[1:]]


def _label(text, x, y, size, colour, anchor="start"):
    return element("text", text, x=x, y=y, fill=colour, font_size=size, font_family="LXGW WenKai", text_anchor=anchor)


def chart(title, steps):
    """A column of cards joined by arrows, on a canvas of 640 by 800."""
    parts = [rect(0, 0, 640, 800, INK, rx=16), _label(title, 320, 74, 44, GOLD, "middle")]
    for index, step in enumerate(steps):
        seal, heading, text = step.split(":")
        top = 112 + 136 * index
        if index:
            parts.append(line(f"M308 {top - 20}l12 11l12 -11", GOLD, 3))
        parts += [rect(40, top, 560, 108, CARD, rx=12, stroke=LINE, stroke_width=2),
                  rect(60, top + 20, 68, 68, CINNABAR, rx=8), _label(seal, 94, top + 69, 42, PAPER, "middle"),
                  _label(heading, 152, top + 46, 31, PAPER), _label(text, 152, top + 86, 26, mix(PAPER, CARD, 0.3))]
    return canvas(640, 800, *parts)


def make(assets):
    guide = sections()
    if len(guide) != SECTION_COUNT or any(guide[place][0] != title for place, title in FIXED_SECTIONS.items()):
        raise ValueError(f"guide.txt needs {SECTION_COUNT} sections, with these in their places: {FIXED_SECTIONS}")
    if any("^" in title + text for title, text in guide):
        raise ValueError("guide.txt holds the separator of its sections")
    assets.text("Strategy", "^".join(f"<b>{title}</b>\n\n{text}" for title, text in guide))
    assets.text("copyIN", read_text("texts/dungeon_card.txt").strip())
    assets.text("LoadingTips", read_text("texts/loading_tips.txt").strip())
    for number, row in enumerate(read_csv("tables/guide_charts.csv"), start=1):
        assets.picture(f"Introduction/{number}", chart(row["title"], row["steps"].split()))
