"""Looping beds of the countryside: wind in the grass, birds, insects and a
village heard from afar. Each is stereo and folds its end over its start."""
import math

from dsp import (RATE, TAU, add_into, bandpass, envelope, loop_crossfade, lowpass, normalize_rms, resonator,
                 silence, times, tone, white)


def wind(rng, seconds=32):
    """Two gusting noise bands per side: a low rush and a soft whistle in the grass."""
    sides = []
    for side in range(2):
        n = white(seconds + 4, rng)
        low = lowpass(lowpass(n, 380), 380)
        high = bandpass(white(seconds + 4, rng), 900, 2600, order=1)
        out = []
        phase = rng.uniform(0, TAU)
        for i in range(len(low)):
            t = i / RATE
            gust = 0.55 + 0.3 * math.sin(TAU * t / 9.0 + phase) + 0.15 * math.sin(TAU * t / 3.7 + 2 * phase)
            out.append(low[i] * gust + 0.12 * high[i] * gust * gust)
        sides.append(normalize_rms(loop_crossfade(out, 4), -31))
    return sides


def chirp(rng, hz, seconds):
    """One bird note: a sine gliding up or down with a quick swell."""
    n = int(seconds * RATE)
    glide = rng.uniform(-0.35, 0.35)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        f = hz * (1 + glide * t + 0.05 * math.sin(TAU * 28 * i / RATE))
        phase += TAU * f / RATE
        out.append(math.sin(phase) * math.sin(math.pi * t) ** 1.5)
    return out


def birds(rng, seconds=30):
    """Phrases of two kinds of small birds at different distances, each sitting somewhere left or right."""
    left, right = silence(seconds + 3), silence(seconds + 3)
    t = 0.8
    while t < seconds:
        place = rng.uniform(-0.9, 0.9)
        distance = rng.uniform(0.25, 1.0)
        base = rng.choice([2800, 3400, 4100])
        at = t
        for _ in range(rng.randint(3, 7)):
            length = rng.uniform(0.05, 0.14)
            note = chirp(rng, base * rng.uniform(0.9, 1.2), length)
            g = 0.5 * distance
            add_into(left, note, at, g * math.cos((place + 1) * math.pi / 4))
            add_into(right, note, at, g * math.sin((place + 1) * math.pi / 4))
            at += length + rng.uniform(0.03, 0.12)
        t = at + rng.uniform(1.2, 4.0)
    return [normalize_rms(loop_crossfade(lowpass(c, 7000), 3), -40) for c in (left, right)]


def insects(rng, seconds=24):
    """Crickets: trills of a 4.6 kHz chirp pulsed at about thirty a second, two of them apart."""
    sides = [silence(seconds + 2), silence(seconds + 2)]
    for k, hz in enumerate((4600, 4300)):
        t = rng.uniform(0, 0.7)
        pulse = times(tone(0.018, hz, decay=0.0), envelope(int(0.018 * RATE), 0.004, True, 1.5))
        while t < seconds:
            for p in range(rng.randint(3, 5)):
                for side in range(2):
                    add_into(sides[side], pulse, t + p * 0.034, 0.8 if side == k else 0.35)
            t += rng.uniform(0.6, 1.1)
    return [normalize_rms(loop_crossfade(c, 2), -40) for c in sides]


def bell(hz, seconds=5.0):
    """A distant church bell: inharmonic partials with long decays."""
    return tone(seconds, hz, partials=((0.5, 0.5), (1, 1.0), (1.19, 0.4), (1.5, 0.35), (2.0, 0.3), (2.74, 0.15)),
                decay=0.9, attack=0.002)


def village(rng, seconds=36):
    """A village over the hill: a low murmur of people and carts, a bell now and then, a dog, a far hammer."""
    murmur = [bandpass(white(seconds + 4, rng), 180, 700, order=2) for _ in range(2)]
    murmur = [times(m, 0.6) for m in murmur]
    left, right = murmur
    add_into(left, lowpass(bell(392), 2500), 3.0, 0.05)
    add_into(right, lowpass(bell(392), 2500), 3.0, 0.035)
    add_into(left, lowpass(bell(330), 2500), 21.0, 0.035)
    add_into(right, lowpass(bell(330), 2500), 21.0, 0.045)
    for at in (9.0, 9.45, 27.2, 27.6, 28.1):  # a dog far off
        bark = times(resonator(white(0.16, rng), 700, 4), envelope(int(0.16 * RATE), 0.01, True, 2.5))
        add_into(left, lowpass(bark, 1800), at, 0.25)
        add_into(right, lowpass(bark, 1800), at + 0.01, 0.4)
    at = 13.0
    for _ in range(9):  # a smith's hammer far away
        clink = tone(0.5, 1250, partials=((1, 1.0), (2.3, 0.4), (3.9, 0.2)), decay=9)
        add_into(left, lowpass(clink, 3000), at, 0.06)
        add_into(right, lowpass(clink, 3000), at, 0.09)
        at += rng.uniform(0.7, 0.9)
    return [normalize_rms(loop_crossfade(c, 4), -37) for c in (left, right)]
