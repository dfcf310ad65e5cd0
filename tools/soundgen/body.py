"""The sounds of a failing body: slow laboured breathing and a heartbeat, both looping."""
import math

from dsp import RATE, TAU, add_into, bandpass, lowpass, normalize_peak, silence, times, white


def breath(rng, seconds=4.0):
    """One breath in (1.4 s) and out (1.9 s), then a pause: airy noise swelling through a mouth-like band."""
    out = silence(seconds)
    for start, length, low, high, gain in ((0.1, 1.4, 700, 2600, 0.8), (1.7, 1.9, 400, 1600, 1.0)):
        n = int(length * RATE)
        air = bandpass(white(length, rng), low, high)
        shape = [math.sin(math.pi * i / n) ** 2 * (1 - 0.3 * i / n) for i in range(n)]
        add_into(out, times(air, shape), start, gain)
    return normalize_peak(out, -17)


def heartbeat(rng, seconds=1.0):
    """Lub-dub at sixty beats a minute: two low thumps, the second softer."""
    out = silence(seconds)
    for at, hz, gain in ((0.0, 52, 1.0), (0.28, 64, 0.65)):
        n = int(0.16 * RATE)
        thump = [math.sin(TAU * hz * i / RATE * (1 - 0.3 * i / n)) * math.exp(-i / (0.035 * RATE)) for i in range(n)]
        add_into(out, lowpass(thump, 200), at + 0.01, gain)
    return normalize_peak(out, -14)
