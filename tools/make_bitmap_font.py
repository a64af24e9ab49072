#!/usr/bin/python3
"""Makes a bitmap font from a TrueType font: a glyph image and the
description file that says where each character's glyph lies in it.

Usage:
    tools/make_bitmap_font.py TRUETYPE_FILE SIZE OUTPUT [--color RRGGBB]
        [--outline WIDTH --outline-color RRGGBB] [--ascii]

    TRUETYPE_FILE  e.g. /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                   (Debian's fonts-dejavu-core)
    SIZE           the em size in pixels
    OUTPUT         path and base name; writes OUTPUT.png and OUTPUT.xml
    --color        the glyphs' own colour, hexadecimal
    --outline      a ring of WIDTH pixels around every glyph, in
                   --outline-color; needs --color
    --ascii        only the bytes 0x21-0x7E

Needs Debian's python3-pil. The font holds every printable Windows-1252
character: the bytes 0x21-0x7E and the defined bytes 0x80-0xFF (the space
is the description's "spacewidth", not a glyph). The same font, size and
colour always give the same two files.

The image is 32-bit RGBA whose alpha is each pixel's glyph coverage. Without
--color the red, green and blue channels hold the coverage as well, so the
image also serves as a mask whose red channel is the coverage (a Font
resource with "mask" and "color", drawn in the text's colour). With --color
they hold that colour, for a font drawn as it is in the image (a Font
resource with "file" and the same "color"). An outline is drawn outside the
glyph's shape, blending into the colour at its inner edge; it widens each
glyph's rectangle and its advance by its width on each side and its cell
by its width above and below.

Each glyph's rectangle spans the full cell height, from the top of the
highest character to the bottom of the lowest, and only the glyph's inked
columns; "offsetx" places it from the pen and "width" is its advance.
"""

import argparse
import os

from PIL import Image, ImageDraw, ImageFont

IMAGE_WIDTH = 512
GLYPH_GAP = 1
ENCODING = "cp1252"
CHARACTERS = [
    byte
    for byte in list(range(0x21, 0x7F)) + list(range(0x80, 0x100))
    if byte not in (0x81, 0x8D, 0x8F, 0x90, 0x9D)  # undefined in Windows-1252
]
ASCII = list(range(0x21, 0x7F))
XML_ENTITIES = {"&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&apos;"}


def render(font, size, character, outline):
    """The coverage of the glyph with its outline and of the glyph alone, on
    canvases with room on every side, the pen at (size, 2 * size) on the
    baseline."""
    def canvas(stroke):
        drawn = Image.new("L", (4 * size, 4 * size), 0)
        ImageDraw.Draw(drawn).text((size, 2 * size), character, font=font, fill=255,
                                   anchor="ls", stroke_width=stroke, stroke_fill=255)
        return drawn
    shape = canvas(0)
    return (canvas(outline) if outline else shape), shape


def layout(font, size, characters, outline):
    ascent, descent = font.getmetrics()
    canvases = {byte: render(font, size, bytes([byte]).decode(ENCODING), outline)
                for byte in characters}
    inked = {byte: canvas.getbbox() for byte, (canvas, _) in canvases.items()}
    top = min([2 * size - ascent - outline] + [box[1] for box in inked.values() if box])
    bottom = max([2 * size + descent + outline] + [box[3] for box in inked.values() if box])
    height = bottom - top
    glyphs = []
    x = y = 0
    for byte in characters:
        box = inked[byte]
        left, right = (box[0], box[2]) if box else (size, size)
        width = right - left
        if x + width > IMAGE_WIDTH:
            x, y = 0, y + height + GLYPH_GAP
        advance = round(font.getlength(bytes([byte]).decode(ENCODING))) + 2 * outline
        crops = [canvas.crop((left, top, right, bottom)) for canvas in canvases[byte]]
        glyphs.append({"byte": byte, "x": x, "y": y, "w": width, "h": height,
                       "width": advance, "offsetx": left - size + outline, "crops": crops})
        x += width + GLYPH_GAP
    metrics = {
        "sidepad": 0,
        "toppad": 0,
        "bottompad": 0,
        "charspacing": 0,
        "spacewidth": round(font.getlength(" ")) + 2 * outline,
        "lineheight": ascent + descent + 2 * outline,
        "baseline": 2 * size - top,
    }
    return glyphs, metrics, y + height


def rgb(color):
    return (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF


def image(glyphs, image_height, color, outline_color):
    coverage = Image.new("L", (IMAGE_WIDTH, image_height), 0)
    shape = Image.new("L", coverage.size, 0)
    for glyph in glyphs:
        coverage.paste(glyph["crops"][0], (glyph["x"], glyph["y"]))
        shape.paste(glyph["crops"][1], (glyph["x"], glyph["y"]))
    if color is None:
        return Image.merge("RGBA", (coverage, coverage, coverage, coverage))
    picture = Image.new("RGB", coverage.size, rgb(color))
    if outline_color is not None:
        ring = Image.new("RGB", coverage.size, rgb(outline_color))
        picture = Image.composite(picture, ring, shape)
    picture.putalpha(coverage)
    return picture


def description(glyphs, metrics):
    """The description in the value tree's XML form, in Windows-1252 so
    that each glyph's name is the byte it stands for."""
    info = " ".join(f'{key}="{value}"' for key, value in metrics.items())
    lines = ['<?xml version="1.0" encoding="windows-1252"?>', "<font>",
             f'  <Node id="charsetinfo" {info}/>', '  <Vector id="charset">']
    for glyph in glyphs:
        name = bytes([glyph["byte"]]).decode(ENCODING)
        name = XML_ENTITIES.get(name, name)
        fields = " ".join(f'{key}="{glyph[key]}"' for key in ("x", "y", "w", "h", "width", "offsetx"))
        lines.append(f'    <Glyph id="{name}" {fields}/>')
    lines += ["  </Vector>", "</font>", ""]
    return "\n".join(lines).encode(ENCODING)


def hexadecimal(text):
    return int(text, 16)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("truetype_file")
    parser.add_argument("size", type=int)
    parser.add_argument("output")
    parser.add_argument("--color", type=hexadecimal)
    parser.add_argument("--outline", type=int, default=0)
    parser.add_argument("--outline-color", type=hexadecimal)
    parser.add_argument("--ascii", action="store_true")
    arguments = parser.parse_args()
    if arguments.size <= 0:
        parser.error("the size must be above 0")
    if arguments.outline < 0:
        parser.error("the outline must not be below 0")
    if arguments.outline and (arguments.color is None or arguments.outline_color is None):
        parser.error("an outline needs --color and --outline-color")
    font = ImageFont.truetype(arguments.truetype_file, arguments.size)
    characters = ASCII if arguments.ascii else CHARACTERS
    glyphs, metrics, image_height = layout(font, arguments.size, characters, arguments.outline)
    folder = os.path.dirname(arguments.output)
    if folder:
        os.makedirs(folder, exist_ok=True)
    outline_color = arguments.outline_color if arguments.outline else None
    image(glyphs, image_height, arguments.color, outline_color).save(
        arguments.output + ".png", optimize=False, compress_level=9)
    with open(arguments.output + ".xml", "wb") as out:
        out.write(description(glyphs, metrics))


if __name__ == "__main__":
    main()
