"""Head frames: rings drawn over an avatar of the same size.

Frames are earned in ladders of five, so each family has one motif and five grades of ornament.
"""
from .motifs import motif
from .svg import GOLD, PAPER, around, circle, darker, fade, lighter, line, mirrored, place, polar, ring, shape, square

FIRST_FRAME = 800001
BAND_RADIUS = 90
GRADE_METALS = ["#a87c54", "#b9c4cc", GOLD, "#f0cd78", "#fff0bd"]

# Motif and enamel, in the order of the unlock ladders.
FAMILIES = [
    ("bolt", "#8a6fe0"),
    ("flame", "#e0642f"),
    ("sword", "#6fa8c8"),
    ("leaf", "#4fae62"),
    ("eye", "#c23a3a"),
    ("shield", "#74808f"),
    ("wind", "#3fb0a4"),
    ("mountain", "#b0793c"),
    ("coin", "#d1a02f"),
    ("crown", "#c8406f"),
    ("sun", "#f08a3c"),
    ("cloud", "#4f8fe0"),
    ("lotus", "#e084ac"),
    ("moon", "#5a60c0"),
    ("snow", "#7fd0e6"),
    ("wave", "#2a78a8"),
    ("blossom", "#b855c8"),
    ("taiji", "#8fa860"),
]


def _band(enamel, metal):
    return (
        ring(BAND_RADIUS, "url(#enamel)", 14)
        + ring(97, metal, 2.5)
        + ring(83, metal, 2)
        + ring(81, darker(enamel, 0.8), 1.5)
    )


def _badge(name, enamel, metal, degrees, size):
    x, y = polar(99 - size, degrees)
    return circle(x, y, size - 1, darker(enamel, 0.65), stroke=metal, stroke_width=2) + motif(
        name, lighter(enamel, 0.55), x=x, y=y, scale=size / 15
    )


def _wings(metal, feathers):
    """Plumes that sweep from the lower corners up the band."""
    feather = shape("M0 0Q-4-20 12-34Q14-12 0 0Z", metal, stroke=darker(metal, 0.55), stroke_width=1)
    plumes = []
    for step in reversed(range(feathers)):
        degrees = 168 - step * 10
        x, y = polar(86, degrees)
        plumes.append(place(feather, x=x, y=y, turn=degrees - 98, scale=0.85))
    return mirrored(*plumes)


def _corner_scrolls(enamel, metal):
    scroll = (
        shape(
            "M-24 3Q-14-12-7-11Q-6-20 0-27Q6-20 7-11Q14-12 24 3Q0-3-24 3Z", darker(enamel), stroke=metal, stroke_width=2
        )
        + mirrored(line("M15-2Q8-9 5-3", metal, 1.5))
        + circle(0, -12, 3, PAPER)
    )
    return around(scroll, 4, 97, start=45)


def _frame(name, enamel, grade):
    metal = GRADE_METALS[grade]
    parts = [fade("enamel", enamel, darker(enamel, 0.45))]
    if grade >= 3:
        parts.append(_corner_scrolls(enamel, metal))
    parts.append(_band(enamel, metal))
    if grade >= 1:
        count = 8 if grade == 1 else 16
        parts.append(around(motif(name, lighter(enamel, 0.7), scale=0.52), count, BAND_RADIUS))
    if grade >= 2:
        parts.append(_wings(metal, feathers=(3, 5, 9)[grade - 2]))
    if grade == 4:
        parts += [_badge(name, enamel, metal, degrees, size) for degrees, size in [(-17, 10), (17, 10), (0, 15)]]
    parts.append(_badge(name, enamel, metal, 180, 17 + grade))
    return square(*parts)


def pictures():
    grades = len(GRADE_METALS)
    for family, (name, enamel) in enumerate(FAMILIES):
        for grade in range(grades):
            yield f"icon/Head Frames/{FIRST_FRAME + family * grades + grade}", _frame(name, enamel, grade)
