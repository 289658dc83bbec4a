"""Reading sources and writing assets: what every maker shares."""
import base64
import csv
import gzip
from decimal import Decimal
from pathlib import Path

CONTENT = Path(__file__).parent


def read_csv(name):
    """The rows of content/<name> as dictionaries. Lines that start with '#' are comments."""
    lines = (CONTENT / name).read_text(encoding="utf-8").splitlines()
    return list(csv.DictReader(line for line in lines if line.strip() and not line.startswith("#")))


def read_text(name):
    return (CONTENT / name).read_text(encoding="utf-8")


def significant(number, digits=4):
    """A whole number that keeps only its leading digits, so that a curve's values read as chosen ones."""
    return round(Decimal(f"{number:.{digits}g}"))


def pack(text):
    """The game's packed text: Base64 of a gzip member with no time stamp."""
    return base64.b64encode(gzip.compress(text.encode(), mtime=0)).decode()


def table(rows, row_separator="#", field_separator=","):
    """Joins rows of fields. Tables have no quoting, so a field that holds a separator is an error."""
    lines = []
    for row in rows:
        fields = [str(field) for field in row]
        for field in fields:
            if row_separator in field or field_separator in field:
                raise ValueError(f"the field {field!r} holds a separator of its table")
        lines.append(field_separator.join(fields))
    return row_separator.join(lines)


class Assets:
    """The output folder. An asset's name is the name that the game asks for."""

    def __init__(self, root):
        self._root = root

    def text(self, name, text):
        self._write(f"text/{name}.txt", text.encode())

    def picture(self, name, svg):
        self._write(f"pictures/{name}.svg", svg.encode())

    def music(self, name, wav):
        self._write(f"music/{name}.wav", wav)

    def _write(self, relative_path, data):
        path = self._root / relative_path
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)
