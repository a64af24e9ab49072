"""Widget pictures in the game's one style, at any size: buttons (four
frames: normal, over, pressed, disabled), switches (eight: the same four
unchecked, then checked), slider parts, progress bars and the nine pieces of
a dialog frame."""

from collections import namedtuple

from PIL import Image

from content import palette as p
from content.sketch import Sketch, stack_frames

Colourway = namedtuple("Colourway", "face light deep")
RED = Colourway(p.TOMATO, p.TOMATO_LIGHT, p.TOMATO_DEEP)
GREEN = Colourway(p.BASIL, p.BASIL_LIGHT, p.BASIL_DEEP)
YELLOW = Colourway(p.MUSTARD, p.MUSTARD_LIGHT, p.MUSTARD_DEEP)
PAPER = Colourway(p.CREAM, p.WHITE, p.CREAM_SHADE)
DISABLED = Colourway(p.STONE, p.STONE, p.STONE_DEEP)

NORMAL, OVER, PRESSED, DISABLED_STATE = range(4)
OUTLINE = 2        # ink outline of every widget
LIP = 4            # depth of a raised button's lower edge
HIGHLIGHT = 2      # light line along the top of a raised face


def _mix(a, b, share):
    return tuple(round(x + (y - x) * share) for x, y in zip(a, b))


def raised_plate(width, height, colours, state, radius):
    """A flat button face standing on a darker lip; pressed sinks the face
    onto the lip, over lights it and rings it in white."""
    sketch = Sketch(width, height)
    if state == DISABLED_STATE:
        colours = DISABLED
    sketch.rounded((0, 0, width, height), radius, fill=colours.deep)
    if state == PRESSED:
        sketch.rounded((0, LIP - 1, width, height), radius, fill=_mix(colours.face, colours.deep, 0.35))
    else:
        face = colours.light if state == OVER else colours.face
        sketch.rounded((0, 0, width, height - LIP), radius, fill=face)
        sketch.rounded((radius / 2 + OUTLINE, OUTLINE + 1, width - radius / 2 - OUTLINE,
                        OUTLINE + 1 + HIGHLIGHT), HIGHLIGHT / 2, fill=_mix(face, p.WHITE, 0.45))
        if state == OVER:
            sketch.rounded((OUTLINE + 1, OUTLINE + 1, width - OUTLINE - 1, height - LIP - 1),
                           radius - OUTLINE, outline=p.WHITE, width=1.5)
    edge = p.STONE_DEEP if state == DISABLED_STATE else p.INK
    sketch.rounded((0, 0, width, height), radius, outline=edge, width=OUTLINE)
    return sketch.picture()


def button(width, height, colours, radius=None):
    """Four frames of a raised button, each width x height."""
    radius = height / 3 if radius is None else radius
    return stack_frames([raised_plate(width, height, colours, state, radius)
                         for state in range(4)])


def icon_button(width, height, colours, draw_icon, margin_right=0):
    """A raised button carrying an icon; draw_icon(sketch, box, colour) paints it
    into the face box. A right margin leaves transparent room beside it."""
    frames = []
    for state in range(4):
        frame = Image.new("RGBA", (width + margin_right, height), (0, 0, 0, 0))
        frame.paste(raised_plate(width, height, colours, state, height / 4), (0, 0))
        icon = Sketch(width, height)
        drop = LIP - 1 if state == PRESSED else 0
        ink = p.STONE_DEEP if state == DISABLED_STATE else p.INK
        draw_icon(icon, (0, drop, width, height - LIP + drop), ink)
        frame.alpha_composite(icon.picture())
        frames.append(frame)
    return stack_frames(frames)


def check_box(size):
    """Eight frames of a check box: a paper box, ticked in basil when checked."""
    frames = []
    for checked in (False, True):
        for state in range(4):
            sketch = Sketch(size, size)
            fill = {NORMAL: p.CREAM, OVER: p.WHITE, PRESSED: p.CREAM_SHADE,
                    DISABLED_STATE: p.STONE}[state]
            edge = p.STONE_DEEP if state == DISABLED_STATE else p.INK
            sketch.rounded((0, 0, size, size), size / 5, fill=fill)
            if state == OVER:
                sketch.rounded((OUTLINE, OUTLINE, size - OUTLINE, size - OUTLINE), size / 6,
                               outline=p.MUSTARD, width=2.5)
            sketch.rounded((0, 0, size, size), size / 5, outline=edge, width=OUTLINE)
            if checked:
                tick = p.STONE_DEEP if state == DISABLED_STATE else p.BASIL_DEEP
                sketch.line([(size * 0.22, size * 0.52), (size * 0.42, size * 0.72),
                             (size * 0.80, size * 0.26)], tick, size * 0.14)
            frames.append(sketch.picture())
    return stack_frames(frames)


def tab(width, height):
    """Eight frames of a tab switch: paper while unchecked, mustard when checked."""
    frames = []
    for colours in (PAPER, YELLOW):
        for state in range(4):
            sketch = Sketch(width, height)
            fill = {NORMAL: colours.face, OVER: colours.light, PRESSED: colours.deep,
                    DISABLED_STATE: p.STONE}[state]
            edge = p.STONE_DEEP if state == DISABLED_STATE else p.INK
            radius = height / 3
            sketch.rounded((0, 0, width, height + radius), radius, fill=fill,
                           outline=edge, width=OUTLINE)
            frames.append(sketch.picture())
    return stack_frames(frames)


def groove(width, height):
    """The track of a slider or scroll bar, or the trough of a progress bar."""
    sketch = Sketch(width, height)
    radius = min(width, height) / 2
    sketch.rounded((0, 0, width, height), radius, fill=p.CREAM_SHADE)
    sketch.rounded((OUTLINE, OUTLINE, width - OUTLINE, OUTLINE + 3), 1.5,
                   fill=_mix(p.CREAM_SHADE, p.INK, 0.18))
    sketch.rounded((0, 0, width, height), radius, outline=p.INK, width=OUTLINE)
    return sketch.picture()


def knob(width, height, colours):
    """Four frames of a slider thumb: a round raised knob."""
    return button(width, height, colours, radius=min(width, height) / 2)


def progress_fill(width, height, stripe):
    """The full progress bar: basil with light diagonal stripes."""
    sketch = Sketch(width, height)
    radius = height / 2
    sketch.rounded((0, 0, width, height), radius, fill=p.BASIL)
    for x in range(-height, width + height, 2 * stripe):
        sketch.polygon([(x, height), (x + stripe, height), (x + stripe + height, 0),
                        (x + height, 0)], p.BASIL_LIGHT)
    mask = Sketch(width, height)
    mask.rounded((0, 0, width, height), radius, fill=p.WHITE)
    picture = sketch.picture()
    picture.putalpha(mask.picture().getchannel("A"))
    outline = Sketch(width, height)
    outline.rounded((0, 0, width, height), radius, outline=p.BASIL_DEEP, width=OUTLINE)
    picture.alpha_composite(outline.picture())
    return picture


def dialog_frame(corner, tile, band, stitch):
    """The nine pieces of a dialog frame, in the painter's order (top-left,
    top, top-right, left, centre, right, bottom-left, bottom, bottom-right),
    with the centre left out: centres are plain paper and sized per use.

    The frame is drawn once around a square of two corners and one tile and
    cut apart, so the pieces join without seams. corner is the border
    thickness; band the width of the tomato band inside the outline; stitch
    the spacing of the dotted seam on it, which must divide tile so that the
    edges repeat."""
    assert tile % stitch == 0
    size = 2 * corner + tile
    shadow = 3
    radius = corner - 4
    sketch = Sketch(size, size)
    sketch.rounded((shadow, shadow, size, size), radius, fill=p.SHADOW)
    outer = (0, 0, size - shadow, size - shadow)
    sketch.rounded(outer, radius, fill=p.TOMATO)
    inset = OUTLINE + band
    inner = (inset, inset, size - shadow - inset, size - shadow - inset)
    sketch.rounded(inner, radius - inset, fill=p.CREAM)
    sketch.rounded(inner, radius - inset, outline=p.INK, width=OUTLINE)
    sketch.rounded(outer, radius, outline=p.INK, width=OUTLINE)
    seam = OUTLINE + band / 2
    dot = 1.6
    for position in range(corner, corner + tile, stitch):
        for x, y in ((position + stitch / 2, seam), (position + stitch / 2, size - shadow - seam),
                     (seam, position + stitch / 2), (size - shadow - seam, position + stitch / 2)):
            sketch.ellipse((x - dot, y - dot, x + dot, y + dot), fill=p.CREAM)
    picture = sketch.picture()
    cuts = (0, corner, corner + tile, size)
    pieces = []
    for row in range(3):
        for column in range(3):
            box = (cuts[column], cuts[row], cuts[column + 1], cuts[row + 1])
            pieces.append(None if (row, column) == (1, 1) else picture.crop(box))
    return pieces
