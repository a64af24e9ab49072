#!/usr/bin/env python3
"""Synthesises the restaurant's sound effects into OUT/sounds, each as WAV
and Ogg Vorbis.

usage: make_game_sounds.py OUT
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content.synth import (fade_edges, mix_into, noise, normalise, note_frequency as hz,  # noqa: E402
                           silence, tone, write)

BELL = dict(modulation=2.2, ratio=3.5)        # bright metallic colour
BRASS = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.1))

WOOD = dict(modulation=1.2, ratio=1.4)        # dull knock of a wooden shelf
HOLLOW = ((1, 1.0), (3, 0.3), (5, 0.12))      # a soft square-ish buzz

REGISTER_END_SECONDS = 0.4
GOAL_SCORE_SECONDS = 0.8
TRAY_THROW_SECONDS = 0.35
TRAY_READY_SECONDS = 0.3
TRAY_FULL_SECONDS = 0.4


def register_end():
    """The till closing on a payment: a drawer's clack, then two bright
    bell strikes a fifth apart that ring out."""
    sound = silence(REGISTER_END_SECONDS)
    mix_into(sound, noise(0.03, 0.02, seed=3, smoothing=0.5), 0, 0.5)
    mix_into(sound, tone(hz("E6"), 0.37, attack=0.001, decay=0.3, **BELL), 0.02, 0.8)
    mix_into(sound, tone(hz("B6"), 0.33, attack=0.001, decay=0.28, **BELL), 0.06, 0.7)
    return fade_edges(normalise(sound))


def goal_score():
    """The day's money goal reached: three rising brass notes, the last one
    held and topped by a bell."""
    sound = silence(GOAL_SCORE_SECONDS)
    step = 0.13
    for index, note in enumerate(("G5", "C6", "E6")):
        length = GOAL_SCORE_SECONDS - index * step if index == 2 else step * 1.4
        mix_into(sound, tone(hz(note), length, attack=0.01, decay=length, harmonics=BRASS),
                 index * step, 0.6)
    mix_into(sound, tone(hz("E7"), 0.5, attack=0.002, decay=0.45, **BELL), 2 * step, 0.25)
    return fade_edges(normalise(sound))


def tray_throw():
    """A product tossed onto the trays: a rising whistle over a breath of
    air."""
    sound = silence(TRAY_THROW_SECONDS)
    mix_into(sound, noise(TRAY_THROW_SECONDS, TRAY_THROW_SECONDS, seed=11, smoothing=0.85),
             0, 0.6)
    mix_into(sound, tone(hz("A5"), 0.3, attack=0.08, decay=0.3, sweep_to=hz("E6")), 0, 0.35)
    return fade_edges(normalise(sound, 0.6))


def tray_ready():
    """The product lands: a wooden knock on the shelf and a small bell."""
    sound = silence(TRAY_READY_SECONDS)
    mix_into(sound, tone(hz("G3"), 0.08, attack=0.001, decay=0.06, **WOOD), 0, 0.8)
    mix_into(sound, noise(0.02, 0.015, seed=5, smoothing=0.6), 0, 0.3)
    mix_into(sound, tone(hz("C7"), 0.26, attack=0.001, decay=0.22, **BELL), 0.03, 0.35)
    return fade_edges(normalise(sound, 0.7))


def tray_full():
    """No room on the trays: two low buzzes, the second a step lower."""
    sound = silence(TRAY_FULL_SECONDS)
    for index, note in enumerate(("D3", "A2")):
        mix_into(sound, tone(hz(note), 0.16, attack=0.005, decay=0.16, harmonics=HOLLOW),
                 index * 0.18, 0.7)
    return fade_edges(normalise(sound, 0.6))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sounds = Path(sys.argv[1]) / "sounds"
    write(register_end(), sounds, "register_end")
    write(goal_score(), sounds, "goal_score")
    write(tray_throw(), sounds, "tray_throw")
    write(tray_ready(), sounds, "tray_ready")
    write(tray_full(), sounds, "tray_full")


if __name__ == "__main__":
    main()
