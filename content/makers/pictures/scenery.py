"""Night landscapes: ranges of peaks that fade into mist, one behind another."""
import math
import random

from .motifs import motif
from .svg import (
    CARD,
    GOLD,
    INK,
    JADE,
    PAPER,
    around,
    canvas,
    circle,
    darker,
    ellipse,
    fade,
    flipped,
    glow,
    line,
    mirrored,
    mix,
    place,
    rect,
    ring,
    shape,
)

SCREEN = (720, 1280)
BANNER = (680, 260)
MOONLIGHT = "#f1e7c6"
SHADOW = "#0a1015"


def _sky(width, height, *stops):
    return fade("sky", *stops) + rect(0, 0, width, height, "url(#sky)")


def _stars(width, height, count, brightness=1.0):
    dice = random.Random(count)
    return "".join(
        circle(
            dice.random() * width,
            dice.random() * height,
            0.6 + dice.random() ** 3 * 1.6,
            PAPER,
            opacity=(0.2 + dice.random() * 0.7) * brightness,
        )
        for _ in range(count)
    )


def _moon(x, y, radius):
    return (
        glow("moonlight", x, y, radius * 3, MOONLIGHT, 0.36)
        + fade("moon", MOONLIGHT, mix(MOONLIGHT, GOLD, 0.5))
        + circle(x, y, radius, "url(#moon)")
    )


def _range(name, width, foot, depth, peaks, colour, mist):
    """Peaks, each (x, height, half width), that stand on `foot` and dissolve into mist `depth` below it."""

    def height(x):
        rise = max(tall * math.exp(-abs((x - centre) / wide) ** 2.3) for centre, tall, wide in peaks)
        crags = math.sin(x / 13 + foot) + 0.6 * math.sin(x / 5.3 + 2 * foot) + 1.2 * math.sin(x / 29)
        return rise * (1 + 0.022 * crags)

    ridge = "".join(f"L{x} {foot - height(x):.1f}" for x in range(0, width + 1, 4))
    return fade(name, colour, mix(colour, mist, 0.45), mist) + shape(
        f"M0 {foot + depth}{ridge}V{foot + depth}Z", f"url(#{name})"
    )


def _cloud(x, y, scale, opacity):
    curl = line(
        "M-70 10H40A13 13 0 1 0 27-5A19 19 0 1 0-10-4A11 11 0 1 0-22 4M4-6A7 7 0 1 1 13-2M-40 20H74",
        GOLD,
        1.5,
        opacity=opacity,
    )
    return place(curl, x=x, y=y, scale=scale)


def _pagoda(storeys):
    """Standing on the origin."""
    parts = []
    for storey in range(storeys):
        roof = shape("M-42-25Q-26-22-18-33H18Q26-22 42-25Q34-17 22-18H-22Q-34-17-42-25Z", SHADOW)
        windows = "".join(rect(x, -14, 5, 9, GOLD) for x in (-12, -2.5, 7))
        parts.append(
            place(rect(-20, -20, 40, 22, SHADOW), windows, roof, y=-storey * (30 - storey), scale=1 - storey * 0.075)
        )
    top = -storeys * (30 - storeys)
    return "".join(parts) + line(f"M0 {top + 10}v-30", SHADOW, 2.5)


def _pine():
    boughs = [(-34, -52, 30), (18, -70, 32), (-14, -92, 28), (38, -42, 22)]
    needles = "".join(
        shape(
            f"M{x - r} {y}q{r * 0.3:g} -11 {r * 0.6:g} -9q{r * 0.4:g} -10 {r * 0.8:g} 0q{r * 0.4:g} 0 {r * 0.6:g} 9q{-r} 6 {-2 * r} 0Z",
            SHADOW,
        )
        for x, y, r in boughs
    )
    return (
        line("M0 6Q12-24-2-46Q-10-66-10-92", SHADOW, 7)
        + line("M0-42L-32-53M-6-60L18-71M5-28L36-43", SHADOW, 3)
        + needles
    )


def _swordsman():
    return (
        shape("M-5-52Q-12-48-12-34Q-16-14-30-2L10 0Q8-24 10-36Q10-48 4-52Z", SHADOW)
        + circle(0, -58, 6, SHADOW)
        + circle(-1, -66, 3, SHADOW)
        + line("M-2-64Q-14-68-24-58M-8-32Q-24-34-38-22M12-60L-18-20M6-57L13-52", SHADOW, 1.8)
    )


def _crane(x, y, scale):
    body = shape("M-30 6L-8 0Q-16-14-28-22Q-4-20 4-3L20-7L30-5L20-4L6 3Q2 16-12 22Q-6 12-8 4Z", PAPER, opacity=0.8)
    return place(body, x=x, y=y, scale=scale)


def _title():
    width, height = SCREEN
    return canvas(
        width,
        height,
        _sky(width, height, "#080d14", "#101f2e", "#27505e", "#1a333e", INK),
        _stars(width, 720, 190),
        *(
            motif("star", GOLD, x=x, y=y, scale=scale)
            for x, y, scale in [(84, 96, 0.9), (630, 70, 0.7), (668, 400, 0.8), (60, 440, 0.6)]
        ),
        _moon(470, 590, 104),
        _cloud(130, 530, 1.2, 0.45),
        _cloud(620, 490, 0.8, 0.4),
        _range(
            "far",
            width,
            830,
            90,
            [(50, 210, 80), (210, 150, 70), (370, 130, 80), (540, 170, 60), (680, 240, 70)],
            "#244452",
            "#356270",
        ),
        _range(
            "middle",
            width,
            940,
            110,
            [(110, 190, 70), (300, 110, 90), (470, 90, 70), (610, 210, 84)],
            "#142a35",
            "#284b58",
        ),
        place(_pagoda(4), x=610, y=740, scale=0.66),
        _crane(330, 560, 0.9),
        _crane(276, 596, 0.62),
        _range("near", width, 1060, 220, [(20, 130, 110), (400, 70, 130), (700, 140, 110)], "#0f1e27", "#142630"),
        shape("M0 800Q60 786 130 796L250 792L262 802Q214 822 196 866L170 884Q150 960 104 1000Q80 1090 0 1150Z", SHADOW),
        place(_pine(), x=64, y=798, scale=1.55),
        place(_swordsman(), x=218, y=795, scale=1.35),
        fade("foot", (INK, 0), (INK, 0.85), INK),
        rect(0, 940, width, 340, "url(#foot)"),
    )


def _page():
    width, height = SCREEN
    return canvas(
        width,
        height,
        _sky(width, height, "#101920", INK, INK),
        _stars(width, 600, 50, 0.22),
        _range("far", width, 1130, 150, [(80, 240, 90), (330, 130, 110), (620, 280, 90)], "#121b22", INK),
        _range("near", width, 1250, 30, [(0, 120, 120), (250, 170, 100), (540, 110, 130)], "#141e26", INK),
    )


def _top():
    return canvas(
        720,
        160,
        _sky(720, 160, "#16232d", "#1b2c38"),
        _stars(720, 60, 24, 0.35),
        _range("far", 720, 100, 60, [(90, 50, 90), (290, 74, 80), (480, 56, 70), (650, 82, 80)], "#233a48", "#192732"),
        _range(
            "near", 720, 146, 14, [(0, 50, 90), (190, 44, 100), (410, 60, 100), (600, 50, 90)], "#1a2b36", "#151f28"
        ),
    )


def _arena():
    return canvas(
        *BANNER,
        _sky(*BANNER, "#15202a", "#1d303b", CARD),
        _stars(680, 110, 36, 0.4),
        glow("haze", 340, 100, 150, GOLD, 0.1),
        _range(
            "far",
            680,
            170,
            90,
            [(40, 120, 60), (190, 70, 70), (340, 40, 80), (500, 80, 60), (640, 130, 56)],
            "#243845",
            CARD,
        ),
        _range("near", 680, 230, 30, [(0, 100, 70), (200, 36, 110), (470, 30, 100), (680, 96, 80)], "#131c24", CARD),
    )


def _tower():
    return canvas(
        *BANNER,
        _sky(*BANNER, "#15172a", "#3b3658", "#4a4160"),
        _stars(680, 150, 60),
        _moon(500, 100, 58),
        _range(
            "far", 680, 220, 40, [(60, 110, 60), (210, 80, 60), (380, 60, 70), (640, 110, 56)], "#272642", "#443d5c"
        ),
        _cloud(330, 80, 0.9, 0.5),
        _cloud(610, 150, 0.7, 0.5),
        place(_pagoda(7), x=470, y=222, scale=1.08),
        _range("near", 680, 258, 2, [(0, 50, 110), (240, 22, 100), (470, 42, 130)], SHADOW, "#12141f"),
    )


def _floating_isle(x, y, scale):
    rock = shape("M-50 0Q0-10 50 0L36 16L28 14L16 42L8 34L-2 62L-16 30L-24 34L-36 12Z", SHADOW)
    return place(rock, place(_pine(), y=-4, scale=0.5), x=x, y=y, scale=scale)


def _realm():
    gate = place(
        circle(0, 0, 62, "#bff0dc", opacity=0.2),
        ring(64, "#bff0dc", 3),
        ring(88, GOLD, 1.2, opacity=0.7),
        around(line("M-7-4H7M-7 0H-2M2 0H7M-7 4H7", GOLD, 1.6), 8, 76),
        motif("taiji", "#bff0dc", scale=3.4, opacity=0.6),
        x=510,
        y=106,
    )
    return canvas(
        *BANNER,
        _sky(*BANNER, "#0d1c22", "#1c4548", "#24514f"),
        _stars(680, 170, 70),
        glow("gate", 510, 106, 180, JADE, 0.55),
        gate,
        _range("far", 680, 244, 16, [(50, 120, 56), (190, 70, 60), (400, 30, 90), (650, 80, 60)], "#132e33", "#214846"),
        # The left half stays clear for a heading.
        _floating_isle(392, 70, 0.42),
        _floating_isle(636, 130, 0.55),
    )


def _cave():
    wall = shape(
        "M0 0H341V12L300 18L288 40L276 20L220 28L206 62L190 34L140 46L126 84L112 60Q60 110 72 170L40 224L341 236V260H0Z",
        SHADOW,
    )
    furnace = (
        mirrored(line("M18-14L26 0M28-46Q44-48 38-64", SHADOW, 6))
        + shape("M-32-50H32Q38-10 0-10Q-38-10-32-50Z", SHADOW)
        + shape("M-27-53Q-20-70-4-70V-77H4V-70Q20-70 27-53Z", SHADOW)
        + motif("flame", GOLD, y=-31, scale=1.1)
        + line("M0-84Q-12-98 0-110T2-138", PAPER, 2, opacity=0.35)
    )
    return canvas(
        *BANNER,
        _sky(*BANNER, "#14242f", "#33596a", "#2a4652"),
        _stars(680, 130, 40),
        _moon(250, 92, 26),
        _range("far", 680, 210, 50, [(140, 90, 56), (320, 66, 60), (540, 110, 60)], "#1d3542", "#33535e"),
        glow("hearth", 430, 196, 130, "#f0a850", 0.55),
        wall,
        place(flipped(wall), x=680),
        place(furnace, x=430, y=234),
        ellipse(290, 232, 36, 7, darker(GOLD, 0.55)),
    )


def pictures():
    scenes = {
        "title": _title,
        "page": _page,
        "top": _top,
        "arena": _arena,
        "tower": _tower,
        "realm": _realm,
        "cave": _cave,
    }
    for name, draw in scenes.items():
        yield f"background/{name}", draw()
