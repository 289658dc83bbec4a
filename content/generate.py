#!/usr/bin/env python3
"""Turns the editable sources in this folder into the assets that the game loads.

Every module of makers/ that defines make(assets) is run. The result depends on the sources alone.
"""
import argparse
import importlib
import pkgutil
import sys
from pathlib import Path

sys.dont_write_bytecode = True

import makers  # noqa: E402
from assets import Assets  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path, help="folder to fill")
    parser.add_argument("--only", nargs="+", metavar="MAKER", help="run just these makers")
    args = parser.parse_args()

    assets = Assets(args.output)
    for name in args.only or sorted(module.name for module in pkgutil.iter_modules(makers.__path__)):
        maker = importlib.import_module(f"makers.{name}")
        if hasattr(maker, "make"):
            maker.make(assets)


if __name__ == "__main__":
    main()
