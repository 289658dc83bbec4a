"""Equipment slots, sect crests, plain plates and the program's icon."""
from .motifs import motif
from .svg import (
    CARD,
    CINNABAR,
    GOLD,
    INK,
    JADE,
    LINE,
    PAPER,
    around,
    canvas,
    circle,
    darker,
    fade,
    glow,
    lighter,
    mix,
    line,
    medallion,
    mirrored,
    place,
    rect,
    ring,
    shape,
    square,
)

STEEL = "#b4c2cc"
CLOTH = "#5f8fa6"
RED = "#c4553f"

# In slot order, each drawn in -50..50.
SLOTS = {
    "ring": circle(0, 12, 26, "none", stroke=GOLD, stroke_width=9)
    + shape("M-18-28L-10-39H10L18-28L0-8Z", JADE)
    + line("M-17-28H17M-6-28L0-11L6-28", lighter(JADE), 1.5),
    "amulet": line("M0-46V-30M0 28V46M-6 46L0 30L6 46", RED, 3)
    + shape("M-14-32H14L24-20V18L14 28H-14L-24 18V-20Z", JADE, stroke=GOLD, stroke_width=3)
    + motif("taiji", PAPER, y=-2, scale=1.6),
    "weapon": place(
        shape("M0-60L7-48V22H-7V-48Z", STEEL),
        shape("M0-60L7-48V22H0Z", PAPER),
        rect(-4, 26, 8, 24, RED),
        shape("M-19 17L0 21L19 17L14 28H-14Z", GOLD),
        circle(0, 52, 6, GOLD),
        turn=45,
    ),
    "necklace": line("M-26-40Q-48-4 0 14Q48-4 26-40", GOLD, 3)
    + mirrored(*(circle(x, y, 5, PAPER) for x, y in [(32, -22), (28, -6), (16, 6)]))
    + motif("drop", JADE, y=28, scale=1.8, stroke=GOLD, stroke_width=1.2),
    "trousers": shape("M-22-34H22Q38 10 30 36H10L0-6L-10 36H-30Q-38 10-22-34Z", CLOTH)
    + rect(-24, -41, 48, 10, GOLD, rx=2)
    + mirrored(rect(10, 34, 20, 8, PAPER, rx=2), line("M0-34L8-16", RED, 3)),
    "armour": mirrored(shape("M20-36Q44-34 47-10L26-6Z", GOLD))
    + shape("M-12-38Q0-26 12-38L26-34L24 14L32 40H-32L-24 14L-26-34Z", STEEL)
    + rect(-25, 11, 50, 8, RED)
    + circle(0, -9, 11, GOLD)
    + line("M-12 22L-15 38M0 22V38M12 22L15 38", darker(STEEL), 2),
    "helmet": shape("M0-26Q-6-52 26-42Q10-38 5-26Z", RED)
    + mirrored(shape("M18 6H33L42 40Q20 38 18 6Z", darker(STEEL, 0.25)))
    + shape("M-33 10Q-34-26 0-30Q34-26 33 10Q14 0 0 12Q-14 0-33 10Z", STEEL)
    + line("M-33 10Q-14 0 0 12Q14 0 33 10M0-30V10", GOLD, 4),
    "shoes": shape("M-30-36H6L4 6Q22 22 42 10Q44 28 34 32H-30Q-24 0-30-36Z", CLOTH)
    + rect(-32, 31, 68, 8, PAPER, rx=3)
    + rect(-33, -41, 42, 10, GOLD, rx=2)
    + motif("cloud", PAPER, x=-10, y=12, scale=1.1),
    "fashion": shape("M-12-40H12L28-32L48 8L30 20L20-4L30 42H-30L-20-4L-30 20L-48 8L-28-32Z", RED)
    + line("M-11-38L0-22M11-38L-8-8", PAPER, 4)
    + rect(-19, -7, 38, 8, GOLD)
    + line("M4 0L8 28M-2 0L-4 22", GOLD, 2.5),
    "mount": shape("M-2-38Q44-34 42 40H20Z", GOLD)
    + shape("M-10-32L-8-47L2-34Q32-20 28 40H-20Q-16 16-4 2Q-14 2-28 14Q-42 14-42 2Z", PAPER)
    + circle(-14, -16, 3, INK)
    + line("M-33-7L-24 9M-28 0L4-14", RED, 3),
    "artifact": motif("gourd", GOLD, scale=4.1)
    + line("M-11-4H11Q28 0 34 18", RED, 4)
    + motif("taiji", PAPER, y=18, scale=1.3),
    "hidden weapon": around(shape("M0-44L12-12L0 0L-12-12Z", STEEL) + shape("M0-44L12-12L0 0Z", PAPER), 4, 0, start=20)
    + circle(0, 0, 8, INK, stroke=GOLD, stroke_width=3),
    "treasure": motif("lotus", JADE, y=20, scale=3.6)
    + circle(0, -20, 17, PAPER, stroke=GOLD, stroke_width=3)
    + mirrored(motif("star", GOLD, x=33, y=-30, scale=0.8)),
}

# 少林, 星宿, 天山, 明教, 慕容, 丐帮.
SECTS = [
    ("lotus", "#b58232"),
    ("star", "#68509a"),
    ("snow", "#4a88ac"),
    ("flame", CINNABAR),
    ("taiji", "#35806e"),
    ("gourd", "#7a6a44"),
]

# The guilds' banners, icon/Gang/1 to 8: a motif on a cloth of its colour.
GUILD_BANNERS = [
    ("mountain", CINNABAR),
    ("sword", "#35566e"),
    ("moon", "#4b3f78"),
    ("cloud", "#2f6a5e"),
    ("flame", "#8a4a22"),
    ("crown", "#6e2f46"),
    ("wave", "#2c5a7c"),
    ("lotus", "#5e6a2c"),
]

BAND = "#111a21"  # the tab bar, as in the theme

# Top, bottom and edge.
PLATES = {
    "Picture/blue": (BAND, BAND, BAND),
    "Picture/showItem": (CARD, CARD, LINE),
    "_A_UI/Test/role_bg": ("#2c281e", CARD, darker(GOLD)),
}

# The outer city's ten artifacts, in their order: a motif on an enamel of its own.
ARTIFACTS = [
    ("sword", "#3d6f8c"),
    ("moon", "#4b5d9a"),
    ("shield", "#7a5a2e"),
    ("sun", "#a5402f"),
    ("flame", "#8c3b52"),
    ("wave", "#2f7a7a"),
    ("wind", "#5a7a3a"),
    ("mountain", "#6b5a8c"),
    ("crown", "#8c6a1e"),
    ("gem", "#a03070"),
]


def _dragon_ball(stars):
    """An amber ball with its stars in cinnabar."""
    star = motif("star", CINNABAR, scale=2.6 if stars == 1 else 1.9)
    shine = glow("shine", -30, -34, 40, PAPER, 0.55)
    return medallion("#e39a2d", shine, star if stars == 1 else around(star, stars, 40), rim="#f3c46a")


def _crest(name, colour):
    petals = around(shape("M-9 0Q0-16 9 0Z", GOLD, opacity=0.7), 24, 78)
    return medallion(colour, petals, ring(77, GOLD, 2), motif(name, lighter(GOLD, 0.55), scale=5.2))


def _banner(name, colour):
    """A swallow-tailed banner hanging from a gilt pole, inside the square."""
    cloth = "M-58-70H58V58L0 84L-58 58Z"
    return square(
        fade("cloth", lighter(colour, 0.15), darker(colour, 0.45)),
        rect(-78, -92, 156, 12, GOLD, rx=6),
        mirrored(circle(78, -86, 9, GOLD)),
        shape(cloth, "url(#cloth)", stroke=GOLD, stroke_width=4),
        line("M-46-58H46V50L0 70L-46 50Z", fade_colour(colour), 2),
        motif(name, lighter(GOLD, 0.45), y=2, scale=4.2),
    )


def fade_colour(colour):
    return mix(colour, GOLD, 0.5)


def _plate(top, bottom, edge):
    return canvas(240, 120, fade("plate", top, bottom), rect(0.5, 0.5, 239, 119, "url(#plate)", rx=4, stroke=edge))


def _realm_tab():
    """Behind a tab of the immortal realm: gold light rising from the foot, with no edge to show the plate's shape."""
    return canvas(240, 120, glow("rise", 120, 132, 128, GOLD, 0.3))


def _icon():
    return square(
        fade("sky", "#12202e", "#2f6472"),
        rect(-94, -94, 188, 188, "url(#sky)", rx=40),
        glow("moon", 24, -30, 62, PAPER, 0.5),
        circle(24, -30, 34, "#f3e6bd"),
        shape("M-94 30L-70-4L-58 8L-32-44L-8 4L4-8L34 34L62 4L94 40V54H-94Z", "#11202a"),
        shape("M-94 48Q-62 28-31 48T31 48T94 48V54A40 40 0 0 1 54 94H-54A40 40 0 0 1-94 54Z", "#2c7880"),
        line("M-90 46Q-62 29-31 48T31 48T92 49M-60 72Q-40 62-20 72T20 72T60 72", GOLD, 4),
        motif("star", GOLD, x=-58, y=-58, scale=1.5),
        rect(-94, -94, 188, 188, "none", rx=40, stroke=GOLD, stroke_width=6),
    )


# The partner's slots, numbered from 1: a partner piece without a picture of its own shows its slot's.
PARTNER_SLOTS = ["weapon", "helmet", "necklace", "armour", "ring", "trousers", "amulet", "shoes", "mount", "fashion",
                 "hidden weapon", "artifact"]


AZURE = "#5b8fd0"


def _partner_gem(colour, level):
    """The kind's stone, ringed with a gold bead for each of its levels."""
    return (
        motif("gem", colour, scale=4.2, stroke=GOLD, stroke_width=0.6)
        + line("M0-42L34 0L0 42M-34 0H34", lighter(colour), 2)
        + around(circle(0, 0, 3.4, GOLD), level, 46, start=45)
    )


# The partner's gem kinds by the first three digits of their ids; their levels run from 1 to 9.
PARTNER_GEMS = {"901": RED, "902": AZURE, "903": JADE, "907": GOLD}


def _partner_book(colour, sign, sign_colour):
    """A bound manual with its art's sign on the cover; a torn page when the colour is the paper's."""
    return (
        rect(-32, -42, 64, 84, colour, rx=5, stroke=GOLD, stroke_width=3)
        + line("M-22-42V42", darker(colour), 4)
        + motif(sign, sign_colour, x=6, scale=2.4)
    )


# The partner's items by id, each drawn in -50..50.
PARTNER_ITEMS = {
    "50101": motif("mountain", STEEL, scale=4.2, stroke=darker(STEEL), stroke_width=0.6) + motif("star", GOLD, y=-6, scale=1.4),
    "62101": _partner_book(CLOTH, "sword", PAPER),
    "62102": _partner_book(RED, "bolt", GOLD),
    "62103": _partner_book(darker(RED), "flame", GOLD),
    "62131": _partner_book(PAPER, "sword", CLOTH),
    "62132": _partner_book(PAPER, "bolt", RED),
    "62133": _partner_book(PAPER, "flame", RED),
    "64106": motif("talisman", GOLD, scale=4),
    "70101": glow("essence", 0, 0, 48, GOLD, 0.6) + motif("gourd", GOLD, scale=3.4) + motif("taiji", PAPER, y=12, scale=1.1),
    "70201": motif("talisman", AZURE, scale=4) + motif("gem", GOLD, y=-8, scale=1.6),
    **{f"{kind}{level:02}": _partner_gem(colour, level) for kind, colour in PARTNER_GEMS.items() for level in range(1, 10)},
}


def pictures():
    for slot, drawing in enumerate(SLOTS.values()):
        yield f"slot/{slot}", square(place(drawing, scale=1.9))
    for number, name in enumerate(PARTNER_SLOTS, start=1):
        yield f"UI/Equipment/Slot{number}", square(place(SLOTS[name], scale=1.9))
    for item, drawing in PARTNER_ITEMS.items():
        yield f"UI/Prop/{item}", square(place(drawing, scale=1.9))
    for sect, (name, colour) in enumerate(SECTS):
        yield f"sect/{sect}", _crest(name, colour)
    for index, (name, colour) in enumerate(ARTIFACTS):
        yield f"artifact/{index}", _crest(name, colour)
    for stars in range(1, 8):
        yield f"dragon/ball{stars}", _dragon_ball(stars)
    for number, (name, colour) in enumerate(GUILD_BANNERS, start=1):
        yield f"icon/Gang/{number}", _banner(name, colour)
    for name, colours in PLATES.items():
        yield name, _plate(*colours)
    yield "Picture/yellow2", _realm_tab()
    yield "app/icon", _icon()
