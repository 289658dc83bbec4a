"""The texts of the outer city."""
from assets import read_text


def make(assets):
    assets.text("T01", read_text("texts/city_gate.txt").strip())
