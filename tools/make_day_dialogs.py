#!/usr/bin/env python3
"""Makes the pictures and sounds of the working day's dialogs: the hints,
the start and end of a day, the settings, the game menu, the pause and the
help pages. Each module of day_dialogs/ draws one family of dialogs through
its make(out), writing below OUT/images and OUT/sounds.

usage: make_day_dialogs.py OUT
"""

import importlib
import pkgutil
import sys
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))

import day_dialogs  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    (out / "images").mkdir(parents=True, exist_ok=True)
    (out / "sounds").mkdir(parents=True, exist_ok=True)
    for module in sorted(m.name for m in pkgutil.iter_modules(day_dialogs.__path__)):
        importlib.import_module(f"day_dialogs.{module}").make(out)


if __name__ == "__main__":
    main()
