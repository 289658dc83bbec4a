"""Small ornaments shared by frames, pets and crests. Each fits in -10..10."""
from .svg import around, circle, darker, ellipse, lighter, line, mirrored, place, rect, ring, shape

_SILHOUETTES = {
    "bolt": "M3-11L-7 2H-1L-3 11L7-3H1Z",
    "cloud": "M-6 6A4 4 0 0 1-7-2A6 6 0 0 1 4-4A4 4 0 0 1 8 0A3 3 0 0 1 7 6Z",
    "crown": "M-8 7L-10-5L-4 0L0-9L4 0L10-5L8 7Z",
    "drop": "M0-10C3-4 7 0 7 4A7 6.5 0 0 1-7 4C-7 0-3-4 0-10Z",
    "flame": "M1-11C0-5 8-3 7 4A7 6.5 0 0 1-7 4Q-8 0-4-4Q-4 0-2 0Q-4-7 1-11Z",
    "gem": "M0-10L8 0L0 10L-8 0Z",
    "gourd": "M-1-11H1V-8A4 4 0 0 1 2.5-1A6 6 0 1 1-2.5-1A4 4 0 0 1-1-8Z",
    "ingot": "M-11-3L-5-1A5 5 0 0 1 5-1L11-3Q9 7 0 7Q-9 7-11-3Z",
    "leaf": "M0-11Q11 0 1 7V11H-1V7Q-11 0 0-11Z",
    "moon": "M2-9.5A9.5 9.5 0 1 0 9 4A8 8 0 0 1 2-9.5Z",
    "mountain": "M-11 8L-6-2L-4 1L1-9L5-1L7-3L11 8Z",
    "shield": "M0-10Q4-7 8-7Q9 6 0 10Q-9 6-8-7Q-4-7 0-10Z",
    "star": "M0-11Q1.5-1.5 10 0Q1.5 1.5 0 11Q-1.5 1.5-10 0Q-1.5-1.5 0-11Z",
    "sword": "M0-12L2-8V4H5V6H1V11H-1V6H-5V4H-2V-8Z",
}


def _blossom(colour):
    return around(circle(0, 0, 4.2, colour), 5, 5.5) + circle(0, 0, 2.6, darker(colour))


def _coin(colour):
    return circle(0, 0, 9, colour) + rect(-3, -3, 6, 6, darker(colour, 0.8))


def _eye(colour):
    return shape("M-11 0Q0-12 11 0Q0 12-11 0Z", colour) + ellipse(0, 0, 2.4, 4.6, darker(colour, 0.85))


def _lotus(colour):
    petal = "M0 0Q-7-8 0-16Q7-8 0 0Z"
    sides = mirrored(
        place(shape(petal, darker(colour, 0.2)), turn=72, scale=0.75), place(shape(petal, colour), turn=36, scale=0.9)
    )
    return place(sides, shape(petal, lighter(colour)), y=7)


def _snow(colour):
    return around(line("M0 0V-10M-3-8L0-5L3-8", colour, 1.4), 6, 0)


def _sun(colour):
    return circle(0, 0, 5.5, colour) + around(shape("M-2 0L0-4L2 0Z", colour), 8, 7)


def _taiji(colour):
    dark = darker(colour, 0.8)
    return (
        circle(0, 0, 9, dark)
        + shape("M0-9A9 9 0 0 1 0 9A4.5 4.5 0 0 1 0 0A4.5 4.5 0 0 0 0-9Z", colour)
        + circle(0, -4.5, 1.4, colour)
        + circle(0, 4.5, 1.4, dark)
        + ring(9, colour, 0.8)
    )


def _talisman(colour):
    return rect(-5, -10, 10, 20, colour) + line("M-2-7H2M0-7V-3M-3-3H3L-2 1H2L-2 4L1 7", darker(colour, 0.8), 1)


def _wave(colour):
    return "".join(line(f"M-9 {y}q3-4 6 0t6 0t6 0", colour, 2) for y in (-6, 0, 6))


def _wind(colour):
    return line("M-9-3H2A3 3 0 1 0-1-6M-10 1H7A3 3 0 1 0 5-4M-7 5H2A2.5 2.5 0 1 1 0 9", colour, 1.8)


_COMPOSED = {
    "blossom": _blossom,
    "coin": _coin,
    "eye": _eye,
    "lotus": _lotus,
    "snow": _snow,
    "sun": _sun,
    "taiji": _taiji,
    "talisman": _talisman,
    "wave": _wave,
    "wind": _wind,
}


def motif(name, colour, **placement):
    drawing = _COMPOSED[name](colour) if name in _COMPOSED else shape(_SILHOUETTES[name], colour)
    return place(drawing, **placement)
