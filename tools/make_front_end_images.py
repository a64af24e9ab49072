#!/usr/bin/env python3
"""Draws the pictures of the front end (loading screen, main menu, the
question and player dialogs, the full-screen buttons) into OUT/images.

usage: make_front_end_images.py OUT
"""

import sys
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content import palette as p, scenery, widgets  # noqa: E402
from content.sketch import Sketch, save, stack_frames  # noqa: E402

SCREEN = (800, 600)

# Dialog frames: border thickness, the repeating tile, the tomato band and its seam.
FRAME_CORNER = 28
FRAME_TILE = 16
FRAME_BAND = 9
FRAME_STITCH = 8
FRAME_PIECES = ("top_left", "top_center", "top_right", "left", None, "right",
                "bottom_left", "bottom_center", "bottom_right")

MENU_BUTTON = (300, 56)
MENU_SMALL_BUTTON = (146, 44)
DIALOG_BUTTON = (140, 44)
NAME_SLOT = (260, 40)
SLOT_MARK_MARGIN = 6
NAME_FIELD = (300, 44)
CARET = (2, 24)
CHECK_BOX = 30
TAB = (120, 34)
PROGRESS_FILL = (408, 24)
PROGRESS_MARGIN = 6
VOLUME_TRACK = (200, 14)
VOLUME_KNOB = (22, 30)
SCROLL_TRACK = (16, 240)
SCROLL_KNOB = (16, 40)
STEP_BUTTON = 24
FULLSCREEN_BUTTON = (28, 26)
# The full-screen handler stands 14 pixels right of the picture: the quit
# button keeps that much transparent room so its visible part ends at the edge.
FULLSCREEN_OVERHANG = 14
CENTERPIECE = (120, 64)
COFFEE_CUP = (56, 54)
COFFEE_CUP_FRAMES = 4
ICON = 64
LOGO = (440, 130)
MENU_BOARD = (352, 282)
NAME_PLATE = (300, 48)


def frame_pieces(out):
    pieces = widgets.dialog_frame(FRAME_CORNER, FRAME_TILE, FRAME_BAND, FRAME_STITCH)
    for name, piece in zip(FRAME_PIECES, pieces):
        if name:
            save(piece, out, f"dialog_{name}.png")
    # The border painter does not repeat the centre, so it must cover the largest dialog.
    save(Image.new("RGBA", SCREEN, p.CREAM + (255,)), out, "dialog_center.png")


def centerpiece(out):
    """The plaque that sits on the middle of a dialog's top border and carries the cup."""
    w, h = CENTERPIECE
    sketch = Sketch(w, h)
    band = widgets.OUTLINE + FRAME_BAND
    for inset, fill in ((0, p.INK), (widgets.OUTLINE, p.TOMATO), (band, p.INK),
                        (band + widgets.OUTLINE, p.CREAM)):
        sketch.pieslice((inset, inset, w - inset, 2 * h - inset), 180, 360, fill)
    save(sketch.picture(), out, "dialog_centerpiece.png")


def coffee_cup(out):
    w, h = COFFEE_CUP
    frames = []
    for frame in range(COFFEE_CUP_FRAMES):
        sketch = Sketch(w, h)
        scenery.cup(sketch, w / 2 - 4, h - 1, 30)
        scenery.steam(sketch, w / 2 - 4, h - 30, 28, frame / COFFEE_CUP_FRAMES)
        frames.append(sketch.picture())
    save(stack_frames(frames), out, "dialog_coffeecup.png")


def draw_minimise(sketch, box, ink):
    x0, y0, x1, y1 = box
    sketch.rect((x0 + 8, y1 - 9, x1 - 8, y1 - 5), ink)


def draw_restore(sketch, box, ink):
    x0, y0, x1, y1 = box
    sketch.rect((x0 + 11, y0 + 5, x1 - 6, y1 - 10), ink)
    sketch.rect((x0 + 13, y0 + 9, x1 - 8, y1 - 12), p.CREAM)
    sketch.rect((x0 + 6, y0 + 9, x1 - 11, y1 - 5), ink)
    sketch.rect((x0 + 8, y0 + 13, x1 - 13, y1 - 7), p.CREAM)


def draw_close(sketch, box, ink):
    x0, y0, x1, y1 = box
    sketch.line([(x0 + 9, y0 + 6), (x1 - 9, y1 - 6)], ink, 3)
    sketch.line([(x1 - 9, y0 + 6), (x0 + 9, y1 - 6)], ink, 3)


def draw_arrow(direction):
    def draw(sketch, box, ink):
        x0, y0, x1, y1 = box
        cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 4
        points = {"up": [(cx - r, cy + r / 2), (cx + r, cy + r / 2), (cx, cy - r / 2 - 2)],
                  "down": [(cx - r, cy - r / 2), (cx + r, cy - r / 2), (cx, cy + r / 2 + 2)]}
        sketch.polygon(points[direction], ink)
    return draw


def draw_sign(plus):
    def draw(sketch, box, ink):
        x0, y0, x1, y1 = box
        cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 4
        sketch.rect((cx - r, cy - 1.5, cx + r, cy + 1.5), ink)
        if plus:
            sketch.rect((cx - 1.5, cy - r, cx + 1.5, cy + r), ink)
    return draw


def buttons(out):
    save(widgets.button(*MENU_BUTTON, widgets.RED), out, "button_menu.png")
    save(widgets.button(*MENU_SMALL_BUTTON, widgets.YELLOW), out, "button_menu_small.png")
    save(widgets.button(*DIALOG_BUTTON, widgets.GREEN), out, "button_dialog_yes.png")
    save(widgets.button(*DIALOG_BUTTON, widgets.RED), out, "button_dialog_no.png")
    save(widgets.button(*DIALOG_BUTTON, widgets.YELLOW), out, "button_dialog.png")
    save(widgets.button(*NAME_SLOT, widgets.PAPER), out, "button_name_slot.png")
    fs_w, fs_h = FULLSCREEN_BUTTON
    save(widgets.icon_button(fs_w, fs_h, widgets.PAPER, draw_minimise), out, "fullscreen_minimize.png")
    save(widgets.icon_button(fs_w, fs_h, widgets.PAPER, draw_restore), out, "fullscreen_restore.png")
    save(widgets.icon_button(fs_w, fs_h, widgets.RED, draw_close, FULLSCREEN_OVERHANG), out,
         "fullscreen_quit.png")


def switches(out):
    save(widgets.check_box(CHECK_BOX), out, "switch_check.png")
    save(widgets.tab(*TAB), out, "switch_tab.png")


def sliders(out):
    save(widgets.groove(*VOLUME_TRACK), out, "slider_track.png")
    save(widgets.knob(*VOLUME_KNOB, widgets.RED), out, "slider_knob.png")
    save(widgets.icon_button(STEP_BUTTON, STEP_BUTTON, widgets.YELLOW, draw_sign(False)), out,
         "slider_minus.png")
    save(widgets.icon_button(STEP_BUTTON, STEP_BUTTON, widgets.YELLOW, draw_sign(True)), out,
         "slider_plus.png")
    save(widgets.groove(*SCROLL_TRACK), out, "scroll_track.png")
    save(widgets.knob(*SCROLL_KNOB, widgets.YELLOW), out, "scroll_knob.png")
    save(widgets.icon_button(STEP_BUTTON, STEP_BUTTON, widgets.YELLOW, draw_arrow("up")), out,
         "scroll_up.png")
    save(widgets.icon_button(STEP_BUTTON, STEP_BUTTON, widgets.YELLOW, draw_arrow("down")), out,
         "scroll_down.png")


def progress_bar(out):
    w, h = PROGRESS_FILL
    save(widgets.groove(w + 2 * PROGRESS_MARGIN, h + 2 * PROGRESS_MARGIN), out,
         "progressbar_back.png")
    save(widgets.progress_fill(w, h, stripe=12), out, "progressbar.png")


def name_entry(out):
    w, h = NAME_FIELD
    sketch = Sketch(w, h)
    sketch.rounded((0, 0, w, h), 10, fill=p.WHITE)
    sketch.rounded((4, 3, w - 4, 6), 1.5, fill=p.CREAM_SHADE)
    sketch.rounded((0, 0, w, h), 10, outline=p.INK, width=2)
    save(sketch.picture(), out, "input_name.png")
    save(Image.new("RGBA", CARET, p.INK + (255,)), out, "input_caret.png")
    sw, sh = NAME_SLOT
    m = SLOT_MARK_MARGIN
    mark = Sketch(sw + 2 * m, sh + 2 * m)
    mark.rounded((0, 0, sw + 2 * m, sh + 2 * m), sh / 3 + m, outline=p.MUSTARD, width=4)
    mark.rounded((0, 0, sw + 2 * m, sh + 2 * m), sh / 3 + m, outline=p.INK, width=1.2)
    save(mark.picture(), out, "name_slot_mark.png")


def logo(out):
    w, h = LOGO
    sketch = Sketch(w, h)
    sketch.text((w / 2 + 4, h / 2 + 24), "Culinaro", 76, p.SHADOW, p.SHADOW, 6)
    sketch.text((w / 2, h / 2 + 20), "Culinaro", 76, p.TOMATO, p.INK, 6)
    sketch.text((w / 2, h / 2 + 20), "Culinaro", 76, p.TOMATO, p.CREAM, 0)
    scenery.chef_hat(sketch, 70, 68, 50)
    save(sketch.picture(), out, "logo.png")


def icon(out):
    sketch = Sketch(ICON, ICON)
    sketch.ellipse((1, 1, ICON - 1, ICON - 1), fill=p.TOMATO, outline=p.INK, width=2.5)
    scenery.chef_hat(sketch, ICON / 2, ICON * 0.68, ICON * 0.56)
    save(sketch.picture(), out, "icon.png")


def menu_board(out):
    """The card behind the main menu's buttons."""
    w, h = MENU_BOARD
    sketch = Sketch(w, h)
    sketch.rounded((4, 4, w, h), 22, fill=p.SHADOW)
    sketch.rounded((0, 0, w - 4, h - 4), 22, fill=p.CREAM, outline=p.INK, width=2)
    sketch.rounded((8, 8, w - 12, h - 12), 16, outline=p.MUSTARD, width=2)
    save(sketch.picture(), out, "menu_board.png")
    w, h = NAME_PLATE
    plate = Sketch(w, h)
    plate.rounded((3, 3, w, h), h / 2, fill=p.SHADOW)
    plate.rounded((0, 0, w - 3, h - 3), h / 2, fill=p.CREAM, outline=p.INK, width=2)
    scenery.chef_hat(plate, 28, 30, 26)
    save(plate.picture(), out, "name_plate.png")


def backdrop():
    sketch = Sketch(*SCREEN)
    scenery.wall(sketch)
    scenery.window(sketch, (46, 150, 166, 360))
    scenery.window(sketch, (634, 150, 754, 360))
    scenery.awning(sketch)
    scenery.counter(sketch)
    return sketch


def backgrounds(out):
    menu = backdrop()
    scenery.cake(menu, 110, scenery.COUNTER_TOP)
    scenery.cookie_jar(menu, 694, scenery.COUNTER_TOP)
    scenery.cup(menu, 614, scenery.COUNTER_TOP, 44)
    save(menu.picture().convert("RGB"), out, "background_menu.png")
    loading = backdrop()
    scenery.pie(loading, 120, scenery.COUNTER_TOP)
    scenery.cup(loading, 226, scenery.COUNTER_TOP, 44)
    scenery.cake(loading, 680, scenery.COUNTER_TOP)
    save(loading.picture().convert("RGB"), out, "background_loading.png")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1]) / "images"
    for make in (frame_pieces, centerpiece, coffee_cup, buttons, switches, sliders,
                 progress_bar, name_entry, logo, icon, menu_board, backgrounds):
        make(out)


if __name__ == "__main__":
    main()
