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
CUSTOMER_ENTERS_SECONDS = 0.7
FINISHED_EATING_SECONDS = 0.5
FINISHED_EATING_ALT_SECONDS = 0.55
OUT_ANGRY_SECONDS = 0.6
WANTS_TO_PAY_SECONDS = 0.45
ORDERS_SECONDS = 0.4
GIVE_TREAT_SECONDS = 0.6
EATING_LOOP_SECONDS = 2.0
# The eating loops: (seed, bites as (start seconds, chew count), clinks as
# (start seconds, note)), so each table sounds a little different.
EATING_LOOPS = (
    (81, ((0.1, 3), (1.1, 2)), ((0.85, "E6"), (1.75, "B6"))),
    (82, ((0.3, 2), (0.95, 3)), ((0.05, "G6"), (1.6, "D7"))),
    (83, ((0.0, 4), (1.3, 2)), ((1.05, "C7"),)),
)
CHEW_STEP = 0.16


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


def clean_table_loop():
    """A cloth wiping a table: three soft swishes of shaped noise."""
    sound = silence(0.9)
    for index in range(3):
        mix_into(sound, noise(0.22, 0.2, seed=11 + index, smoothing=0.7), index * 0.28, 0.7)
    return fade_edges(normalise(sound))


def stir_soup_loop():
    """A spoon stirring a pot, seamless: slow swirls of dark noise and a
    faint knock of the spoon, wrapped so the end runs into the start."""
    length = 1.2
    sound = silence(length)
    for index in range(2):
        mix_into(sound, noise(0.5, 0.45, seed=21 + index, smoothing=0.85),
                 index * length / 2 + 0.3, 0.8, wrap=True)
        mix_into(sound, tone(hz("G3"), 0.08, attack=0.001, decay=0.07, modulation=1.4,
                             ratio=2.7), index * length / 2, 0.25, wrap=True)
    return normalise(sound)


def stove():
    """A ladle into the soup pot: a wooden knock and a splash."""
    sound = silence(0.45)
    mix_into(sound, tone(hz("D4"), 0.12, attack=0.001, decay=0.1, modulation=1.6, ratio=2.4),
             0, 0.6)
    mix_into(sound, noise(0.35, 0.3, seed=31, smoothing=0.6), 0.05, 0.6)
    return fade_edges(normalise(sound))


def oven_on():
    """The oven door closing and its gas catching: a thud and a low whoosh."""
    sound = silence(0.7)
    mix_into(sound, noise(0.08, 0.06, seed=41, smoothing=0.8), 0, 0.9)
    mix_into(sound, tone(hz("A2"), 0.12, attack=0.002, decay=0.1), 0, 0.5)
    mix_into(sound, noise(0.5, 0.45, seed=42, smoothing=0.92), 0.18, 0.7)
    return fade_edges(normalise(sound))


def pour(seed, pitch):
    """A drink poured into a cup: bubbling noise gliding up in pitch."""
    sound = silence(0.8)
    mix_into(sound, noise(0.7, 0.6, seed=seed, smoothing=0.5), 0.05, 0.5)
    mix_into(sound, tone(hz(pitch), 0.7, attack=0.05, decay=0.7, sweep_to=hz(pitch) * 1.5),
             0.05, 0.3)
    return fade_edges(normalise(sound))


def counter():
    """A knife chopping on the counter: three quick wooden taps."""
    sound = silence(0.5)
    for index in range(3):
        mix_into(sound, tone(hz("E5"), 0.06, attack=0.001, decay=0.05, modulation=1.8,
                             ratio=2.1), index * 0.14, 0.7)
    return fade_edges(normalise(sound))


def cookie():
    """A cookie taken from the jar: the lid's ceramic clink."""
    sound = silence(0.35)
    mix_into(sound, tone(hz("A6"), 0.3, attack=0.001, decay=0.25, **BELL), 0, 0.6)
    mix_into(sound, tone(hz("E7"), 0.2, attack=0.001, decay=0.15, **BELL), 0.06, 0.3)
    return fade_edges(normalise(sound))


def cookie_jar_filled():
    """Cookies poured into the jar: a run of clinks, rising."""
    sound = silence(0.7)
    for index, note in enumerate(("C6", "E6", "G6", "C7")):
        mix_into(sound, tone(hz(note), 0.25, attack=0.001, decay=0.2, **BELL), index * 0.1,
                 0.5)
    return fade_edges(normalise(sound))


def serve(notes):
    """A plate set down: a soft knock and two light bell notes."""
    sound = silence(0.5)
    mix_into(sound, noise(0.05, 0.04, seed=51, smoothing=0.7), 0, 0.5)
    for index, note in enumerate(notes):
        mix_into(sound, tone(hz(note), 0.35, attack=0.002, decay=0.3, **BELL),
                 0.04 + index * 0.08, 0.5)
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


def customer_enters():
    """The shop door's bell as a customer comes in: a high strike and a
    lower one that rings out."""
    sound = silence(CUSTOMER_ENTERS_SECONDS)
    mix_into(sound, tone(hz("E6"), 0.4, attack=0.001, decay=0.35, **BELL), 0, 0.7)
    mix_into(sound, tone(hz("C6"), 0.5, attack=0.001, decay=0.48, **BELL), 0.18, 0.6)
    return fade_edges(normalise(sound, 0.7))


def finished_eating():
    """A contented hum after the meal: a soft "mm" and a rising "hm"."""
    sound = silence(FINISHED_EATING_SECONDS)
    mix_into(sound, tone(hz("A3"), 0.2, attack=0.03, decay=0.2, harmonics=HOLLOW), 0, 0.6)
    mix_into(sound, tone(hz("C#4"), 0.26, attack=0.03, decay=0.26, harmonics=HOLLOW,
                         sweep_to=hz("E4")), 0.22, 0.6)
    return fade_edges(normalise(sound, 0.6))


def finished_eating_alt():
    """A satisfied sigh: a breath of air over a hum gliding down."""
    sound = silence(FINISHED_EATING_ALT_SECONDS)
    mix_into(sound, noise(0.5, 0.45, seed=71, smoothing=0.9), 0, 0.5)
    mix_into(sound, tone(hz("B3"), 0.5, attack=0.05, decay=0.5, harmonics=HOLLOW,
                         sweep_to=hz("F#3")), 0.02, 0.45)
    return fade_edges(normalise(sound, 0.6))


def customer_out_angry():
    """A customer storming out: a grumbled "hmph" falling in pitch, and
    the door slammed behind it."""
    sound = silence(OUT_ANGRY_SECONDS)
    mix_into(sound, tone(hz("D3"), 0.32, attack=0.02, decay=0.32, harmonics=HOLLOW,
                         sweep_to=hz("A2")), 0, 0.7)
    mix_into(sound, noise(0.1, 0.08, seed=91, smoothing=0.6), 0, 0.25)
    mix_into(sound, noise(0.2, 0.15, seed=92, smoothing=0.85), 0.36, 0.9)
    mix_into(sound, tone(hz("G2"), 0.18, attack=0.002, decay=0.15, **WOOD), 0.36, 0.6)
    return fade_edges(normalise(sound, 0.7))


def customer_wants_to_pay():
    """A customer ready to pay: a polite "ahem" and the counter bell."""
    sound = silence(WANTS_TO_PAY_SECONDS)
    mix_into(sound, tone(hz("F3"), 0.1, attack=0.01, decay=0.1, harmonics=HOLLOW), 0, 0.4)
    mix_into(sound, tone(hz("A3"), 0.1, attack=0.01, decay=0.1, harmonics=HOLLOW), 0.1, 0.4)
    mix_into(sound, tone(hz("A6"), 0.25, attack=0.001, decay=0.22, **BELL), 0.2, 0.6)
    return fade_edges(normalise(sound, 0.65))


def customer_orders():
    """A customer telling its order: two quick chatty syllables, rising."""
    sound = silence(ORDERS_SECONDS)
    for index, (note, to) in enumerate((("E4", "G4"), ("A4", "D5"))):
        mix_into(sound, tone(hz(note), 0.15, attack=0.01, decay=0.15, harmonics=HOLLOW,
                             sweep_to=hz(to)), index * 0.18, 0.55)
    return fade_edges(normalise(sound, 0.6))


def give_treat():
    """A treat handed over: a sparkling arpeggio running up and a glint."""
    sound = silence(GIVE_TREAT_SECONDS)
    for index, note in enumerate(("G5", "B5", "D6", "G6")):
        mix_into(sound, tone(hz(note), 0.3, attack=0.001, decay=0.25, **BELL), index * 0.07,
                 0.45)
    mix_into(sound, tone(hz("D7"), 0.3, attack=0.001, decay=0.28, **BELL), 0.28, 0.3)
    return fade_edges(normalise(sound, 0.65))


def eating_loop(seed, bites, clinks):
    """A meal at the table, seamless: bites of soft crunchy chewing and the
    odd clink of cutlery, wrapped so the end runs into the start."""
    sound = silence(EATING_LOOP_SECONDS)
    for start, chews in bites:
        for chew in range(chews):
            mix_into(sound, noise(0.1, 0.08, seed=seed * 10 + chew, smoothing=0.75),
                     start + chew * CHEW_STEP, 0.6, wrap=True)
    for start, note in clinks:
        mix_into(sound, tone(hz(note), 0.2, attack=0.001, decay=0.18, **BELL), start, 0.25,
                 wrap=True)
    return normalise(sound, 0.5)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sounds = Path(sys.argv[1]) / "sounds"
    write(register_end(), sounds, "register_end")
    write(goal_score(), sounds, "goal_score")
    write(clean_table_loop(), sounds, "clean_table_loop")
    write(stir_soup_loop(), sounds, "stir_soup_loop")
    write(stove(), sounds, "stove")
    write(oven_on(), sounds, "oven_on")
    write(pour(61, "C4"), sounds, "coffee")
    write(pour(62, "E4"), sounds, "tea")
    write(counter(), sounds, "counter")
    write(cookie(), sounds, "cookie")
    write(cookie_jar_filled(), sounds, "cookie_jar_filled")
    write(serve(("G5", "D6")), sounds, "table_serve")
    write(serve(("C6", "G6")), sounds, "counter_serve")
    write(tray_throw(), sounds, "tray_throw")
    write(tray_ready(), sounds, "tray_ready")
    write(tray_full(), sounds, "tray_full")
    write(customer_enters(), sounds, "customer_enters")
    write(finished_eating(), sounds, "customer_finished_eating")
    write(finished_eating_alt(), sounds, "customer_finished_eating_alt")
    write(customer_out_angry(), sounds, "customer_out_angry")
    write(customer_wants_to_pay(), sounds, "customer_wants_to_pay")
    write(customer_orders(), sounds, "customer_orders")
    write(give_treat(), sounds, "give_treat")
    for index, loop in enumerate(EATING_LOOPS):
        write(eating_loop(*loop), sounds, f"customer_eating_loop_{index}")


if __name__ == "__main__":
    main()
