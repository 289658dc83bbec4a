"""The two pieces of the board puzzle: stones lit from the upper left, on a square of the board's grid."""
from .svg import INK, LINE, PAPER, circle, darker, element, glow, lighter, line, place, square

STONE_RADIUS = 86


def _stone(name, colour, rim):
    shade = element(
        "defs",
        element(
            "radialGradient",
            element("stop", offset=0, stop_color=lighter(colour, 0.5)),
            element("stop", offset=1, stop_color=darker(colour, 0.3)),
            id=f"{name}-body",
            cx=0.38,
            cy=0.34,
            r=0.7,
        ),
    )
    grid = line("M-100 0H100M0-100V100", LINE, 4)
    return square(
        grid,
        shade,
        circle(4, 6, STONE_RADIUS, INK, opacity=0.45),
        circle(0, 0, STONE_RADIUS, f"url(#{name}-body)", stroke=rim, stroke_width=3),
        place(glow(f"{name}-shine", 0, 0, 30, "#ffffff", 0.5), x=-28, y=-30),
    )


def pictures():
    yield "ActiveJpg/white", _stone("white", PAPER, darker(PAPER, 0.4))
    yield "ActiveJpg/black", _stone("black", "#26313a", "#0a0f13")
