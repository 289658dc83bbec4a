"""Every picture of the game, composed as SVG. docs/pictures.md lists them."""
from . import avatars, beasts, emblems, frames, pieces, scenery


def make(assets):
    for topic in (avatars, frames, beasts, emblems, pieces, scenery):
        for name, svg in topic.pictures():
            assets.picture(name, svg)
