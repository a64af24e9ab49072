"""Small additive and FM synthesis for the game's sounds and music, written
as 16-bit mono PCM WAV and as Ogg Vorbis.

Sounds are lists of float samples in -1..1 at RATE samples per second. Noise
comes from a seeded generator, so every run writes the same samples."""

import math
import random
import struct
import subprocess
import wave

RATE = 44100       # the mixing rate of the sound system
PEAK = 0.89          # loudest sample after normalising, below full scale
OGG_QUALITY = "4"    # oggenc's quality scale, -1..10
OGG_SERIAL = "1"     # fixed stream serial number, so the bytes repeat


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(n, attack, decay):
    """A percussive envelope: a linear rise over attack seconds, then an
    exponential fall that loses 60 dB over decay seconds."""
    rise = max(1, int(attack * RATE))
    fall = math.log(1000.0) / (decay * RATE)
    return [i / rise if i < rise else math.exp(-(i - rise) * fall) for i in range(n)]


def tone(frequency, seconds, attack=0.005, decay=None, harmonics=((1, 1.0),),
         sweep_to=None, modulation=0.0, ratio=1.0):
    """A note: harmonics are (multiple, level) pairs; sweep_to glides the pitch;
    modulation and ratio give it an FM bell or wood colour."""
    n = int(seconds * RATE)
    shape = envelope(n, attack, decay or seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        f = frequency if sweep_to is None else frequency * (sweep_to / frequency) ** t
        phase += 2 * math.pi * f / RATE
        fm = modulation * shape[i] * math.sin(phase * ratio)
        value = sum(level * math.sin(multiple * phase + fm) for multiple, level in harmonics)
        out.append(value * shape[i])
    return out


def noise(seconds, decay, seed, smoothing=0.0):
    """A burst of noise; smoothing 0..1 darkens it with a one-pole low-pass."""
    generator = random.Random(seed)
    n = int(seconds * RATE)
    shape = envelope(n, 0.001, decay)
    out, last = [], 0.0
    for i in range(n):
        last = last * smoothing + generator.uniform(-1, 1) * (1 - smoothing)
        out.append(last * shape[i])
    return out


def mix_into(target, sound, start_seconds, gain=1.0, wrap=False):
    """Adds sound into target from start; with wrap, what runs past the end
    continues at the start, so a loop's tails ring into its beginning."""
    start = int(start_seconds * RATE)
    for i, value in enumerate(sound):
        index = start + i
        if index >= len(target):
            if not wrap:
                break
            index %= len(target)
        target[index] += value * gain


def note_frequency(name):
    """A frequency from a note name such as C4, F#3 or Bb5 (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    rest = name[1:]
    if rest[0] in "#b":
        steps += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((steps + 12 * (int(rest) - 4)) / 12)


def normalise(samples, peak=PEAK):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def fade_edges(samples, seconds=0.003):
    """Short fades at both ends so no sound starts or stops with a click."""
    n = min(int(seconds * RATE), len(samples) // 2)
    for i in range(n):
        samples[i] *= i / n
        samples[-1 - i] *= i / n
    return samples


def write(samples, folder, stem):
    """Writes folder/stem.wav and folder/stem.ogg."""
    folder.mkdir(parents=True, exist_ok=True)
    wav = folder / f"{stem}.wav"
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, round(v * 32767))))
                      for v in samples)
    with wave.open(str(wav), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    subprocess.run(["oggenc", "--quiet", "--quality", OGG_QUALITY, "--serial", OGG_SERIAL,
                    "--discard-comments", "-o", str(folder / f"{stem}.ogg"), str(wav)],
                   check=True)
