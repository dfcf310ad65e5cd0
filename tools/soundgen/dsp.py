"""Small sample-level building blocks for the game's sounds: buffers of floats
at 48 kHz, filters, envelopes, mixing and writing. Plain Python, no packages."""
import math
import random
import struct
import subprocess
import wave
from pathlib import Path

RATE = 48000
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def white(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def lowpass(x, hz):
    """One-pole low-pass (6 dB per octave)."""
    a = 1 - math.exp(-TAU * hz / RATE)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, hz):
    low = lowpass(x, hz)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, low_hz, high_hz, order=2):
    for _ in range(order):
        x = lowpass(highpass(x, low_hz), high_hz)
    return x


def resonator(x, hz, q):
    """Two-pole band-pass (constant peak gain) centred on hz."""
    w = TAU * hz / RATE
    r = 1 - w / (2 * q)
    a1, a2 = -2 * r * math.cos(w), r * r
    g = (1 - r * r) / 2
    y1 = y2 = x1 = x2 = 0.0
    out = []
    for v in x:
        y = g * (v - x2) - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def envelope(n, attack, release, shape=2.0):
    """Rise over `attack` s, then fall to zero by the end with a power curve."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(math.sin(0.5 * math.pi * i / a) ** 2)
        else:
            t = (i - a) / max(1, n - a)
            out.append((1 - t) ** shape if release else 1.0)
    return out


def times(x, g):
    if isinstance(g, (int, float)):
        return [v * g for v in x]
    return [v * w for v, w in zip(x, g)]


def add_into(dst, src, at_seconds, gain=1.0):
    start = int(at_seconds * RATE)
    for i, v in enumerate(src):
        j = start + i
        if j >= len(dst):
            break
        dst[j] += v * gain


def tone(seconds, hz, partials=((1, 1.0),), decay=4.0, attack=0.005, vibrato=0.0):
    """A struck or plucked note: partials (ratio, amplitude) decaying exponentially."""
    n = int(seconds * RATE)
    out = []
    a = max(1, int(attack * RATE))
    for i in range(n):
        t = i / RATE
        v = 0.0
        mod = 1 + vibrato * math.sin(TAU * 5.2 * t)
        for ratio, amp in partials:
            v += amp * math.sin(TAU * hz * ratio * mod * t) * math.exp(-decay * ratio ** 0.5 * t)
        out.append(v * (min(1.0, i / a)) * (1 - i / n) ** 0.5)
    return out


def pluck(seconds, hz, rng, brightness=0.5):
    """Karplus-Strong string: a soft nylon pluck."""
    period = max(2, int(RATE / hz))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    buf = lowpass(buf * 3, 2000 + 6000 * brightness)[-period:]
    out = []
    for i in range(int(seconds * RATE)):
        v = buf[i % period]
        nxt = buf[(i + 1) % period]
        buf[i % period] = 0.996 * 0.5 * (v + nxt)
        out.append(v)
    return out


def normalize_peak(x, dbfs):
    peak = max(1e-9, max(abs(v) for v in x))
    return times(x, 10 ** (dbfs / 20) / peak)


def normalize_rms(x, dbfs):
    rms = math.sqrt(sum(v * v for v in x) / max(1, len(x)))
    return times(x, 10 ** (dbfs / 20) / max(rms, 1e-9))


def loop_crossfade(x, seconds):
    """Folds the last `seconds` over the start with an equal-power fade, so the result loops without a seam."""
    n = int(seconds * RATE)
    body = x[:-n]
    tail = x[-n:]
    for i in range(n):
        t = i / n
        body[i] = body[i] * math.sin(0.5 * math.pi * t) + tail[i] * math.cos(0.5 * math.pi * t)
    return body


def write_wav(path, channels):
    """channels: one list (mono) or two (left, right)."""
    if isinstance(channels[0], float):
        channels = [channels]
    n = min(len(c) for c in channels)
    frames = bytearray()
    for i in range(n):
        for c in channels:
            frames += struct.pack("<h", int(max(-1.0, min(1.0, c[i])) * 32767))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def sox(*args):
    subprocess.run(["sox", *map(str, args)], check=True)


def encode(wav, out, quality=3, effects=()):
    """Ogg Vorbis at 48 kHz through sox, with optional sox effects on the way."""
    sox(wav, "-C", quality, "-r", RATE, out, *effects)


def pan(x, position):
    """Constant-power pan: position -1 (left) .. 1 (right)."""
    a = (position + 1) * math.pi / 4
    return times(x, math.cos(a)), times(x, math.sin(a))


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def rng_for(name):
    return random.Random(sum(ord(c) * (i + 1) for i, c in enumerate(name)))


def ensure_dir(path):
    Path(path).mkdir(parents=True, exist_ok=True)
