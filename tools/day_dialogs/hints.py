"""The hints' arrow and the chime a hint opens with."""

from content import palette as p
from content.sketch import Sketch, save
from content.synth import fade_edges, mix_into, normalise, note_frequency as hz, silence, tone, write

# The arrow's tip is its bottom-left corner, where the game places it; it
# points down and left from the upper right.
ARROW_SIZE = 40
ARROW_OUTLINE = 2.5
# Shaft and head in picture pixels, along the diagonal from the tip.
HEAD_LENGTH = 20
HEAD_HALF_WIDTH = 11
SHAFT_HALF_WIDTH = 5

POPUP_SECONDS = 0.5
BELL = dict(modulation=2.0, ratio=3.5)
# A hint asks for attention more softly than the day's events.
POPUP_LEVEL = 0.6


def _along(distance, across):
    """The point `distance` along the diagonal from the tip (0, size) towards
    the upper right, `across` to its left side."""
    unit = 2 ** -0.5
    return (distance * unit - across * unit, ARROW_SIZE - distance * unit - across * unit)


def arrow():
    """A fat tomato arrow outlined in ink, pointing at its bottom-left corner."""
    sketch = Sketch(ARROW_SIZE, ARROW_SIZE)
    inset = ARROW_OUTLINE + 1
    length = ARROW_SIZE * 2 ** 0.5 - inset * 2
    outline = [
        _along(inset, 0),
        _along(inset + HEAD_LENGTH, HEAD_HALF_WIDTH),
        _along(inset + HEAD_LENGTH, SHAFT_HALF_WIDTH),
        _along(length, SHAFT_HALF_WIDTH),
        _along(length, -SHAFT_HALF_WIDTH),
        _along(inset + HEAD_LENGTH, -SHAFT_HALF_WIDTH),
        _along(inset + HEAD_LENGTH, -HEAD_HALF_WIDTH),
    ]
    sketch.polygon(outline, p.TOMATO)
    sketch.line(outline + outline[:1], p.INK, ARROW_OUTLINE)
    return sketch.picture()


def hint_popup():
    """A hint opening: two soft bell notes rising."""
    sound = silence(POPUP_SECONDS)
    mix_into(sound, tone(hz("E6"), 0.3, attack=0.002, decay=0.28, **BELL), 0, 0.6)
    mix_into(sound, tone(hz("A6"), 0.38, attack=0.002, decay=0.36, **BELL), 0.1, 0.6)
    return fade_edges(normalise(sound, POPUP_LEVEL))


def make(out):
    save(arrow(), out / "images", "hint_arrow.png")
    write(hint_popup(), out / "sounds", "hint_popup")
