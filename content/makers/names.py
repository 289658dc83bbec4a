"""Nicknames: the suggestions, and the words that none may hold."""
from assets import pack, read_text


def _words(name):
    return [word for line in read_text(name).splitlines() if not line.startswith("#") for word in line.split()]


def make(assets):
    banned = _words("texts/banned_words.txt")
    names = (family + given for family in _words("texts/family_names.txt") for given in _words("texts/given_names.txt"))
    assets.text("Config/Names", pack("^".join(name for name in names if not any(word in name for word in banned))))
    assets.text("Config/Names2", pack("+".join(banned)))
