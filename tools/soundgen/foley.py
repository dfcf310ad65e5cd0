"""Footsteps on grass and on the road, the interface's clicks and the bag's cues."""
import math

from dsp import (RATE, TAU, add_into, bandpass, envelope, lowpass, mix, normalize_peak, pluck, resonator, silence,
                 times, tone, white)


def _thump(rng, seconds, hz):
    n = int(seconds * RATE)
    body = times(lowpass(lowpass(white(seconds, rng), hz), hz), envelope(n, 0.004, True, 3))
    return times(body, 3.5)


def _crackle(rng, seconds, density, low, high):
    """Sparse tiny impulses through a band: stalks bending, grit rolling."""
    n = int(seconds * RATE)
    x = [0.0] * n
    for i in range(n):
        if rng.random() < density:
            x[i] = rng.uniform(-1, 1)
    return bandpass(x, low, high, order=1)


def _soft(x):
    """Steps heard through shoes and grass: nothing sharp above a few kilohertz."""
    return lowpass(lowpass(x, 5000), 5000)


def step_grass(rng):
    """A soft foot on meadow grass: a muffled thump and a short swish of stalks."""
    seconds = rng.uniform(0.22, 0.28)
    n = int(seconds * RATE)
    swish = times(bandpass(white(seconds, rng), 700, 3200), envelope(n, 0.015, True, 2.2))
    crackle = times(_crackle(rng, seconds, 0.02, 1200, 4200), envelope(n, 0.01, True, 3))
    return normalize_peak(_soft(mix(_thump(rng, seconds, 180), times(swish, 0.5), times(crackle, 1.4))), -15)


def step_road(rng):
    """A foot on the packed dirt road: a firmer heel and a little grit."""
    seconds = rng.uniform(0.18, 0.22)
    n = int(seconds * RATE)
    grit = times(_crackle(rng, seconds, 0.06, 1500, 4800), envelope(n, 0.002, True, 4))
    scuff = times(bandpass(white(seconds, rng), 500, 2000), envelope(n, 0.006, True, 3))
    return normalize_peak(_soft(mix(_thump(rng, seconds, 260), times(grit, 2.0), times(scuff, 0.4))), -14)


def ui_click(rng, hz=1400):
    """A wooden tick: a damped knock with a breath of noise."""
    knock = tone(0.08, hz, partials=((1, 1.0), (2.7, 0.25)), decay=60)
    tick = times(bandpass(white(0.08, rng), 2500, 6000), envelope(int(0.08 * RATE), 0.001, True, 8))
    return normalize_peak(mix(knock, times(tick, 0.15)), -20)


def _notes(rng, notes, spacing, seconds, gain=1.0):
    out = silence(seconds)
    for k, hz in enumerate(notes):
        add_into(out, lowpass(pluck(seconds - k * spacing, hz, rng, 0.35), 3500), k * spacing, gain)
    return out


def _rustle(rng, seconds):
    n = int(seconds * RATE)
    return times(bandpass(white(seconds, rng), 1200, 5000), envelope(n, 0.05, True, 1.5))


def bag_added(rng):
    """Something tucked into the cloth bag: a rustle and two rising plucked notes."""
    return normalize_peak(mix(times(_rustle(rng, 0.35), 0.25), _notes(rng, [523.25, 783.99], 0.09, 0.9)), -15)


def bag_full(rng):
    """The bag will take no more: a padded double thud and two falling notes."""
    out = silence(1.0)
    add_into(out, _thump(rng, 0.2, 140), 0.0, 0.8)
    add_into(out, _thump(rng, 0.2, 140), 0.14, 0.6)
    add_into(out, _notes(rng, [392.0, 329.63], 0.16, 0.8), 0.05, 0.8)
    return normalize_peak(out, -15)


def bag_too_heavy(rng):
    """Too heavy to carry: a low strained thud and a falling minor third, slower."""
    out = silence(1.1)
    add_into(out, _thump(rng, 0.3, 110), 0.0, 1.0)
    add_into(out, _notes(rng, [293.66, 246.94], 0.22, 0.85), 0.06, 0.8)
    return normalize_peak(out, -15)


def bag_dropped(rng):
    """Something let go onto the ground: a cloth flap and a thud in the grass."""
    out = silence(0.7)
    add_into(out, times(_rustle(rng, 0.25), 0.5), 0.0)
    add_into(out, step_grass(rng), 0.18, 1.2)
    return normalize_peak(out, -15)
