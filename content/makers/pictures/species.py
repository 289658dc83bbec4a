"""The animals that pets and monsters are made of. A head is centred on the origin, about 84 wide."""
from dataclasses import dataclass

from .svg import GOLD, INK, PAPER, WHITE, circle, darker, ellipse, line, mirrored, mix, shape

BLUSH = "#e59a94"
BEAK = "#e8a23c"
ROUND_SKULL = "M-42 4Q-42-34 0-34Q42-34 42 4Q42 34 0 34Q-42 34-42 4Z"
TUFTED_SKULL = "M0-33Q36-33 39-2L50 10L40 13L44 21Q20 28 0 38Q-20 28-44 21L-40 13L-50 10L-39-2Q-36-33 0-33Z"
LONG_SKULL = "M0-34Q40-34 37 0Q35 16 24 26Q20 40 0 40Q-20 40-24 26Q-35 16-37 0Q-40-34 0-34Z"


@dataclass
class Anatomy:
    skull: str
    behind: str  # ears, horns and manes
    face: str  # markings and muzzle; the eyes are added over them
    tail: str  # placed relative to a seated body's centre


def pale(coat):
    return mix(coat, "#fff8e8", 0.7)


def _nose(y=12):
    return shape(f"M-4 {y}H4L0 {y + 4}Z", INK) + line(f"M-7 {y + 7}q4 3 7-3q3 6 7 3", INK, 1.4)


def _thin_tail(coat):
    return line("M24 18Q60 22 54-6Q50-22 62-26", coat, 9)


def _stub_tail(coat):
    return circle(35, 14, 10, pale(coat))


def _pointed_ears(coat, tip):
    return mirrored(shape(f"M10-30L38 {tip}Q46-30 37-10Z", coat), shape(f"M21-29L35 {tip + 12}Q39-30 35-20Z", BLUSH))


def _round_ears(coat, x, y):
    return mirrored(circle(x, y, 13, coat), circle(x, y, 7, pale(coat)))


def _side_ears(coat):
    return mirrored(shape("M30-18Q48-32 60-20Q50-4 32-8Z", coat), shape("M38-16Q47-24 53-19Q47-11 38-13Z", BLUSH))


def cat(coat):
    whiskers = mirrored(line("M28 14L50 10M28 19L49 22", PAPER, 1.2))
    return Anatomy(
        ROUND_SKULL, _pointed_ears(coat, -52), ellipse(0, 19, 16, 11, pale(coat)) + _nose() + whiskers, _thin_tail(coat)
    )


def fox(coat):
    cheeks = shape("M-44 20Q-24 2 0 16Q24 2 44 20Q20 28 0 38Q-20 28-44 20Z", pale(coat))
    brush = shape("M22 24Q76 24 66-38Q34-26 34 2Z", coat) + shape(
        "M66-38Q70-20 66-8L58-16L52-10L46-23Q54-33 66-38Z", pale(coat)
    )
    return Anatomy(TUFTED_SKULL, _pointed_ears(coat, -60), cheeks + _nose(17), brush)


def rabbit(coat):
    ears = mirrored(shape("M6-30Q2-66 24-70Q38-56 24-26Z", coat), shape("M13-34Q12-56 22-62Q28-52 20-33Z", BLUSH))
    return Anatomy(ROUND_SKULL, ears, ellipse(0, 19, 13, 10, pale(coat)) + _nose(), _stub_tail(coat))


def bear(coat):
    return Anatomy(
        ROUND_SKULL, _round_ears(coat, 30, -29), ellipse(0, 18, 17, 13, pale(coat)) + _nose(), _stub_tail(coat)
    )


def tiger(coat):
    stripe = darker(coat, 0.7)
    stripes = mirrored(shape("M39-8L28-3L40-1ZM42 7L29 10L40 13Z", stripe)) + line(
        "M-8-28H8M-6-22H6M-9-16H9M0-28V-16", stripe, 2.4
    )
    return Anatomy(
        TUFTED_SKULL,
        _round_ears(coat, 29, -29),
        stripes + mirrored(ellipse(8, 20, 12, 10, pale(coat))) + _nose(),
        _thin_tail(coat),
    )


def deer(coat):
    antlers = mirrored(line("M13-30Q16-50 32-62M17-44L8-58M24-54L40-50", PAPER, 4.5))
    spots = mirrored(circle(9, -22, 2.4, pale(coat)), circle(19, -19, 2, pale(coat)))
    return Anatomy(
        LONG_SKULL, antlers + _side_ears(coat), spots + ellipse(0, 26, 16, 12, pale(coat)) + _nose(20), _stub_tail(coat)
    )


def ox(coat):
    horns = mirrored(shape("M16-30Q42-32 42-60Q62-28 28-16Z", PAPER))
    muzzle = (
        ellipse(0, 26, 24, 15, pale(coat))
        + mirrored(ellipse(9, 24, 2.5, 3.5, INK))
        + circle(0, 35, 7, "none", stroke=GOLD, stroke_width=2.5)
    )
    return Anatomy(
        LONG_SKULL,
        _side_ears(coat) + horns,
        muzzle,
        line("M26 18Q52 18 52-6", coat, 4) + ellipse(52, -10, 6, 9, pale(coat)),
    )


def monkey(coat):
    mask = mirrored(circle(14, -2, 17, pale(coat))) + ellipse(0, 16, 23, 15, pale(coat))
    features = mirrored(circle(2.5, 13, 1.3, INK)) + line("M-9 20Q0 26 9 20", INK, 1.6)
    return Anatomy(
        ROUND_SKULL,
        _round_ears(coat, 44, 2) + shape("M-10-32Q-6-46 8-48Q3-42 12-32Z", coat),
        mask + features,
        line("M26 20Q64 22 62-6Q60-22 48-16Q42-8 52-5", coat, 6),
    )


def dragon(coat):
    mane = mirrored(
        shape("M28-26L56-28L44-14L60-6L44 2L54 18L28 18Z", pale(coat)), line("M14-30Q18-48 30-60M20-46L35-44", GOLD, 6)
    )
    snout = (
        ellipse(0, 24, 22, 14, pale(coat))
        + mirrored(circle(7, 19, 2, INK), line("M20 22Q42 18 44 32Q46 42 56 38", GOLD, 2))
        + line("M-12 27Q0 33 12 27", INK, 1.5)
    )
    return Anatomy(
        LONG_SKULL,
        mane,
        snout,
        shape("M54-10Q42-26 62-38Q60-26 70-22Q68-10 54-10Z", pale(coat)) + shape("M22 26Q66 28 60-14Q48 8 26 4Z", coat),
    )


def bird(coat):
    crest = mirrored(shape("M0-30Q8-54 26-52Q20-36 6-28Z", pale(coat))) + shape(
        "M-6-30Q-10-50 0-62Q10-50 6-30Z", "#cf5a44"
    )
    wings = mirrored(shape("M20-16Q50-14 68-36Q70-18 60-10L66-8Q60 4 50 4L54 9Q40 20 24 14Z", darker(coat, 0.15)))
    return Anatomy(
        ROUND_SKULL, crest, mirrored(circle(17, 1, 15, pale(coat))) + shape("M-8 12Q0 5 8 12L0 27Z", BEAK), wings
    )


def turtle(coat):
    shell = ellipse(0, 0, 50, 31, darker(coat), stroke=GOLD, stroke_width=2.5) + mirrored(
        line("M30-22L38-8L34 10L40 18M38-8L48-6", GOLD, 1.5)
    )
    plates = line("M-7-29H7L11-22L7-15H-7L-11-22Z", darker(coat, 0.25), 1.5)
    return Anatomy(
        ROUND_SKULL, "", plates + mirrored(circle(3, 12, 1.2, INK)) + line("M-14 19Q0 28 14 19", INK, 1.6), shell
    )


def snake(coat):
    hood = ellipse(0, 6, 54, 46, darker(coat, 0.3)) + mirrored(line("M44-8L50-10M45 6H52M42 20L48 23", GOLD, 2.5))
    mouth = (
        line("M0 28V40L-4 45M0 40L4 45", "#d9483a", 2)
        + line("M-14 23Q0 32 14 23", INK, 1.6)
        + mirrored(circle(4, 17, 1.3, INK))
    )
    return Anatomy(
        LONG_SKULL,
        hood,
        shape("M0-30L6-21L0-12L-6-21Z", pale(coat)) + mouth,
        line("M-42 22Q0 34 42 22Q62 14 56-10", coat, 12),
    )


SPECIES = {
    draw.__name__: draw for draw in (cat, fox, rabbit, bear, tiger, deer, ox, monkey, dragon, bird, turtle, snake)
}


def gentle_eyes():
    return (
        mirrored(ellipse(17, 1, 5.5, 7, INK), ellipse(28, 13, 5.5, 3.2, BLUSH, opacity=0.6))
        + circle(-15.5, -2, 2.2, WHITE)
        + circle(18.5, -2, 2.2, WHITE)
    )


def fierce_eyes(colour):
    return mirrored(
        shape("M7 4L30-8Q29 9 7 4Z", colour, stroke=INK, stroke_width=1.6),
        ellipse(19.5, 1.5, 1.5, 3.8, INK),
        shape("M4 2L8-5L34-15L30-8Z", INK),
    )


def head(anatomy, coat, eyes):
    return anatomy.behind + shape(anatomy.skull, coat, stroke=darker(coat, 0.4), stroke_width=1.2) + anatomy.face + eyes
