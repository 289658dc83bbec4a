"""Portraits of cultivators: 50 men and 50 women.

The part lists have different lengths, so walking them together never repeats a combination.
"""
from .motifs import motif
from .svg import (
    GOLD,
    INK,
    JADE,
    PAPER,
    bust,
    circle,
    darker,
    ellipse,
    lighter,
    line,
    medallion,
    mirrored,
    mix,
    place,
    rect,
    shape,
)

AVATARS_PER_SEX = 50
FIRST_MAN, FIRST_WOMAN = 100, 200

GROUNDS = ["#4f8794", "#b0604a", "#6f9468", "#8470a8", "#b8985a", "#5279b0", "#ad6b84"]
ROBES = ["#e4e0d2", "#2f5f73", "#a5402f", "#2c3350", "#4f9478", "#d2a850", "#6b4a8f", "#7fb0d0", "#d98f98"]
HAIRS = [
    "#1b1e29",
    "#2c201f",
    "#1b1e29",
    "#dfe3ea",
    "#1d2a44",
    "#4a2c22",
    "#1b1e29",
    "#5e2229",
    "#2f2342",
    "#b4bccb",
    "#1b1e29",
]
SKINS = ["#f5dcc4", "#efcfb0", "#f8e4d2", "#e3ba96"]
TRIMS = [GOLD, "#cf5a44", JADE, "#a9d4ea"]
STRAW = "#c9a566"
LIP = "#c0504a"

FRINGES = [
    "M0-36Q-8-18-29-10L-33 14Q-46-52 0-55Q46-52 33 14L29-10Q8-18 0-36Z",
    "M12-36Q0-14-29-6L-33 12Q-46-52 0-55Q46-52 33 12L29-10Q18-20 12-36Z",
    "M0-28Q-12-36-23-27L-32 6Q-46-52 0-55Q46-52 32 6L23-27Q12-36 0-28Z",
]
LOOSE_HAIR = "M-34-28Q-46 10-44 36Q-44 52-52 62H52Q44 52 44 36Q46 10 34-28Z"


def _crowned(hair, trim):
    return shape(LOOSE_HAIR, hair) + circle(0, -63, 13, hair), (
        line("M-25-61H25", PAPER, 3)
        + shape("M-11-51L-14-69L-6-66L0-79L6-66L14-69L11-51Z", GOLD)
        + circle(0, -60, 3.5, darker(trim))
    )


def _ponytail(hair, trim):
    tail = shape("M-6-54Q0-86 30-74Q58-62 54-14Q52 20 66 40Q34 28 36-20Q34-56 10-52Z", hair)
    return tail, line("M-5-57L10-54", trim, 7) + line("M-33-21Q0-36 33-21", trim, 5)


def _scholar(hair, trim):
    cap = "#262c44"
    return mirrored(line("M26-44Q56-26 48 10Q44 28 56 40", cap, 6)), (
        shape("M-35-28L-29-68L0-78L29-68L35-28Q0-40-35-28Z", cap)
        + line("M-34-30Q0-42 34-30", trim, 3)
        + rect(-6, -57, 12, 14, PAPER, rx=3)
    )


def _wanderer(hair, trim):
    ribs = "".join(line(f"M0-74L{x} -24", darker(STRAW, 0.25), 1) for x in range(-54, 55, 18))
    return shape(LOOSE_HAIR, hair), (
        shape("M-74-28L0-75L74-28Q0-14-74-28Z", STRAW)
        + ribs
        + line("M-73-28Q0-15 73-28", darker(STRAW), 3)
        + mirrored(line("M31-20Q34 30 0 48", trim, 1.5))
    )


def _hermit(hair, trim):
    return circle(0, -62, 16, hair), (
        line("M-28-60L28-72", trim, 3)
        + line("M-10-53H10", GOLD, 4)
        + mirrored(shape("M0 19Q12 17 17 35Q9 23 0 22Z", hair))
        + shape("M-8 32Q0 35 8 32Q9 54 0 70Q-9 54-8 32Z", hair)
    )


def _general(hair, trim):
    steel = "#96a2b0"
    return shape("M0-58Q-8-88 20-82Q42-76 46-54Q26-74 6-58Z", "#c8452f"), (
        mirrored(shape("M30-24L39-26L48 30Q34 28 29 12Z", darker(steel)))
        + shape("M-38-18Q-40-56 0-60Q40-56 38-18Q16-30 0-18Q-16-30-38-18Z", steel)
        + line("M-38-18Q-16-30 0-18Q16-30 38-18M0-48V-65", GOLD, 3)
        + motif("gem", darker(trim, 0.2), y=-37, scale=0.8)
    )


def _high_bun(hair, trim):
    return shape(LOOSE_HAIR, hair) + ellipse(0, -63, 22, 18, hair), (
        line("M-34-70L42-56", GOLD, 2.5)
        + line("M42-56V-32", GOLD, 1.2)
        + motif("drop", trim, x=42, y=-28, scale=0.6)
        + motif("blossom", lighter(trim), x=-24, y=-48, scale=1.2)
    )


def _twin_buns(hair, trim):
    return mirrored(line("M38-40Q58-16 48 8Q44 22 54 32", trim, 4), circle(32, -48, 17, hair)), (
        mirrored(motif("blossom", lighter(trim), x=31, y=-37, scale=0.9))
    )


def _looped(hair, trim):
    loop = place(ellipse(0, -16, 10, 15, "none", stroke=hair, stroke_width=8), x=7, y=-50, turn=24)
    return shape(LOOSE_HAIR, hair) + mirrored(loop), motif("lotus", lighter(trim), y=-54, scale=1.4)


def _braided(hair, trim):
    braid = "".join(ellipse(33 + step % 2 * 3, 12 + step * 11, 10 - step, 9, hair) for step in range(6))
    wreath = "".join(
        motif("blossom", lighter(trim, share), x=x, y=y, scale=0.85)
        for x, y, share in [(-33, -26, 0.1), (-25, -41, 0.6), (-10, -50, 0.1)]
    )
    return ellipse(0, -8, 40, 42, hair), braid + line("M31 62H41", trim, 4) + wreath


def _phoenix_crown(hair, trim):
    plumes = "".join(
        place(motif("leaf", GOLD, y=-24, scale=1.2), circle(0, -25, 2.5, trim), y=-42, turn=angle)
        for angle in (-64, -32, 0, 32, 64)
    )
    tassel = line("M26-46L46-42V-6", GOLD, 1.5) + "".join(circle(46, y, 2.8, trim) for y in (-28, -17, -6))
    return ellipse(0, -50, 34, 20, hair) + ellipse(0, 4, 39, 34, hair), plumes + mirrored(tassel)


def _veiled(hair, trim):
    veil = shape("M-31 10Q0 16 31 10Q28 42 0 60Q-28 42-31 10Z", lighter(trim, 0.6), opacity=0.82)
    return shape(LOOSE_HAIR, hair) + place(ellipse(0, 0, 26, 15, hair), x=-14, y=-58, turn=-24), (
        veil + line("M-31 10Q0 16 31 10", GOLD, 1.5) + motif("moon", GOLD, x=18, y=-50, scale=1.2)
    )


# A style gives what lies behind the head and what lies in front of it.
MEN_STYLES = [_crowned, _ponytail, _scholar, _wanderer, _hermit, _general]
WOMEN_STYLES = [_high_bun, _twin_buns, _looped, _braided, _phoenix_crown, _veiled]


def _backdrop(kind, ground):
    tone = lighter(ground, 0.45)
    if kind == 0:
        return circle(0, -10, 68, tone, opacity=0.55)
    name = ["cloud", "star", "blossom", "leaf"][kind - 1]
    spots = [(-68, -24, 1.5), (-70, 24, 1), (70, 12, 1.4), (56, -54, 0.9), (-48, -62, 0.8)]
    return "".join(motif(name, tone, x=x, y=y, scale=scale, opacity=0.55) for x, y, scale in spots)


def _robe(colour, trim, skin):
    return (
        bust(colour)
        + shape("M-11 26H11L13 48L0 66L-13 48Z", mix(skin, "#a06a50", 0.25))
        + line("M-15 46L2 68", PAPER, 5)
        + line("M15 46Q4 68-16 88", PAPER, 5)
        + line("M-20 47L-4 67M21 47Q9 71-9 91", trim, 4)
        + mirrored(line("M44 64Q42 74 44 82", darker(colour), 1.5))
    )


def _eye(kind, iris):
    if kind == 3:
        return line("M7 1Q14 7 23 0", INK, 2)
    lid = (-6, -4, -8)[kind]
    return (
        shape(f"M7 3Q13 {lid} 23 -1Q17 8 7 3Z", "#fffaf0")
        + ellipse(14.5, 1.3, 3.5, 3.7, iris)
        + circle(15.5, 0.2, 1.1, "#ffffff")
        + line(f"M6.5 2.5Q13 {lid} 24 -1.5", INK, 2)
    )


def _face(index, skin, hair, trim, woman):
    brow = line("M8-9Q16-14 24-9", darker(hair), 1.3) if woman else shape("M6-7L7-11L26-14L20-10Z", darker(hair))
    parts = [
        mirrored(ellipse(31, 4, 4.5, 8, skin)),
        shape("M-31-14Q-31-44 0-44Q31-44 31-14Q32 16 20 28Q8 39 0 39Q-8 39-20 28Q-32 16-31-14Z", skin),
        mirrored(brow, _eye(index // 3 % 4, darker(trim, 0.65))),
        line("M1 10L-1 15H1", darker(skin, 0.3), 1.2),
    ]
    if woman:
        parts += [
            mirrored(ellipse(19, 14, 7, 4, "#e8807a", opacity=0.35), circle(32, 16, 2.6, trim)),
            shape("M-5 24Q-2 21 0 23Q2 21 5 24Q0 30-5 24Z", LIP),
        ]
    else:
        parts.append(line(f"M-6 25Q0 {25 + index % 3 * 1.5} 6 24.5", darker(LIP, 0.25), 1.6))
    if index % 5 in (1, 3):
        parts.append(motif("lotus" if woman else "flame", LIP, y=-17, scale=0.42))
    return "".join(parts)


def _portrait(index, woman):
    def pick(options, shift=0):
        return options[(index + shift * woman) % len(options)]

    ground, hair, skin, trim = pick(GROUNDS, 6), pick(HAIRS), pick(SKINS), TRIMS[index // 6 % len(TRIMS)]
    behind, in_front = pick(WOMEN_STYLES if woman else MEN_STYLES)(hair, trim)
    fringe = shape(FRINGES[(index + index // 6) % len(FRINGES)], hair)
    sheen = line("M-25-36Q-19-46-8-48", lighter(hair, 0.25), 2)
    return medallion(
        ground,
        _backdrop(index % 5, ground),
        behind,
        _robe(pick(ROBES, 8), trim, skin),
        _face(index, skin, hair, trim, woman),
        fringe,
        sheen,
        in_front,
    )


def _stranger():
    tone = "#1b252e"
    return medallion(
        "#4a5d6b",
        bust(tone),
        rect(-12, 20, 24, 30, tone),
        ellipse(0, -6, 34, 44, tone),
        circle(0, -58, 13, tone),
        line("M-24-58H24", tone, 3),
    )


def pictures():
    for index in range(AVATARS_PER_SEX):
        yield f"icon/Boy/{FIRST_MAN + index}", _portrait(index, woman=False)
        yield f"icon/Girl/{FIRST_WOMAN + index}", _portrait(index, woman=True)
    yield "ps/icon", _stranger()
