#!/usr/bin/env python3
"""Synthesises the front end's sounds into OUT/sounds and its menu music
into OUT/music, each as WAV and Ogg Vorbis.

usage: make_front_end_sounds.py OUT
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content.synth import (fade_edges, mix_into, noise, normalise, note_frequency as hz,  # noqa: E402
                           silence, tone, write)

WOOD = dict(modulation=1.6, ratio=1.41)       # hollow, knocking colour
BELL = dict(modulation=2.2, ratio=3.5)        # bright metallic colour
MARIMBA = dict(modulation=1.2, ratio=4.0)
PIANO = dict(modulation=0.9, ratio=1.0)
ROUND = ((1, 1.0), (2, 0.25), (3, 0.08))
SOFT = ((1, 1.0), (3, 0.11), (5, 0.04))       # close to a triangle wave

# Quiet effects are scaled below the shared peak so a hover never
# sounds louder than the click that follows it.
HOVER_LEVEL = 0.35
CLICK_LEVEL = 0.7


def mouse_click():
    sound = tone(1700, 0.06, attack=0.001, decay=0.05, **WOOD)
    mix_into(sound, noise(0.01, 0.008, seed=1, smoothing=0.3), 0, 0.3)
    return normalise(sound, CLICK_LEVEL)


def button_over():
    return normalise(tone(2600, 0.035, attack=0.002, decay=0.03, harmonics=ROUND), HOVER_LEVEL)


def dialog_popup():
    sound = tone(420, 0.16, attack=0.004, decay=0.16, sweep_to=880, harmonics=ROUND)
    sound += silence(0.12)
    mix_into(sound, tone(hz("E6"), 0.2, decay=0.2, **MARIMBA), 0.09, 0.35)
    return normalise(sound)


def dialog_close():
    sound = tone(760, 0.15, attack=0.004, decay=0.15, sweep_to=340, harmonics=ROUND)
    return normalise(sound)


def startup_jingle():
    """A rising arpeggio that lands on a bright chord."""
    step = 0.11
    sound = silence(2.0)
    for index, note in enumerate(("C5", "E5", "G5", "C6")):
        mix_into(sound, tone(hz(note), 0.5, decay=0.45, **MARIMBA), index * step)
    for note in ("C5", "E5", "G5", "C6", "E6"):
        mix_into(sound, tone(hz(note), 1.5, attack=0.01, decay=1.4, **PIANO), 4 * step, 0.45)
    mix_into(sound, tone(hz("G6"), 1.2, decay=1.1, **BELL), 4 * step, 0.2)
    return fade_edges(normalise(sound))


def register_pay(note):
    """A short coin ring, one pitch per letter typed."""
    sound = tone(hz(note), 0.28, attack=0.001, decay=0.25, **BELL)
    mix_into(sound, noise(0.02, 0.015, seed=2, smoothing=0.1), 0, 0.15)
    return fade_edges(normalise(sound, CLICK_LEVEL))


# The menu music: eight bars in C major, played as one seamless loop.
TEMPO = 112                      # beats per minute
BEAT = 60 / TEMPO
BARS = 8
PAD_RELEASE = 0.08           # seconds; the sustained chords end softly
CHORDS = (("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4"),
          ("C4", "E4", "G4"), ("A3", "C4", "E4"), ("D4", "F4", "A4"), ("C4", "E4", "G4"))
# The seventh bar turns from D minor to G halfway through.
LATE_CHORDS = {6: ("G3", "B3", "D4")}
BASS = ("C3", "A2", "F2", "G2", "C3", "A2", "D3", "C3")
LATE_BASS = {6: "G2"}
MELODY = (  # (beat, length in beats, note)
    (0, 1, "E5"), (1, .5, "G5"), (1.5, .5, "E5"), (2, 1, "C5"), (3, 1, "D5"),
    (4, 1, "E5"), (5, .5, "C5"), (5.5, .5, "A4"), (6, 2, "C5"),
    (8, 1, "A5"), (9, .5, "G5"), (9.5, .5, "F5"), (10, 1, "E5"), (11, 1, "F5"),
    (12, 1.5, "G5"), (13.5, .5, "D5"), (14, 1, "B4"), (15, 1, "D5"),
    (16, 1, "E5"), (17, .5, "G5"), (17.5, .5, "C6"), (18, 1, "B5"), (19, 1, "G5"),
    (20, 1, "A5"), (21, .5, "E5"), (21.5, .5, "C5"), (22, 2, "E5"),
    (24, 1, "F5"), (25, 1, "A5"), (26, 1, "G5"), (27, 1, "D5"),
    (28, 1.5, "C5"), (29.5, .5, "E5"), (30, 1, "G5"),
)


def menu_music():
    song = silence(BARS * 4 * BEAT)
    for bar in range(BARS):
        start = bar * 4 * BEAT
        for note in CHORDS[bar]:
            pad = tone(hz(note), 4 * BEAT, attack=0.35, decay=24 * BEAT, harmonics=SOFT)
            mix_into(song, fade_edges(pad, PAD_RELEASE), start, 0.12, wrap=True)
        for beat in range(4):
            chord = LATE_CHORDS.get(bar, CHORDS[bar]) if beat >= 2 else CHORDS[bar]
            root = LATE_BASS.get(bar, BASS[bar]) if beat >= 2 else BASS[bar]
            at = start + beat * BEAT
            if beat % 2 == 0:
                mix_into(song, tone(hz(root), BEAT * 1.2, attack=0.005, decay=BEAT * 1.1,
                                    harmonics=SOFT), at, 0.55, wrap=True)
                mix_into(song, tone(110, 0.12, attack=0.001, decay=0.1, sweep_to=45), at, 0.35,
                         wrap=True)
            else:
                for note in chord:
                    mix_into(song, tone(hz(note), BEAT * 0.7, attack=0.004, decay=BEAT * 0.6,
                                        **PIANO), at, 0.16, wrap=True)
            mix_into(song, noise(0.05, 0.04, seed=bar * 4 + beat, smoothing=0.0),
                     at + BEAT / 2, 0.06, wrap=True)
    for beat, length, note in MELODY:
        mix_into(song, tone(hz(note), length * BEAT + 0.3, attack=0.003,
                            decay=length * BEAT + 0.2, **MARIMBA), beat * BEAT, 0.42, wrap=True)
    return normalise(song)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    sounds = out / "sounds"
    write(mouse_click(), sounds, "mouse_click")
    write(button_over(), sounds, "button_over")
    write(dialog_popup(), sounds, "dialog_popup")
    write(dialog_close(), sounds, "dialog_close")
    write(startup_jingle(), sounds, "startup_jingle")
    for number, note in enumerate(("E6", "G6", "A6", "C7"), start=1):
        write(register_pay(note), sounds, f"register_pay_{number}")
    write(menu_music(), out / "music", "menu")


if __name__ == "__main__":
    main()
