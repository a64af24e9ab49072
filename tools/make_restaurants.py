#!/usr/bin/env python3
"""Makes every restaurant from its one floor plan: the picture the game
scene draws behind it (OUT/images/restaurant_<name>.png) and its level file
(OUT/data/<level folder>/<NAME>.xml), so that the walk graph the level
holds matches what the picture shows.

usage: make_restaurants.py OUT
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content.sketch import save  # noqa: E402
from restaurants import curve, draw, level, plans  # noqa: E402


def background_section(name):
    return "SECTION_RESTAURANT_" + name


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    for name, described in curve.LEVELS.items():
        plan = plans.floor_plan(described)
        save(draw.restaurant(plan), out / "images", draw.picture_name(name))
        folder = out / "data" / described.folder
        folder.mkdir(parents=True, exist_ok=True)
        (folder / (name + ".xml")).write_bytes(
            level.level_text(described, plan, background_section(name)))


if __name__ == "__main__":
    main()
