"""Short musical stings: a warm welcome, a small find, and the end of the walk."""
import math

from dsp import RATE, add_into, lowpass, mix, normalize_peak, pluck, silence, times, tone


def _pad(seconds, hz, rng):
    """A soft bowed tone: a few detuned partials with a slow swell and release."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        shape = math.sin(math.pi * min(1.0, i / (0.35 * n))) if i < 0.35 * n else (1 - (i - 0.35 * n) / (0.65 * n)) ** 1.5
        v = sum(a * math.sin(2 * math.pi * hz * r * (1 + d) * t) for r, a, d in ((1, 1, 0), (1, 0.6, 0.003), (2, 0.25, -0.002), (3, 0.1, 0.001)))
        out.append(v * shape)
    return lowpass(out, 2400)


def welcome(rng):
    """Rising G major arpeggio on a nylon string over a soft pad."""
    out = silence(3.2)
    for k, hz in enumerate((196.0, 246.94, 293.66, 392.0, 493.88)):
        add_into(out, lowpass(pluck(2.6, hz, rng, 0.4), 3500), 0.18 * k, 0.55)
    add_into(out, _pad(3.0, 196.0, rng), 0.0, 0.12)
    return normalize_peak(out, -12)


def found(rng):
    """Two bright notes, a fifth apart, like a small discovery."""
    out = silence(1.6)
    add_into(out, tone(1.4, 659.25, ((1, 1), (2, 0.3), (3, 0.12)), decay=3.5), 0.0, 0.6)
    add_into(out, tone(1.3, 987.77, ((1, 1), (2, 0.3), (3, 0.12)), decay=3.5), 0.12, 0.5)
    return normalize_peak(out, -14)


def death(rng):
    """The walk ends: a slow low A minor chord on pads, one plucked note falling through it."""
    out = silence(5.5)
    for hz in (110.0, 130.81, 164.81, 220.0):
        add_into(out, _pad(5.0, hz, rng), 0.0, 0.25)
    add_into(out, lowpass(pluck(3.5, 329.63, rng, 0.3), 2500), 0.6, 0.5)
    add_into(out, lowpass(pluck(3.5, 246.94, rng, 0.3), 2500), 1.5, 0.45)
    return normalize_peak(out, -12)
