#!/usr/bin/env python3
"""Makes the pictures and sounds of the two maps and their dialogs: the
career map's landscape, hills, city buttons and marks, the city popup's
strip pieces, the scenario map's photos, the award pictures and the
high-score banners, and the maps' sounds and music. Each module of
map_content/ makes one family through its make(out), writing below
OUT/images, OUT/sounds and OUT/music.

usage: make_map_content.py OUT
"""

import importlib
import pkgutil
import sys
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))

import map_content  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    for folder in ("images", "sounds", "music"):
        (out / folder).mkdir(parents=True, exist_ok=True)
    for module in sorted(m.name for m in pkgutil.iter_modules(map_content.__path__)):
        importlib.import_module(f"map_content.{module}").make(out)


if __name__ == "__main__":
    main()
