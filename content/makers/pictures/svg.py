"""The palette, and the small part of SVG Tiny that the window can draw (no clips, masks, filters or CSS)."""
import math

INK = "#0d1318"
CARD = "#18212a"
LINE = "#2b3a46"
PAPER = "#e9e2d0"
GOLD = "#d8b25f"
CINNABAR = "#a5402f"
JADE = "#5fae8e"
WHITE = "#ffffff"

DISC_RADIUS = 96  # of a round picture, on its canvas of -100..100


def mix(colour, other, share):
    """`colour` with `share` (0..1) of `other` stirred in."""
    pairs = zip(bytes.fromhex(colour[1:]), bytes.fromhex(other[1:]))
    return "#" + bytes(round(a + (b - a) * share) for a, b in pairs).hex()


def darker(colour, share=0.35):
    return mix(colour, INK, share)


def lighter(colour, share=0.35):
    return mix(colour, WHITE, share)


def polar(radius, degrees):
    """The point at an angle measured clockwise from straight up."""
    return radius * math.sin(math.radians(degrees)), -radius * math.cos(math.radians(degrees))


def element(tag, *children, **attributes):
    def written(value):
        return f"{round(value, 3):g}" if isinstance(value, float) else value

    head = "".join(f' {key.replace("_", "-")}="{written(value)}"' for key, value in attributes.items())
    return f"<{tag}{head}>{''.join(children)}</{tag}>" if children else f"<{tag}{head}/>"


def shape(path, fill, **style):
    return element("path", d=path, fill=fill, **style)


def line(path, colour, width=2, **style):
    return shape(path, "none", stroke=colour, stroke_width=width, stroke_linecap="round", **style)


def circle(x, y, radius, fill, **style):
    return element("circle", cx=x, cy=y, r=radius, fill=fill, **style)


def ring(radius, colour, width, **style):
    return circle(0, 0, radius, "none", stroke=colour, stroke_width=width, **style)


def ellipse(x, y, x_radius, y_radius, fill, **style):
    return element("ellipse", cx=x, cy=y, rx=x_radius, ry=y_radius, fill=fill, **style)


def rect(x, y, width, height, fill, **style):
    return element("rect", x=x, y=y, width=width, height=height, fill=fill, **style)


def place(*parts, x=0, y=0, scale=1, turn=0, **style):
    return element("g", *parts, transform=f"translate({x:.1f} {y:.1f}) rotate({turn:g}) scale({scale:g})", **style)


def flipped(*parts):
    return element("g", *parts, transform="scale(-1 1)")


def mirrored(*parts):
    """The parts and their reflection in the vertical axis."""
    return "".join(parts) + flipped(*parts)


def around(part, count, radius, start=0):
    """`count` copies of a part on a circle, each with its top pointing outwards."""
    angles = (start + 360 * index / count for index in range(count))
    return "".join(place(place(part, y=-radius), turn=angle) for angle in angles)


def _stops(stops):
    """A stop is a colour or (colour, opacity); they are spaced evenly."""
    for index, stop in enumerate(stops):
        colour, opacity = (stop, 1) if isinstance(stop, str) else stop
        yield element("stop", offset=index / (len(stops) - 1), stop_color=colour, stop_opacity=opacity)


def fade(name, *stops):
    """Defines the top-to-bottom gradient url(#name)."""
    return element("defs", element("linearGradient", *_stops(stops), id=name, x1=0, y1=0, x2=0, y2=1))


def glow(name, x, y, radius, colour, strength):
    stops = _stops([(colour, strength), (colour, strength * 0.35), (colour, 0)])
    gradient = element("radialGradient", *stops, id=name, cx=0.5, cy=0.5, r=0.5)
    return element("defs", gradient) + circle(x, y, radius, f"url(#{name})")


def canvas(width, height, *parts):
    return element(
        "svg",
        element("g", *parts, stroke_linejoin="round"),
        xmlns="http://www.w3.org/2000/svg",
        version="1.2",
        baseProfile="tiny",
        width=width,
        height=height,
        viewBox=f"0 0 {width} {height}",
    )


def square(*parts):
    """A picture whose coordinates run from -100 to 100."""
    return canvas(200, 200, place(*parts, x=100, y=100))


def medallion(ground, *parts, rim=GOLD):
    """A round picture. Nothing clips the parts, so they must stay inside the disc."""
    disc = fade("ground", ground, darker(ground, 0.6)) + circle(0, 0, DISC_RADIUS, "url(#ground)")
    return square(disc, *parts, ring(DISC_RADIUS, rim, 4))


def bust(fill):
    """Shoulders whose lower edge follows the medallion's rim."""
    return shape(f"M-66 70Q-56 54-16 44H16Q56 54 66 70A{DISC_RADIUS} {DISC_RADIUS} 0 0 1-66 70Z", fill)
