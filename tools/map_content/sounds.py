"""The maps' sounds and music: the ambience (wind in the grass and birds, a
seamless loop), the click on a restaurant, the popup's blip, the fanfares
of an award and of the career's end, the unlock chime, the rumble of the
rising hills (as long as their rise) and the map music, a seamless loop."""

import random

from content.synth import (RATE, fade_edges, mix_into, noise, normalise, note_frequency as hz,
                           silence, tone, write)

MARIMBA = dict(modulation=1.2, ratio=4.0)
BELL = dict(modulation=2.2, ratio=3.5)
PIANO = dict(modulation=0.9, ratio=1.0)
BRASS = dict(modulation=1.8, ratio=1.0)
SOFT = ((1, 1.0), (3, 0.11), (5, 0.04))
ROUND = ((1, 1.0), (2, 0.25), (3, 0.08))

AMBIENCE_SECONDS = 8.0
AMBIENCE_LEVEL = 0.5
WIND_GAIN = 6.0
POPUP_LEVEL = 0.4
CLICK_LEVEL = 0.75
HILLS_SECONDS = 3.0


def ambience():
    """Wind as slowly swelling dark noise and a few bird calls; whatever
    rings past the end continues at the start, so the loop has no seam."""
    n = int(AMBIENCE_SECONDS * RATE)
    overlap = RATE
    generator = random.Random(11)
    wind, last = [], 0.0
    for _ in range(n + overlap):
        last = last * 0.985 + generator.uniform(-1, 1) * 0.015
        wind.append(last)
    # The wind's first second fades in over the wind that follows its end,
    # so the end runs on into the start.
    for i in range(overlap):
        share = i / overlap
        wind[i] = wind[i] * share + wind[n + i] * (1 - share)
    loop = silence(AMBIENCE_SECONDS)
    mix_into(loop, wind[:n], 0, WIND_GAIN)
    for at, note, steps in ((0.6, "E6", 3), (2.9, "G6", 2), (4.4, "D6", 4), (6.8, "A6", 2)):
        for step in range(steps):
            chirp = tone(hz(note) * (1 + 0.08 * step), 0.09, attack=0.005, decay=0.08,
                         sweep_to=hz(note) * 1.35)
            mix_into(loop, chirp, at + step * 0.13, 0.12, wrap=True)
    return normalise(loop, AMBIENCE_LEVEL)


def click_restaurant():
    sound = tone(hz("C5"), 0.08, attack=0.001, decay=0.07, sweep_to=hz("C6"), harmonics=ROUND)
    sound += silence(0.3)
    mix_into(sound, tone(hz("G6"), 0.3, decay=0.28, **BELL), 0.05, 0.4)
    return fade_edges(normalise(sound, CLICK_LEVEL))


def career_popup():
    sound = tone(hz("A5"), 0.12, attack=0.004, decay=0.11, sweep_to=hz("E6"), **MARIMBA)
    return fade_edges(normalise(sound, POPUP_LEVEL))


def fanfare(notes, step, chord, length):
    sound = silence(length)
    for index, note in enumerate(notes):
        mix_into(sound, tone(hz(note), 0.5, attack=0.01, decay=0.45, **BRASS), index * step, 0.5)
    for note in chord:
        mix_into(sound, tone(hz(note), length - len(notes) * step, attack=0.02,
                             decay=length - len(notes) * step, **PIANO), len(notes) * step, 0.4)
    mix_into(sound, tone(hz(chord[-1]) * 2, 1.0, decay=0.9, **BELL), len(notes) * step, 0.2)
    return fade_edges(normalise(sound))


def unlock_restaurant():
    sound = noise(0.03, 0.02, seed=5, smoothing=0.2)
    sound += silence(0.9)
    mix_into(sound, tone(1900, 0.05, attack=0.001, decay=0.04), 0.0, 0.5)
    for index, note in enumerate(("E5", "A5", "C#6", "E6")):
        mix_into(sound, tone(hz(note), 0.45, decay=0.4, **MARIMBA), 0.1 + index * 0.09, 0.6)
    return fade_edges(normalise(sound))


def hills_rising():
    """A low rumble that swells and settles over the hills' rise, with a
    slowly climbing hum under it."""
    sound = noise(HILLS_SECONDS, HILLS_SECONDS * 3, seed=9, smoothing=0.97)
    n = len(sound)
    for i in range(n):
        t = i / n
        sound[i] *= 4 * t * (1 - t) * 6
    mix_into(sound, tone(hz("C2"), HILLS_SECONDS, attack=0.8, decay=HILLS_SECONDS * 2,
                         sweep_to=hz("G2"), harmonics=SOFT), 0, 0.5)
    mix_into(sound, tone(hz("G5"), 0.8, decay=0.7, **BELL), HILLS_SECONDS - 0.6, 0.25)
    return fade_edges(normalise(sound), 0.05)


# The map music: eight bars in F major at an easy walk, one seamless loop.
TEMPO = 96
BEAT = 60 / TEMPO
BARS = 8
CHORDS = (("F3", "A3", "C4"), ("D3", "F3", "A3"), ("Bb3", "D4", "F4"), ("C4", "E4", "G4"),
          ("F3", "A3", "C4"), ("A3", "C4", "E4"), ("Bb3", "D4", "F4"), ("C4", "E4", "G4"))
BASS = ("F2", "D2", "Bb2", "C3", "F2", "A2", "Bb2", "C3")
MELODY = (  # (beat, length in beats, note)
    (0, 1.5, "A4"), (1.5, .5, "C5"), (2, 2, "F5"), (4, 1, "E5"), (5, 1, "D5"), (6, 2, "A4"),
    (8, 1, "Bb4"), (9, 1, "D5"), (10, 2, "F5"), (12, 1.5, "G5"), (13.5, .5, "E5"), (14, 2, "C5"),
    (16, 1.5, "A4"), (17.5, .5, "C5"), (18, 1, "F5"), (19, 1, "A5"), (20, 2, "G5"), (22, 2, "E5"),
    (24, 1, "D5"), (25, 1, "F5"), (26, 2, "Bb5"), (28, 2, "G5"), (30, 2, "E5"),
)


def map_music():
    song = silence(BARS * 4 * BEAT)
    for bar in range(BARS):
        start = bar * 4 * BEAT
        for note in CHORDS[bar]:
            pad = tone(hz(note), 4 * BEAT, attack=0.4, decay=20 * BEAT, harmonics=SOFT)
            mix_into(song, fade_edges(pad, 0.08), start, 0.11, wrap=True)
        for beat in range(4):
            at = start + beat * BEAT
            if beat % 2 == 0:
                mix_into(song, tone(hz(BASS[bar]), BEAT * 1.6, attack=0.005, decay=BEAT * 1.4,
                                    harmonics=SOFT), at, 0.5, wrap=True)
            else:
                for note in CHORDS[bar]:
                    mix_into(song, tone(hz(note), BEAT * 0.6, attack=0.004, decay=BEAT * 0.5,
                                        **PIANO), at, 0.12, wrap=True)
    for beat, length, note in MELODY:
        mix_into(song, tone(hz(note), length * BEAT + 0.3, attack=0.003,
                            decay=length * BEAT + 0.2, **MARIMBA), beat * BEAT, 0.4, wrap=True)
    return normalise(song)


def make(out):
    sounds = out / "sounds"
    write(ambience(), sounds, "mapscreen_ambience_loop")
    write(click_restaurant(), sounds, "click_restaurant")
    write(career_popup(), sounds, "career_popup")
    write(fanfare(("C5", "E5", "G5"), 0.12, ("C5", "E5", "G5", "C6"), 1.6), sounds,
          "new_perfect_score")
    write(fanfare(("G4", "C5", "E5", "G5", "C6"), 0.14, ("C5", "E5", "G5", "C6", "E6"), 2.6),
          sounds, "all_restaurants")
    write(unlock_restaurant(), sounds, "unlock_restaurant")
    write(hills_rising(), sounds, "mapscreen_advances")
    write(map_music(), out / "music", "map")
