"""Pets, seated beside the sign of their art, and the portraits of monsters."""
from assets import read_csv

from .motifs import motif
from .species import SPECIES, fierce_eyes, gentle_eyes, head, pale
from .svg import (
    CINNABAR,
    GOLD,
    PAPER,
    around,
    bust,
    circle,
    darker,
    ellipse,
    glow,
    lighter,
    line,
    medallion,
    mirrored,
    mix,
    place,
    polar,
    ring,
    shape,
)

COATS = {
    "snow": "#e6e4dc",
    "ash": "#8d99a6",
    "night": "#5c6488",
    "ember": "#d8603c",
    "amber": "#e0a044",
    "earth": "#a47a52",
    "jade": "#62b08c",
    "sea": "#4f94c4",
    "frost": "#a6d4e4",
    "violet": "#9a78c8",
    "rose": "#e29aac",
}

# By star, softened from the colours of the pets' names.
STAR_COLOURS = ["#8c9794", "#5f7fe0", "#5fc072", "#7cc8ec", "#3f98ec", "#e6d258", "#d468d8", "#f08438", "#e8483c"]
HALO_FROM_STAR, RAYS_FROM_STAR = 4, 7

# Species, coat, ground and eyes.
MONSTERS = [
    ("fox", "#77838f", "#3d5a66", "#ffd45e"),
    ("tiger", "#d18a36", "#6e3a2a", "#d8f07a"),
    ("snake", "#4f9a64", "#2f5048", "#ffd45e"),
    ("bear", "#73543e", "#5f6238", "#ff8a50"),
    ("monkey", "#b5b2a8", "#4c4468", "#ff6a50"),
    ("ox", "#53586e", "#7e3028", "#ff7a48"),
    ("bird", "#b8442f", "#7c5a2c", "#ffe27a"),
    ("turtle", "#4d8078", "#28486a", "#b8ffe0"),
    ("cat", "#463f5e", "#77589a", "#9dffb0"),
    ("deer", "#7fb2c8", "#2c4670", "#f0ffff"),
    ("fox", "#e8dcd8", "#84385a", "#ff5a6a"),
    ("dragon", "#3f8896", "#23455a", "#ffd45e"),
]
FANGED = {"fox", "tiger", "snake", "bear", "monkey", "cat", "dragon", "turtle"}


def _seated_body(species, anatomy, coat):
    parts = [anatomy.tail, ellipse(0, 0, 30, 29, darker(coat, 0.12)), ellipse(0, 5, 17, 20, pale(coat))]
    if species == "snake":
        parts.append(line("M-14 0H14M-15 8H15M-12 16H12", coat, 1.5))
    else:
        parts.append(mirrored(ellipse(20, 25, 12, 7, coat)))
        if species != "bird":
            parts.append(mirrored(line("M23-8Q24 4 15 8", coat, 10)))
    return "".join(parts)


def _pet(row):
    star, coat = int(row["star"]), COATS[row["coat"]]
    colour = STAR_COLOURS[star - 1]
    anatomy = SPECIES[row["species"]](coat)
    parts = [glow("aura", 0, -6, 90, colour, 0.55)]
    if star >= HALO_FROM_STAR:
        parts.append(ring(82, colour, 1.2, opacity=0.6))
    if star >= RAYS_FROM_STAR:
        parts.append(around(shape("M-3 0L0-20L3 0Z", colour, opacity=0.4), 24, 60))
    sign = lighter(coat, 0.5)
    sign_y = -20 if row["species"] == "bird" else 26  # clear of the wings
    parts += [
        motif(row["motif"], sign, x=-65, y=sign_y, scale=1.8),
        motif(row["motif"], sign, x=64, y=-40, scale=0.9, opacity=0.7),
        ellipse(0, 72, 44, 6, darker(colour, 0.9), opacity=0.6),
        place(_seated_body(row["species"], anatomy, coat), y=42),
        line("M-20 20Q0 32 20 20", CINNABAR, 6),
        place(head(anatomy, coat, gentle_eyes()), y=-12),
        circle(0, 31, 4.5, GOLD),
    ]
    for index in range(star):
        x, y = polar(86, 180 + (index - (star - 1) / 2) * 9)
        parts.append(motif("star", GOLD, x=x, y=y, scale=0.6))
    return medallion(mix("#22303c", colour, 0.15), *parts, rim=colour)


def _monster(species, coat, ground, eyes):
    anatomy = SPECIES[species](coat)
    mouth = {"fox": 24, "dragon": 29, "snake": 26}.get(species, 21)
    fangs = (
        mirrored(shape(f"M5 {mouth}l6-1l-2 11Z", PAPER, stroke=darker(coat, 0.7), stroke_width=0.8))
        if species in FANGED
        else ""
    )
    flames = around(motif("flame", lighter(ground, 0.25), scale=1.7, opacity=0.4), 14, 74)
    return medallion(
        ground,
        flames,
        bust(darker(coat)),
        shape("M-24 44H24L14 74L8 68L0 88L-8 68L-14 74Z", darker(pale(coat), 0.25)),
        place(head(anatomy, coat, fierce_eyes(eyes)), fangs, y=6, scale=1.28),
        rim=mix(GOLD, ground, 0.3),
    )


def pictures():
    for row in read_csv("pictures/pets.csv"):
        yield f"VeVirororLv2/Pet{row['number']}", _pet(row)
    for index, monster in enumerate(MONSTERS):
        yield f"monster/{index}", _monster(*monster)
    # The dream realms' creatures, by the first ten kinds.
    for index, monster in enumerate(MONSTERS[:10]):
        yield f"VeVirororLv1/{index}", _monster(*monster)
