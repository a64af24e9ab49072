#!/usr/bin/env python3
"""Makes the front end's bitmap fonts into OUT/fonts with the font tool.

usage: make_front_end_fonts.py OUT

Every font is a mask, drawn in the colour its label or button asks for, so
one size serves light text on buttons and dark text on paper alike.
"""

import subprocess
import sys
from pathlib import Path

TOOL = Path(__file__).resolve().parent / "make_bitmap_font.py"
DEJAVU = Path("/usr/share/fonts/truetype/dejavu")
SANS = DEJAVU / "DejaVuSans.ttf"
SANS_BOLD = DEJAVU / "DejaVuSans-Bold.ttf"

# (output name, TrueType file, em size in pixels)
FONTS = (
    ("loading", SANS_BOLD, 26),       # the loading screen's two lines
    ("tooltip", SANS, 13),            # tool tips: small, on a pale box
    ("title", SANS_BOLD, 22),         # dialog titles and the player's name
    ("text", SANS, 16),               # questions, name slots, the name field
    ("button", SANS_BOLD, 20),        # the main menu's large buttons
    ("button_small", SANS_BOLD, 16),  # dialog and small menu buttons
)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1]) / "fonts"
    for name, truetype, size in FONTS:
        subprocess.run([sys.executable, str(TOOL), str(truetype), str(size), str(out / name)],
                       check=True)


if __name__ == "__main__":
    main()
