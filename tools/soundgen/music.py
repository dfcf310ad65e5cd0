"""The music: short stings (a warm welcome, a small find, the end of the walk)
and the score of the walk (calm, tension, lament)."""
import math

from dsp import RATE, add_into, loop_crossfade, lowpass, mix, normalize_peak, pluck, silence, times, tone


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


# The score of the walk: looping beds on the music bus under the world, one
# for the calm walk, one for tension when a life runs low, and the lament
# after a death. Each is its own slow harmony with a plucked line drawn from a
# seeded walk over the scale, so no bar is the same as another.

def _note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


def _line(rng, scale, bars, beat, start_degree, out, at, gain, brightness=0.35, rest=0.35):
    """A plucked line: a random walk over `scale` (semitones from A4), a note on
    some beats of each bar, left and right a little apart."""
    degree = start_degree
    for bar in range(bars):
        for b in range(4):
            if rng.random() < rest:
                continue
            degree = max(0, min(len(scale) - 1, degree + rng.choice((-2, -1, -1, 1, 1, 2))))
            note = lowpass(pluck(2.4, _note(scale[degree]), rng, brightness), 3200)
            when = at + (bar * 4 + b) * beat + rng.uniform(0, 0.02)
            side = rng.uniform(-0.4, 0.4)
            add_into(out[0], note, when, gain * (1 - side) * 0.5)
            add_into(out[1], note, when, gain * (1 + side) * 0.5)
    return degree


def _chords(rng, chords, bar, out, gain):
    """A soft pad chord every bar, each swelling in and fading under the next."""
    for k, chord in enumerate(chords):
        for j, semis in enumerate(chord):
            pad = _pad(bar * 1.45, _note(semis), rng)
            side = (j - 1) * 0.3
            add_into(out[0], pad, k * bar, gain * (1 - side) * 0.5)
            add_into(out[1], pad, k * bar, gain * (1 + side) * 0.5)


def _fold(out, seconds):
    return [loop_crossfade(c, seconds) for c in out]


def walk_theme(rng):
    """The calm walk: D major, 70 beats a minute, sixteen bars round D, B minor, G and A."""
    beat = 60 / 70
    bar = 4 * beat
    progression = [(-19, -12, -7), (-22, -15, -10), (-26, -19, -14), (-24, -17, -12)]  # D, Bm, G, A (low)
    chords = [progression[k % 4] for k in range(16)]
    seconds = 16 * bar
    out = [silence(seconds + bar * 1.6), silence(seconds + bar * 1.6)]
    _chords(rng, chords, bar, out, 0.16)
    scale = [-7, -5, -3, 0, 2, 5, 7, 9, 12]  # D pentatonic round A4
    degree = _line(rng, scale, 8, beat, 3, out, 0.0, 0.32)
    _line(rng, scale, 8, beat, degree, out, 8 * bar, 0.3, rest=0.45)
    return [normalize_peak(c, -6) for c in _fold(out, bar * 1.6)]


def tension(rng):
    """A life running low: a low D drone beating against itself, a slow muffled
    pulse like a heart, and a thin high tone that swells and falls."""
    seconds = 36.0
    n = int((seconds + 3) * RATE)
    out = [[0.0] * n, [0.0] * n]
    for i in range(n):
        t = i / RATE
        swell = 0.5 + 0.5 * math.sin(2 * math.pi * t / 12.0)
        for side, detune in ((0, 0.0), (1, 0.35)):
            v = 0.5 * math.sin(2 * math.pi * (73.42 + detune) * t) + 0.25 * math.sin(2 * math.pi * 110.0 * t)
            v += 0.05 * swell * math.sin(2 * math.pi * (880.0 + 3 * side) * t)
            out[side][i] = v * 0.35
    t = 0.4
    while t < seconds + 2:
        thump = lowpass(pluck(0.5, 55.0, rng, 0.1), 300)
        for side in range(2):
            add_into(out[side], thump, t, 0.9)
        t += rng.uniform(0.82, 0.98)
    return [normalize_peak(c, -6) for c in _fold(out, 3.0)]


def lament(rng):
    """After a death: A minor falling to E over slow pads, a plucked line that
    sinks with it, and a long fade into quiet."""
    beat = 60 / 52
    bar = 4 * beat
    chords = [(-24, -12, -9), (-28, -16, -12), (-31, -19, -16), (-29, -17, -13)] * 2  # Am, F, Dm, E
    out = [silence(8 * bar + 6), silence(8 * bar + 6)]
    _chords(rng, chords, bar, out, 0.2)
    _line(rng, [-12, -10, -9, -7, -5, -4, -2, 0, 3], 8, beat, 8, out, 0.5, 0.3, brightness=0.2, rest=0.5)
    return [normalize_peak(c, -6) for c in out]
