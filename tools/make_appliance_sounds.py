#!/usr/bin/env python3
"""Synthesises the appliances' sounds into OUT/sounds, each as WAV and Ogg
Vorbis: the stove's call for stirring and its boiling over, the oven's
burn and its ready alert, and the blender's start, loop and end.

usage: make_appliance_sounds.py OUT
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content.synth import (RATE, fade_edges, mix_into, noise, normalise,  # noqa: E402
                           note_frequency as hz, silence, tone, write)

BELL = dict(modulation=2.2, ratio=3.5)
HOLLOW = ((1, 1.0), (3, 0.3), (5, 0.12))

# The oven timer repeats its alert every second, so it is shorter than that.
OVEN_READY_ALERT_SECONDS = 0.5
# The blender's loop repeats for the three seconds of a blend.
BLENDER_LOOP_SECONDS = 0.6
BLENDER_HUM = 110.0      # the motor's pitch in Hz, whole cycles in the loop
BLENDER_SPIN = 10        # the blade's wobbles in one loop


def stir_soup_alert():
    """The soup wants stirring: bubbles plopping up, then two soft bell notes."""
    sound = silence(0.8)
    for index, note in enumerate(("C4", "E4", "G4")):
        mix_into(sound, tone(hz(note), 0.08, attack=0.002, decay=0.07,
                             sweep_to=hz(note) * 1.8), index * 0.09, 0.5)
    mix_into(sound, tone(hz("E6"), 0.4, attack=0.002, decay=0.35, **BELL), 0.3, 0.6)
    mix_into(sound, tone(hz("C6"), 0.4, attack=0.002, decay=0.35, **BELL), 0.42, 0.5)
    return fade_edges(normalise(sound))


def stove_dirty():
    """The pot boils over: a hiss of spitting soup and a low falling buzz."""
    sound = silence(0.9)
    mix_into(sound, noise(0.8, 0.6, seed=71, smoothing=0.3), 0, 0.6)
    mix_into(sound, tone(hz("A3"), 0.6, attack=0.01, decay=0.6, harmonics=HOLLOW,
                         sweep_to=hz("D3")), 0.1, 0.6)
    return fade_edges(normalise(sound))


def oven_burns():
    """The batch burns: a dark whoosh and two low falling horn notes."""
    sound = silence(1.0)
    mix_into(sound, noise(0.9, 0.8, seed=81, smoothing=0.9), 0, 0.8)
    for index, (start, end) in enumerate((("E3", "C3"), ("C3", "G2"))):
        mix_into(sound, tone(hz(start), 0.35, attack=0.01, decay=0.35, harmonics=HOLLOW,
                             sweep_to=hz(end)), 0.1 + index * 0.35, 0.6)
    return fade_edges(normalise(sound))


def oven_ready_alert():
    """The timer's ding-ding while the batch waits."""
    sound = silence(OVEN_READY_ALERT_SECONDS)
    for index in range(2):
        mix_into(sound, tone(hz("A6"), 0.25, attack=0.001, decay=0.2, **BELL), index * 0.16, 0.6)
    return fade_edges(normalise(sound, 0.7))


def blender_start():
    """The motor spinning up: a hum gliding up into the loop's pitch."""
    sound = silence(0.5)
    mix_into(sound, tone(BLENDER_HUM / 3, 0.5, attack=0.05, decay=2.0, harmonics=HOLLOW,
                         sweep_to=BLENDER_HUM), 0, 0.7)
    mix_into(sound, noise(0.5, 1.0, seed=91, smoothing=0.6), 0, 0.2)
    return fade_edges(normalise(sound))


def blender_loop():
    """The running motor, seamless: a steady hum of whole cycles under a
    wobbling whirr of noise, wrapped so the end runs into the start."""
    n = int(BLENDER_LOOP_SECONDS * RATE)
    cycles = round(BLENDER_HUM * BLENDER_LOOP_SECONDS)
    hum = [sum(level * math.sin(2 * math.pi * cycles * multiple * i / n)
               for multiple, level in HOLLOW) for i in range(n)]
    whirr = noise(BLENDER_LOOP_SECONDS, 1000.0, seed=92, smoothing=0.5)
    sound = [0.6 * h + 0.4 * w * (0.7 + 0.3 * math.sin(2 * math.pi * BLENDER_SPIN * i / n))
             for i, (h, w) in enumerate(zip(hum, whirr))]
    return normalise(sound, 0.6)


def blender_end():
    """The motor winding down and a click of the switch."""
    sound = silence(0.6)
    mix_into(sound, tone(BLENDER_HUM, 0.5, attack=0.002, decay=0.5, harmonics=HOLLOW,
                         sweep_to=BLENDER_HUM / 4), 0, 0.7)
    mix_into(sound, noise(0.03, 0.02, seed=93, smoothing=0.4), 0.5, 0.6)
    return fade_edges(normalise(sound))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sounds = Path(sys.argv[1]) / "sounds"
    write(stir_soup_alert(), sounds, "stir_soup_alert")
    write(stove_dirty(), sounds, "stove_dirty")
    write(oven_burns(), sounds, "oven_burns")
    write(oven_ready_alert(), sounds, "oven_ready_alert")
    write(blender_start(), sounds, "blender_start")
    write(blender_loop(), sounds, "blender_loop")
    write(blender_end(), sounds, "blender_end")


if __name__ == "__main__":
    main()
