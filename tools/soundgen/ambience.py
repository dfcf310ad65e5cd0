"""Looping beds of the countryside: wind in the grass, birds, insects and a
village heard from afar. Each is stereo and folds its end over its start."""
import math

from dsp import (RATE, TAU, add_into, bandpass, envelope, loop_crossfade, lowpass, normalize_rms, resonator,
                 silence, times, tone, white)


def gusts(rng, seconds, slowest=11.0):
    """A wind's strength over time, 0.15..1: slow swells of incommensurate
    periods with random phases and a wandering drift, so no gust comes back
    the same way within the bed's length."""
    waves = [(rng.uniform(0.6, 1.0) * slowest / k, rng.uniform(0, TAU), 1.0 / k) for k in (1, 1.7, 2.9, 4.3)]
    total = sum(a for _, _, a in waves)
    drift, out, step = 0.0, [], 1.0 / 50
    for _ in range(int(seconds * 50) + 2):  # fifty values a second, interpolated below
        t = len(out) * step
        drift = 0.995 * drift + 0.03 * rng.uniform(-1, 1)
        v = sum(a * math.sin(TAU * t / period + phase) for period, phase, a in waves) / total
        out.append(min(1.0, max(0.15, 0.55 + 0.4 * v + drift)))
    return out


def wind(rng, seconds=96):
    """Two gusting noise bands per side, a low rush and a soft whistle in the
    grass, following their own gusts (a side leads the other a little)."""
    sides = []
    strength = gusts(rng, seconds + 4)
    for side in range(2):
        low = lowpass(lowpass(white(seconds + 4, rng), 380), 380)
        high = bandpass(white(seconds + 4, rng), 900, 2600, order=1)
        lag = int(rng.uniform(0.2, 0.6) * 50) * side
        out = []
        for i in range(len(low)):
            k = min(len(strength) - 2, i * 50 / RATE + lag)
            j = int(k)
            g = strength[j] + (strength[j + 1] - strength[j]) * (k - j)
            out.append(low[i] * g + 0.12 * high[i] * g * g)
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


def birds(rng, seconds=84):
    """Phrases of four kinds of small birds at different distances, each sitting
    somewhere left or right, now busier, now quieter, none alike: every phrase
    draws its own notes, and the bed is longer than a minute of play."""
    left, right = silence(seconds + 3), silence(seconds + 3)
    kinds = [(2800, 3, 6), (3400, 2, 5), (4100, 4, 9), (2200, 2, 3)]  # base pitch, notes per phrase
    t = 0.8
    while t < seconds:
        base, fewest, most = rng.choice(kinds)
        place = rng.uniform(-0.9, 0.9)
        distance = rng.uniform(0.25, 1.0)
        at = t
        for _ in range(rng.randint(fewest, most)):
            length = rng.uniform(0.04, 0.16)
            note = chirp(rng, base * rng.uniform(0.85, 1.25), length)
            g = 0.5 * distance
            add_into(left, note, at, g * math.cos((place + 1) * math.pi / 4))
            add_into(right, note, at, g * math.sin((place + 1) * math.pi / 4))
            at += length + rng.uniform(0.03, 0.14)
        busy = 0.5 + 0.5 * math.sin(TAU * t / 37.0)  # the birds come and go over half a minute
        t = at + rng.uniform(0.8, 3.0) + rng.uniform(0, 4.0) * (1 - busy)
    return [normalize_rms(loop_crossfade(lowpass(c, 7000), 3), -40) for c in (left, right)]


def insects(rng, seconds=72):
    """Crickets: trills of a 4.6 kHz chirp pulsed at about thirty a second, two of them apart."""
    sides = [silence(seconds + 2), silence(seconds + 2)]
    for k, hz in enumerate((4600, 4300)):
        t = rng.uniform(0, 0.7)
        pulse = times(tone(0.018, hz, decay=0.0), envelope(int(0.018 * RATE), 0.004, True, 1.5))
        while t < seconds:
            level = rng.uniform(0.5, 1.0)
            for p in range(rng.randint(2, 6)):
                for side in range(2):
                    add_into(sides[side], pulse, t + p * rng.uniform(0.031, 0.037), level * (0.8 if side == k else 0.35))
            t += rng.uniform(0.5, 1.6)
    return [normalize_rms(loop_crossfade(c, 2), -40) for c in sides]


def bell(hz, seconds=5.0):
    """A distant church bell: inharmonic partials with long decays."""
    return tone(seconds, hz, partials=((0.5, 0.5), (1, 1.0), (1.19, 0.4), (1.5, 0.35), (2.0, 0.3), (2.74, 0.15)),
                decay=0.9, attack=0.002)


def village(rng, seconds=78):
    """A village over the hill: a low murmur of people and carts, a bell now and
    then, a dog, a far hammer, each at its own unevenly spaced times over a bed
    longer than a minute of play."""
    murmur = [bandpass(white(seconds + 4, rng), 180, 700, order=2) for _ in range(2)]
    murmur = [times(m, 0.6) for m in murmur]
    left, right = murmur
    for at, hz in ((rng.uniform(2, 6), 392), (rng.uniform(24, 30), 330), (rng.uniform(50, 58), 349.23)):
        balance = rng.uniform(0.7, 1.3)
        add_into(left, lowpass(bell(hz), 2500), at, 0.045 * balance)
        add_into(right, lowpass(bell(hz), 2500), at, 0.045 / balance)
    at = rng.uniform(7, 10)
    while at < seconds - 3:  # a dog far off, barking a few times now and then
        for _ in range(rng.randint(1, 3)):
            bark = times(resonator(white(0.16, rng), rng.uniform(620, 760), 4), envelope(int(0.16 * RATE), 0.01, True, 2.5))
            add_into(left, lowpass(bark, 1800), at, 0.25)
            add_into(right, lowpass(bark, 1800), at + 0.01, 0.4)
            at += rng.uniform(0.35, 0.6)
        at += rng.uniform(12, 22)
    at = rng.uniform(12, 15)
    while at < seconds - 6:  # a smith's hammer far away, a spell of blows at a time
        for _ in range(rng.randint(5, 11)):
            clink = tone(0.5, rng.uniform(1200, 1300), partials=((1, 1.0), (2.3, 0.4), (3.9, 0.2)), decay=9)
            add_into(left, lowpass(clink, 3000), at, 0.06)
            add_into(right, lowpass(clink, 3000), at, 0.09)
            at += rng.uniform(0.7, 0.9)
        at += rng.uniform(14, 24)
    return [normalize_rms(loop_crossfade(c, 4), -37) for c in (left, right)]
