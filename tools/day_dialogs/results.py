"""The start and end of a day: the start-of-day dialog's day markers and the
ring over the day being played, and the end-of-day count's two sounds (the
seamless ticking while the money counts up and the chime when it is in)."""

from content import palette
from content.sketch import Sketch, save
from content.synth import (fade_edges, mix_into, normalise, note_frequency as hz, silence,
                           tone, write)

MARKER_SIZE = 30
MARKER_DAYS = 10
MARKER_FONT_SIZE = 15
RING_SIZE = 40
RING_WIDTH = 4

BELL = dict(modulation=2.2, ratio=3.5)
WOOD = dict(modulation=1.2, ratio=1.4)

# The ticks of the count: whole ticks in the loop, so it repeats seamlessly.
COUNT_LOOP_SECONDS = 0.6
COUNT_TICKS = 6
COUNTED_SECONDS = 1.0


def day_marker(day):
    """A mustard coin with the day's number on it."""
    sketch = Sketch(MARKER_SIZE, MARKER_SIZE)
    sketch.ellipse((1, 2, MARKER_SIZE - 1, MARKER_SIZE), fill=palette.SHADOW)
    sketch.ellipse((1, 1, MARKER_SIZE - 1, MARKER_SIZE - 1), fill=palette.MUSTARD,
                   outline=palette.INK, width=1.5)
    sketch.text((MARKER_SIZE / 2, MARKER_SIZE / 2), str(day), MARKER_FONT_SIZE,
                palette.INK, None, 0)
    return sketch.picture()


def ring():
    """The tomato ring laid over the day being played."""
    sketch = Sketch(RING_SIZE, RING_SIZE)
    sketch.ellipse((1, 1, RING_SIZE - 1, RING_SIZE - 1), outline=palette.TOMATO_DEEP,
                   width=RING_WIDTH)
    sketch.ellipse((2, 2, RING_SIZE - 2, RING_SIZE - 2), outline=palette.TOMATO,
                   width=RING_WIDTH - 2)
    return sketch.picture()


def count_loop():
    """Coins ticking onto a pile, seamless: each tick's tail rings on into
    the loop's start."""
    sound = silence(COUNT_LOOP_SECONDS)
    step = COUNT_LOOP_SECONDS / COUNT_TICKS
    for index in range(COUNT_TICKS):
        note = "E6" if index % 2 == 0 else "B5"
        mix_into(sound, tone(hz(note), 0.12, attack=0.001, decay=0.1, **BELL), index * step,
                 0.5, wrap=True)
        mix_into(sound, tone(hz("C4"), 0.04, attack=0.001, decay=0.03, **WOOD), index * step,
                 0.3, wrap=True)
    return normalise(sound, 0.6)


def counted():
    """The count is in: a register's bright two-note chime."""
    sound = silence(COUNTED_SECONDS)
    mix_into(sound, tone(hz("C6"), 0.5, attack=0.001, decay=0.45, **BELL), 0, 0.6)
    mix_into(sound, tone(hz("G6"), 0.8, attack=0.001, decay=0.75, **BELL), 0.12, 0.6)
    return fade_edges(normalise(sound, 0.75))


def make(out):
    images = out / "images"
    for day in range(1, MARKER_DAYS + 1):
        save(day_marker(day), images, f"startday_number{day}.png")
    save(ring(), images, "startday_circle.png")
    sounds = out / "sounds"
    write(count_loop(), sounds, "end_level_money_count_loop")
    write(counted(), sounds, "end_level_money_counted")
