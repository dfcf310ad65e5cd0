#!/usr/bin/env python3
"""Measures sounds as a listener would judge them: peak and RMS level (dBFS),
length, and how the energy spreads over four bands (low < 250 Hz, low-mid to
2 kHz, presence to 6 kHz, air above), for sound files or a rendered WAV.

    tools/soundgen/measure.py FILE...
"""
import math
import struct
import subprocess
import sys


def samples(path):
    """Mono float samples at 48 kHz (stereo files are measured on their sum / 2)."""
    raw = subprocess.run(["sox", path, "-t", "f32", "-r", "48000", "-c", "1", "-"], check=True, capture_output=True).stdout
    return struct.unpack(f"<{len(raw) // 4}f", raw)


def one_pole(x, hz):
    a = 1 - math.exp(-2 * math.pi * hz / 48000)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def bands(x):
    """Share of energy (percent) below 250 Hz, 250-2000, 2000-6000 and above 6000 Hz."""
    l250, l2k, l6k = one_pole(x, 250), one_pole(x, 2000), one_pole(x, 6000)
    parts = [l250, [b - a for a, b in zip(l250, l2k)], [b - a for a, b in zip(l2k, l6k)], [v - a for v, a in zip(x, l6k)]]
    energy = [sum(v * v for v in p) for p in parts]
    total = sum(energy) or 1
    return [100 * e / total for e in energy]


def db(v):
    return 20 * math.log10(max(v, 1e-9))


def measure(path):
    x = samples(path)
    peak = max((abs(v) for v in x), default=0)
    rms = math.sqrt(sum(v * v for v in x) / max(1, len(x)))
    b = bands(x)
    return len(x) / 48000, db(peak), db(rms), b


def main():
    print(f"{'sound':42} {'s':>6} {'peak':>7} {'rms':>7}   <250  <2k  <6k  6k+")
    for path in sys.argv[1:]:
        seconds, peak, rms, b = measure(path)
        name = path.rsplit("/", 1)[-1]
        print(f"{name:42} {seconds:6.2f} {peak:7.1f} {rms:7.1f}   " + " ".join(f"{v:4.0f}" for v in b))


if __name__ == "__main__":
    main()
