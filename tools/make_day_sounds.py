#!/usr/bin/env python3
"""Synthesises the working day's sounds (the game's start, the store
opening and closing, the day won or lost, a new high score, pausing, a
restaurant lit on the map) into OUT/sounds and the game's music into
OUT/music, each as WAV and Ogg Vorbis.

usage: make_day_sounds.py OUT
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content.synth import (fade_edges, mix_into, noise, normalise, note_frequency as hz,  # noqa: E402
                           silence, tone, write)

BELL = dict(modulation=2.2, ratio=3.5)        # bright metallic colour
MARIMBA = dict(modulation=1.2, ratio=4.0)
PIANO = dict(modulation=0.9, ratio=1.0)
WOOD = dict(modulation=1.2, ratio=1.4)        # dull knock of a door or a shelf
BRASS = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.1))
SOFT = ((1, 1.0), (3, 0.11), (5, 0.04))       # close to a triangle wave
HOLLOW = ((1, 1.0), (3, 0.3), (5, 0.12))      # a soft square-ish buzz

START_GAME_SECONDS = 1.3
STORE_OPENS_SECONDS = 0.9
STORE_CLOSES_SECONDS = 1.0
LEVEL_WON_SECONDS = 1.8
LEVEL_FAILED_SECONDS = 1.5
NEW_HIGHSCORE_SECONDS = 1.3
PAUSE_SECONDS = 0.3
HIGHLIGHT_SECONDS = 0.5
# A pause and its end are quieter than the day's events.
PAUSE_LEVEL = 0.6


def start_game():
    """The curtain up on a game: a quick marimba run onto a bright chord."""
    sound = silence(START_GAME_SECONDS)
    step = 0.08
    for index, note in enumerate(("F5", "A5", "C6", "F6")):
        mix_into(sound, tone(hz(note), 0.35, attack=0.001, decay=0.3, **MARIMBA), index * step,
                 0.6)
    for note in ("F4", "A4", "C5", "F5"):
        mix_into(sound, tone(hz(note), 0.95, attack=0.01, decay=0.9, **PIANO), 4 * step, 0.35)
    mix_into(sound, tone(hz("C7"), 0.7, attack=0.001, decay=0.65, **BELL), 4 * step, 0.2)
    return fade_edges(normalise(sound))


def store_opens():
    """The sign turned to open: a knock of wood and the door bell rung
    twice, rising."""
    sound = silence(STORE_OPENS_SECONDS)
    mix_into(sound, tone(hz("G3"), 0.1, attack=0.001, decay=0.08, **WOOD), 0, 0.6)
    mix_into(sound, tone(hz("C6"), 0.45, attack=0.001, decay=0.4, **BELL), 0.1, 0.6)
    mix_into(sound, tone(hz("G6"), 0.6, attack=0.001, decay=0.55, **BELL), 0.28, 0.6)
    return fade_edges(normalise(sound, 0.75))


def store_closes():
    """The last guest gone: the door bell falling and the door shut."""
    sound = silence(STORE_CLOSES_SECONDS)
    mix_into(sound, tone(hz("G6"), 0.45, attack=0.001, decay=0.4, **BELL), 0, 0.55)
    mix_into(sound, tone(hz("C6"), 0.5, attack=0.001, decay=0.45, **BELL), 0.18, 0.55)
    mix_into(sound, noise(0.15, 0.12, seed=101, smoothing=0.85), 0.55, 0.8)
    mix_into(sound, tone(hz("D3"), 0.2, attack=0.002, decay=0.18, **WOOD), 0.55, 0.7)
    return fade_edges(normalise(sound, 0.75))


def level_won():
    """The day's goal met: brass climbing the chord, held under a bell."""
    sound = silence(LEVEL_WON_SECONDS)
    step = 0.12
    notes = ("C5", "E5", "G5", "C6")
    for index, note in enumerate(notes):
        last = index == len(notes) - 1
        length = LEVEL_WON_SECONDS - index * step if last else step * 1.5
        mix_into(sound, tone(hz(note), length, attack=0.01, decay=length, harmonics=BRASS),
                 index * step, 0.55)
    for note in ("E5", "G5"):
        mix_into(sound, tone(hz(note), 1.2, attack=0.02, decay=1.1, harmonics=BRASS),
                 3 * step, 0.3)
    mix_into(sound, tone(hz("C7"), 0.9, attack=0.002, decay=0.85, **BELL), 3 * step, 0.25)
    return fade_edges(normalise(sound))


def level_failed():
    """The day lost: a soft horn sliding down four steps, the last one
    drooping."""
    sound = silence(LEVEL_FAILED_SECONDS)
    step = 0.3
    for index, note in enumerate(("G4", "F#4", "F4")):
        mix_into(sound, tone(hz(note), step, attack=0.02, decay=step, harmonics=HOLLOW),
                 index * step, 0.6)
    mix_into(sound, tone(hz("E4"), LEVEL_FAILED_SECONDS - 3 * step, attack=0.02,
                         decay=LEVEL_FAILED_SECONDS - 3 * step, harmonics=HOLLOW,
                         sweep_to=hz("C#4")), 3 * step, 0.6)
    return fade_edges(normalise(sound, 0.75))


def new_highscore():
    """A place on the score list: bells sparkling up two octaves."""
    sound = silence(NEW_HIGHSCORE_SECONDS)
    notes = ("C6", "E6", "G6", "C7", "E7", "G7")
    for index, note in enumerate(notes):
        mix_into(sound, tone(hz(note), 0.5, attack=0.001, decay=0.45, **BELL), index * 0.07,
                 0.4)
    mix_into(sound, tone(hz("C6"), 0.9, attack=0.01, decay=0.85, **PIANO), 0.42, 0.4)
    mix_into(sound, tone(hz("C7"), 0.8, attack=0.001, decay=0.75, **BELL), 0.42, 0.3)
    return fade_edges(normalise(sound))


def pause_step(first, second):
    """Two marimba notes, falling to pause and rising to play again."""
    sound = silence(PAUSE_SECONDS)
    mix_into(sound, tone(hz(first), 0.15, attack=0.001, decay=0.12, **MARIMBA), 0, 0.6)
    mix_into(sound, tone(hz(second), 0.2, attack=0.001, decay=0.18, **MARIMBA), 0.09, 0.6)
    return fade_edges(normalise(sound, PAUSE_LEVEL))


def highlight_restaurant():
    """A restaurant lit on the map: a breath of air and a glint."""
    sound = silence(HIGHLIGHT_SECONDS)
    mix_into(sound, noise(0.35, 0.3, seed=111, smoothing=0.9), 0, 0.35)
    mix_into(sound, tone(hz("A6"), 0.4, attack=0.01, decay=0.38, **BELL), 0.04, 0.45)
    mix_into(sound, tone(hz("E7"), 0.3, attack=0.005, decay=0.28, **BELL), 0.12, 0.3)
    return fade_edges(normalise(sound, 0.7))


# The game's music: eight busy bars in F major, played as one seamless loop.
TEMPO = 128                      # beats per minute
BEAT = 60 / TEMPO
BARS = 8
PAD_RELEASE = 0.08           # seconds; the sustained chords end softly
CHORDS = (("F3", "A3", "C4"), ("D3", "F3", "A3"), ("Bb3", "D4", "F4"), ("C4", "E4", "G4"),
          ("F3", "A3", "C4"), ("G3", "Bb3", "D4"), ("C4", "E4", "G4"), ("F3", "A3", "C4"))
BASS = ("F2", "D2", "Bb2", "C3", "F2", "G2", "C3", "F2")
MELODY = (  # (beat, length in beats, note)
    (0, .5, "C5"), (.5, .5, "F5"), (1, .5, "A5"), (1.5, .5, "F5"), (2, 1, "G5"), (3, 1, "A5"),
    (4, .5, "A5"), (4.5, .5, "F5"), (5, 1, "D5"), (6, .5, "E5"), (6.5, .5, "F5"), (7, 1, "D5"),
    (8, 1, "D5"), (9, .5, "F5"), (9.5, .5, "Bb5"), (10, 1, "A5"), (11, 1, "F5"),
    (12, .5, "E5"), (12.5, .5, "G5"), (13, 1, "C6"), (14, 1, "Bb5"), (15, 1, "G5"),
    (16, .5, "C5"), (16.5, .5, "F5"), (17, .5, "A5"), (17.5, .5, "C6"), (18, 1, "A5"),
    (19, 1, "F5"), (20, 1, "G5"), (21, .5, "Bb5"), (21.5, .5, "A5"), (22, 2, "G5"),
    (24, 1, "E5"), (25, .5, "G5"), (25.5, .5, "C6"), (26, 1, "Bb5"), (27, 1, "G5"),
    (28, 1.5, "F5"), (29.5, .5, "C5"), (30, 2, "F5"),
)


def game_music():
    song = silence(BARS * 4 * BEAT)
    for bar in range(BARS):
        start = bar * 4 * BEAT
        for note in CHORDS[bar]:
            pad = tone(hz(note), 4 * BEAT, attack=0.25, decay=24 * BEAT, harmonics=SOFT)
            mix_into(song, fade_edges(pad, PAD_RELEASE), start, 0.1, wrap=True)
        for beat in range(4):
            at = start + beat * BEAT
            # A walking bass on the beat, the chord stabbed between.
            root = BASS[bar]
            mix_into(song, tone(hz(root) * (1.5 if beat == 2 else 1.0), BEAT * 0.9,
                                attack=0.004, decay=BEAT * 0.8, harmonics=SOFT), at, 0.5,
                     wrap=True)
            for note in CHORDS[bar]:
                mix_into(song, tone(hz(note), BEAT * 0.35, attack=0.003, decay=BEAT * 0.3,
                                    **PIANO), at + BEAT / 2, 0.13, wrap=True)
            if beat % 2 == 0:
                mix_into(song, tone(110, 0.1, attack=0.001, decay=0.09, sweep_to=45), at, 0.35,
                         wrap=True)
            else:
                mix_into(song, noise(0.08, 0.06, seed=200 + bar * 4 + beat, smoothing=0.3), at,
                         0.12, wrap=True)
            mix_into(song, noise(0.04, 0.03, seed=300 + bar * 4 + beat, smoothing=0.0),
                     at + BEAT / 2, 0.05, wrap=True)
    for beat, length, note in MELODY:
        mix_into(song, tone(hz(note), length * BEAT + 0.25, attack=0.003,
                            decay=length * BEAT + 0.15, **MARIMBA), beat * BEAT, 0.4, wrap=True)
    return normalise(song)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    sounds = out / "sounds"
    write(start_game(), sounds, "start_game")
    write(store_opens(), sounds, "store_opens")
    write(store_closes(), sounds, "store_closes")
    write(level_won(), sounds, "level_won")
    write(level_failed(), sounds, "level_failed")
    write(new_highscore(), sounds, "new_highscore")
    write(pause_step("C5", "G4"), sounds, "pause")
    write(pause_step("G4", "C5"), sounds, "unpause")
    write(highlight_restaurant(), sounds, "highlight_restaurant")
    write(game_music(), out / "music", "game")


if __name__ == "__main__":
    main()
