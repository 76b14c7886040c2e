#!/usr/bin/env python3
"""Synthesises the game's sound effects into content/Resources/Sounds as 16-bit mono WAV files.

Every sound is made here from sine tones, noise and envelopes (no recorded samples), with a fixed seed,
so running the script again writes the same files. Run: python3 scripts/make-sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Resources", "Sounds")


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def tone(freq, seconds, attack=0.005, decay=None, shape="sine", slide=0.0):
    """A tone with a fast attack and an exponential decay; slide bends the pitch by that factor."""
    n = int(RATE * seconds)
    decay = decay if decay is not None else seconds / 4
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + slide * t / seconds)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:  # soft square: a few odd harmonics
            v = math.sin(phase) + math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5
        env = min(1.0, t / attack) * math.exp(-t / decay)
        out.append(v * env)
    return out


def noise(seconds, decay, seed, lowpass=0.2):
    rnd = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(RATE * seconds)):
        last += lowpass * (rnd.uniform(-1, 1) - last)
        out.append(last * math.exp(-(i / RATE) / decay))
    return out


def mix(*parts):
    """Sums (offset seconds, samples, gain) parts."""
    length = max(int(RATE * off) + len(s) for off, s, _ in parts)
    out = [0.0] * length
    for off, s, gain in parts:
        start = int(RATE * off)
        for i, v in enumerate(s):
            out[start + i] += v * gain
    return out


def write(name, samples, peak=0.8):
    top = max(1e-9, max(abs(v) for v in samples))
    fade = int(RATE * 0.004)
    data = bytearray()
    for i, v in enumerate(samples):
        if i >= len(samples) - fade:
            v *= (len(samples) - i) / fade
        data += struct.pack("<h", int(max(-1.0, min(1.0, v / top * peak)) * 32767))
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(bytes(data))


def main():
    os.makedirs(OUT, exist_ok=True)
    # A band plucked off its nails: a short high pluck with a little snap.
    write("Tap", mix((0, tone(880, 0.09, decay=0.025, shape="triangle", slide=-0.2), 1.0),
                     (0, noise(0.03, 0.008, 1, 0.5), 0.4)), 0.6)
    # A covered band refuses: two low dull buzzes.
    write("Refusal", mix((0, tone(150, 0.09, decay=0.05, shape="square"), 1.0),
                         (0.11, tone(130, 0.1, decay=0.05, shape="square"), 1.0)), 0.55)
    # The copy lands on its holder nail: a soft wooden knock.
    write("Land", mix((0, tone(420, 0.08, decay=0.018, slide=-0.3), 1.0),
                      (0, noise(0.05, 0.01, 2, 0.15), 0.6)), 0.5)
    # Three of a colour: a rising three-note chime.
    write("Match", mix((0, tone(659, 0.25, decay=0.08), 1.0), (0.07, tone(784, 0.25, decay=0.08), 1.0),
                       (0.14, tone(988, 0.3, decay=0.1), 1.0)), 0.6)
    # The matched copies leave: an airy upward sweep.
    write("Clear", mix((0, noise(0.3, 0.1, 3, 0.35), 0.7), (0, tone(600, 0.3, decay=0.12, slide=1.0), 0.6)), 0.5)
    # Board cleared: a major arpeggio ending on a held chord.
    win = [(i * 0.11, tone(f, 0.5, decay=0.18, shape="triangle"), 1.0) for i, f in enumerate([523, 659, 784])]
    win += [(0.36, tone(f, 0.9, decay=0.35), 0.7) for f in (523, 659, 784, 1047)]
    write("Win", mix(*win), 0.7)
    # Rack full: a falling minor line.
    write("Lose", mix((0, tone(440, 0.3, decay=0.12, shape="triangle"), 1.0),
                      (0.2, tone(370, 0.3, decay=0.12, shape="triangle"), 1.0),
                      (0.4, tone(311, 0.6, decay=0.25, shape="triangle", slide=-0.05), 1.0)), 0.6)
    # A coin: two bright bell notes.
    write("Coin", mix((0, tone(1319, 0.12, decay=0.04), 1.0), (0.06, tone(1976, 0.3, decay=0.1), 1.0)), 0.5)


if __name__ == "__main__":
    main()
