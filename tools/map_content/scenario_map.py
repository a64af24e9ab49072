"""The scenario map: a checked tablecloth with a mat under each photo
slot, each scenario's photo (its restaurant's floor plan, scaled down) in
colour (open) and in greys (locked) with its name on a caption band, all of one size with transparent round corners,
the glow that rings an open photo under the pointer, the lock, the page
buttons and the two page marks."""

from PIL import Image, ImageChops, ImageFilter

from content import palette as p, widgets
from content.sketch import Sketch, save
from map_content import photo_places, scenarios
from restaurants import curve, draw, plans

SCREEN = (800, 600)
PHOTO = (300, 200)
CORNER = 18
CAPTION = 34
CHECK = 40
MAT_MARGIN = 10
GLOW_BAND = 14
LOCK = (64, 76)
PAGE_BUTTON = 44
PAGE_MARK = (44, 16)
# The part of a restaurant's picture the photo shows: above the game's
# border, cut to the photo's shape.
PLAN_VIEW = (0, 30, 800, 563)


def _mix(a, b, share):
    return tuple(round(x + (y - x) * share) for x, y in zip(a, b))


def background(out):
    sketch = Sketch(*SCREEN, background=p.CREAM)
    check = _mix(p.TOMATO_LIGHT, p.CREAM, 0.55)
    for x in range(0, SCREEN[0], CHECK * 2):
        sketch.rect((x, 0, x + CHECK, SCREEN[1]), check + (110,))
    for y in range(0, SCREEN[1], CHECK * 2):
        sketch.rect((0, y, SCREEN[0], y + CHECK), check + (110,))
    for x, y in photo_places():
        box = (x - MAT_MARGIN, y - MAT_MARGIN, x + PHOTO[0] + MAT_MARGIN, y + PHOTO[1] + MAT_MARGIN)
        sketch.rounded((box[0] + 4, box[1] + 5, box[2] + 4, box[3] + 5), CORNER + 6, fill=p.SHADOW)
        sketch.rounded(box, CORNER + 6, fill=p.WOOD, outline=p.INK, width=2)
        sketch.rounded((box[0] + 4, box[1] + 4, box[2] - 4, box[3] - 4), CORNER + 3,
                       fill=p.WOOD_DEEP)
    save(sketch.picture().convert("RGB"), out / "images", "scenario_map_background.png")


def _rounded_mask():
    sketch = Sketch(*PHOTO)
    sketch.rounded((0, 0, *PHOTO), CORNER, fill=p.WHITE)
    return sketch.picture().getchannel("A")


def _greys(picture):
    grey = picture.convert("L")
    return Image.merge("RGBA", (grey, grey, grey, picture.getchannel("A")))


def _restaurant(name, size):
    picture = draw.furnished(plans.floor_plan(curve.LEVELS[name]))
    return picture.crop(PLAN_VIEW).resize(size, Image.LANCZOS).convert("RGBA")


def photo(out, name, display):
    sketch = Sketch(*PHOTO, background=p.WHITE)
    # The sketch draws oversampled.
    sketch.image.alpha_composite(_restaurant(name, sketch.image.size))
    sketch.rect((0, PHOTO[1] - CAPTION, PHOTO[0], PHOTO[1]), p.CREAM + (235,))
    sketch.rect((0, PHOTO[1] - CAPTION, PHOTO[0], PHOTO[1] - CAPTION + 2), p.INK)
    sketch.text((PHOTO[0] / 2, PHOTO[1] - CAPTION / 2), display, 18, p.INK, p.CREAM, 0)
    sketch.rounded((0, 0, *PHOTO), CORNER, outline=p.INK, width=3)
    colour = sketch.picture()
    colour.putalpha(ImageChops.multiply(colour.getchannel("A"), _rounded_mask()))
    save(colour, out / "images", f"scenario_{name.lower()}_color.png")
    save(_greys(colour), out / "images", f"scenario_{name.lower()}.png")


def glow(out, name):
    """A warm band along the photo's inner edge, clear in the middle and
    outside the round corners, so that it lies on the photo alone."""
    mask = _rounded_mask()
    inner = Image.new("L", PHOTO, 0)
    inner.paste(mask.resize((PHOTO[0] - 2 * GLOW_BAND, PHOTO[1] - 2 * GLOW_BAND)),
                (GLOW_BAND, GLOW_BAND))
    band = ImageChops.subtract(mask, inner.filter(ImageFilter.GaussianBlur(GLOW_BAND / 2)))
    band = ImageChops.multiply(band, mask)
    picture = Image.new("RGBA", PHOTO, p.MUSTARD_LIGHT + (0,))
    picture.putalpha(band)
    save(picture, out / "images", f"scenario_{name.lower()}_glow.png")


def lock(out):
    w, h = LOCK
    sketch = Sketch(w, h)
    sketch.rounded((14, 4, w - 14, 44), 18, outline=p.INK, width=9)
    sketch.rounded((16, 6, w - 16, 42), 16, outline=p.STONE, width=5)
    sketch.rounded((4, 32, w - 4, h - 2), 10, fill=p.MUSTARD, outline=p.INK, width=3)
    sketch.rounded((8, 36, w - 8, 42), 3, fill=p.MUSTARD_LIGHT)
    sketch.ellipse((w / 2 - 6, 46, w / 2 + 6, 58), fill=p.INK)
    sketch.rect((w / 2 - 2.5, 54, w / 2 + 2.5, 66), p.INK)
    save(sketch.picture(), out / "images", "scenario_lock.png")


def _arrow(left):
    def draw(sketch, box, ink):
        x0, y0, x1, y1 = box
        cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 4
        tip, back = (cx - r, cx + r / 2) if left else (cx + r, cx - r / 2)
        sketch.polygon([(tip, cy), (back, cy - r), (back, cy + r)], ink)
    return draw


def page_controls(out):
    for stem, left in (("previous", True), ("next", False)):
        save(widgets.icon_button(PAGE_BUTTON, PAGE_BUTTON, widgets.YELLOW, _arrow(left)),
             out / "images", f"scenario_page_{stem}.png")
    w, h = PAGE_MARK
    for page in (1, 2):
        sketch = Sketch(w, h)
        for index in range(2):
            cx = w / 4 + index * w / 2
            current = index + 1 == page
            sketch.ellipse((cx - 6, h / 2 - 6, cx + 6, h / 2 + 6),
                           fill=p.TOMATO if current else p.CREAM, outline=p.INK, width=2)
        save(sketch.picture(), out / "images", f"scenario_page_mark_{page}.png")


def make(out):
    background(out)
    for name, display, _ in scenarios():
        photo(out, name, display)
        glow(out, name)
    lock(out)
    page_controls(out)
