"""Where the game finds its backend, and what it offers for contacting an operator."""
from assets import pack, table

DEFAULT_BACKEND = "http://127.0.0.1:8470/"


def _channel(name):
    # Entry 0 names the active entry. The group and contact buttons are off, so there is no number or link.
    return table([[1], [name, "", 0, 0, "", "", ""]])


def make(assets):
    assets.text("T2", _channel("碧落星澜"))
    assets.text("T14", _channel("碧落星澜iOS"))
    assets.text("T12", "^".join([pack(DEFAULT_BACKEND)] * 2))  # the second serves the iOS edition
