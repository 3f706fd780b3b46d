#!/usr/bin/env python3
"""Writes bell.wav: a short struck bell, synthesised from a few inharmonic
partials that die away at their own rates. Run: python3 make_bell.py [out]"""
import math
import struct
import sys
import wave

RATE = 22050
LENGTH = 1.4  # seconds
FUNDAMENTAL = 880.0
# (ratio to the fundamental, loudness, decay time in seconds): the ratios of a
# church-bell-like spectrum, the higher partials fading sooner.
PARTIALS = [
    (0.50, 0.35, 1.10),  # hum
    (1.00, 1.00, 0.90),  # prime
    (1.19, 0.45, 0.70),  # minor third
    (1.50, 0.30, 0.55),  # fifth
    (2.00, 0.40, 0.45),  # nominal
    (2.74, 0.18, 0.30),
    (3.76, 0.10, 0.20),
]


def sample(t):
    strike = min(1.0, t / 0.004)  # 4 ms attack, so the start does not click
    value = sum(loud * math.exp(-t / decay) * math.sin(2 * math.pi * FUNDAMENTAL * ratio * t)
                for ratio, loud, decay in PARTIALS)
    return strike * value


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "bell.wav"
    count = int(RATE * LENGTH)
    values = [sample(k / RATE) for k in range(count)]
    peak = max(abs(v) for v in values)
    fade = int(RATE * 0.05)  # the last 50 ms fade to silence
    frames = bytearray()
    for k, v in enumerate(values):
        tail = min(1.0, (count - 1 - k) / fade)
        frames += struct.pack("<h", int(round(v / peak * tail * 0.7 * 32767)))
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


if __name__ == "__main__":
    main()
