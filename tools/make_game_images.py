#!/usr/bin/env python3
"""Draws the pictures of the game's short effects (sparkles, treat hearts,
the register's coin, the star sparkle, a delighted customer's beating heart) and the counter's trays into
OUT/images and makes the money floater's font into OUT/fonts with the font
tool.

usage: make_game_images.py OUT
"""

import math
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content import palette as p  # noqa: E402
from content.sketch import Sketch, save, stack_frames  # noqa: E402

FONT_TOOL = Path(__file__).resolve().parent / "make_bitmap_font.py"
SANS_BOLD = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

SPARKLE = 24
SPARKLE_FRAMES = 14
HEART_SMALL = (18, 16)
HEART_BIG = (34, 30)
# The beating heart: frames whose right part holds the heart, beside a
# standing customer's head and above a seated one's; its size by frame.
BEATING_FRAME = (28, 16)
BEATING_HEART = (14, 13)
BEATING_CENTRE = (20, 8)
BEATING_SCALES = (1.0, 0.86, 0.72, 0.86, 1.0, 1.0)
COIN = 24
COIN_FRAMES = 18
STAR = 15
# The trays' pieces: end caps and one place each, a shelf whose top the
# product icons (40 x 40, centred 6 pixels above the picture's middle)
# stand on.
TRAY_END_WIDTH = 12
TRAY_PLACE_WIDTH = 44
TRAY_HEIGHT = 32

# The floater's letters are copied as they stand in the font's image, so the
# font carries its colours: mustard in an ink ring.
FLOATER_FONT = ("floater", SANS_BOLD, 24)
FLOATER_OUTLINE = 2


def hexadecimal(colour):
    return "".join(f"{channel:02X}" for channel in colour)


def twinkle_points(cx, cy, reach, waist):
    """A four-pointed star: long points up, down, left and right, pinched
    between them to waist."""
    points = []
    for step in range(8):
        angle = step * math.pi / 4 - math.pi / 2
        r = reach if step % 2 == 0 else waist
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return points


def star_points(cx, cy, outer, inner, tips=5):
    points = []
    for step in range(2 * tips):
        angle = step * math.pi / tips - math.pi / 2
        r = outer if step % 2 == 0 else inner
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return points


def outlined_polygon(sketch, points, fill, outline, width):
    sketch.polygon(points, fill)
    sketch.line(points + points[:2], outline, width)


def sparkle(out):
    """A butter twinkle that grows from a dot to full size and back."""
    frames = []
    centre = SPARKLE / 2
    for frame in range(SPARKLE_FRAMES):
        growth = math.sin(math.pi * (frame + 0.5) / SPARKLE_FRAMES)
        reach = 1.5 + (centre - 1.5) * growth
        sketch = Sketch(SPARKLE, SPARKLE)
        glow = reach * 0.55
        sketch.ellipse((centre - glow, centre - glow, centre + glow, centre + glow),
                       fill=p.BUTTER + (90,))
        # A mustard rim keeps the twinkle visible on the cream and butter walls.
        sketch.polygon(twinkle_points(centre, centre, reach, reach * 0.3), p.MUSTARD)
        sketch.polygon(twinkle_points(centre, centre, reach * 0.82, reach * 0.2), p.BUTTER)
        core = max(1.0, reach * 0.22)
        sketch.ellipse((centre - core, centre - core, centre + core, centre + core), fill=p.WHITE)
        frames.append(sketch.picture())
    save(stack_frames(frames), out, "effect_sparkle.png")


def heart_points(width, height, margin):
    """A heart filling width x height less the margin, point down."""
    points = []
    for step in range(96):
        t = 2 * math.pi * step / 96
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        # The curve spans x -16..16 and y -17..12 (up positive).
        points.append((margin + (x + 16) / 32 * (width - 2 * margin),
                       margin + (12 - y) / 29 * (height - 2 * margin)))
    return points


def heart(out, size, name):
    width, height = size
    outline = 1.5 if width < 24 else 2
    sketch = Sketch(width, height)
    outlined_polygon(sketch, heart_points(width, height, outline / 2 + 0.25), p.TOMATO,
                     p.INK, outline)
    # The cream highlight on the left lobe.
    hx, hy = width * 0.3, height * 0.3
    rw, rh = width * 0.09, height * 0.1
    sketch.ellipse((hx - rw, hy - rh, hx + rw, hy + rh), fill=p.CREAM)
    save(sketch.picture(), out, name)


def beating_heart(out):
    """A heart that shrinks and swells back once per loop, then rests."""
    frames = []
    for scale in BEATING_SCALES:
        sketch = Sketch(*BEATING_FRAME)
        width, height = BEATING_HEART[0] * scale, BEATING_HEART[1] * scale
        left, top = BEATING_CENTRE[0] - width / 2, BEATING_CENTRE[1] - height / 2
        points = [(left + x, top + y) for x, y in heart_points(width, height, 0.9)]
        outlined_polygon(sketch, points, p.TOMATO, p.INK, 1.5)
        hx, hy = left + width * 0.3, top + height * 0.3
        rw, rh = width * 0.09, height * 0.1
        sketch.ellipse((hx - rw, hy - rh, hx + rw, hy + rh), fill=p.CREAM)
        frames.append(sketch.picture())
    save(stack_frames(frames), out, "beating_heart.png")


def coin(out):
    """A mustard coin turning once about its vertical axis, lit by one glint."""
    frames = []
    centre = COIN / 2
    radius = centre - 1
    rim = 2.5
    for frame in range(COIN_FRAMES):
        turn = math.cos(2 * math.pi * frame / COIN_FRAMES)
        half_width = max(abs(turn) * radius, 1.6)
        sketch = Sketch(COIN, COIN)
        box = (centre - half_width, centre - radius, centre + half_width, centre + radius)
        sketch.ellipse(box, fill=p.MUSTARD_DEEP, outline=p.INK, width=1.5)
        face_width = half_width - rim
        if face_width > 1:
            sketch.ellipse((centre - face_width, centre - radius + rim, centre + face_width,
                            centre + radius - rim), fill=p.MUSTARD)
            mark_width, mark_height = face_width * 0.62, (radius - rim) * 0.62
            sketch.ellipse((centre - mark_width, centre - mark_height, centre + mark_width,
                            centre + mark_height), outline=p.MUSTARD_DEEP, width=1.2)
            # The glint rides on the face towards the viewer's left.
            gx = centre - face_width * 0.4
            gy = centre - radius * 0.42
            glint = 1.6 + 0.6 * abs(turn)
            sketch.ellipse((gx - glint * 0.7, gy - glint, gx + glint * 0.7, gy + glint),
                           fill=p.WHITE)
        frames.append(sketch.picture())
    save(stack_frames(frames), out, "coin_rotate.png")


def star(out):
    sketch = Sketch(STAR, STAR)
    centre = STAR / 2
    outlined_polygon(sketch, star_points(centre, centre + 0.5, centre - 0.8, centre * 0.45),
                     p.BUTTER, p.MUSTARD_DEEP, 1)
    core = STAR * 0.14
    sketch.ellipse((centre - core, centre + 0.5 - core, centre + core, centre + 0.5 + core),
                   fill=p.WHITE)
    save(sketch.picture(), out, "starstar.png")


def mix(colour, base, share):
    """colour laid over base at share (0..1), as one opaque colour: the
    drawing writes a colour's alpha into the picture instead of blending."""
    return tuple(round(c * share + b * (1 - share)) for c, b in zip(colour, base))


def tray_shelf():
    """Two end caps around one place, drawn as one shelf so the pieces cut
    from it join without seams: a wooden top seen from a little above, its
    front edge, and a soft mat on which each place's product stands."""
    end, place, height = TRAY_END_WIDTH, TRAY_PLACE_WIDTH, TRAY_HEIGHT
    width = 2 * end + place
    sketch = Sketch(width, height)
    top, front, bottom = 11, 23, 29.5
    sketch.rounded((0.5, top + 1.5, width - 0.5, height), 4, fill=p.SHADOW)
    sketch.rounded((0.75, top, width - 0.75, bottom), 4, fill=p.WOOD_DEEP, outline=p.INK,
                   width=1.5)
    sketch.rounded((2, top + 1.25, width - 2, front), 3, fill=p.WOOD)
    # Grain along the boards, running on through every place.
    for y in (top + 4.5, top + 8.5):
        sketch.line([(4, y), (width - 4, y)], mix(p.WOOD_DEEP, p.WOOD, 0.45), 0.8)
    sketch.line([(2, front + 0.5), (width - 2, front + 0.5)], mix(p.INK, p.WOOD_DEEP, 0.6), 1)
    # The front edge catches the light along its top.
    sketch.line([(3, front + 2), (width - 3, front + 2)], mix(p.WOOD, p.WOOD_DEEP, 0.5), 1)
    mat_x, mat_y = width / 2, top + 6.5
    sketch.ellipse((mat_x - 17, mat_y - 4.5, mat_x + 17, mat_y + 4.5),
                   fill=mix(p.CREAM_SHADE, p.WOOD, 0.45), outline=mix(p.WOOD_DEEP, p.WOOD, 0.6),
                   width=0.8)
    return sketch.picture()


def trays(out):
    shelf = tray_shelf()
    end, place, height = TRAY_END_WIDTH, TRAY_PLACE_WIDTH, TRAY_HEIGHT
    save(shelf.crop((0, 0, end, height)), out, "tray_left.png")
    save(shelf.crop((end, 0, end + place, height)), out, "tray_center.png")
    save(shelf.crop((end + place, 0, 2 * end + place, height)), out, "tray_right.png")


def floater_font(out):
    name, truetype, size = FLOATER_FONT
    subprocess.run([sys.executable, str(FONT_TOOL), str(truetype), str(size), str(out / name),
                    "--color", hexadecimal(p.MUSTARD), "--outline", str(FLOATER_OUTLINE),
                    "--outline-color", hexadecimal(p.INK), "--ascii"], check=True)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = Path(sys.argv[1]) / "images"
    sparkle(images)
    heart(images, HEART_SMALL, "treat_heart_small.png")
    heart(images, HEART_BIG, "treat_heart_big.png")
    beating_heart(images)
    coin(images)
    star(images)
    trays(images)
    floater_font(Path(sys.argv[1]) / "fonts")


if __name__ == "__main__":
    main()
