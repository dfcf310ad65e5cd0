"""Wordless speech: espeak-ng reads made-up syllables in a soft voice, and sox
muffles and shapes them into a murmur that carries mood but no words."""
import subprocess
import tempfile
from pathlib import Path

from dsp import RATE, sox

SYLLABLES = ["ma", "na", "lo", "mi", "e", "ta", "ve", "ni", "so", "la", "mu", "hai", "ne", "ko", "ri", "ai", "pe",
             "lu", "ho", "wa", "ye", "ti", "mo", "sa"]

# Voice, pitch (0..99) and speed (words a minute) of each speaker.
SPEAKERS = {"Mom": ("eo+f2", 42, 150), "Kid": ("eo+f4", 78, 165)}

# Mood: pitch offset, speed factor, pitch range (0..99), loudness (dB), sox pitch wobble in cents.
EMOTIONS = {
    "Neutral": (0, 1.0, 40, 0.0),
    "Aggressive": (-6, 1.18, 65, 2.5),
    "Analytical": (-3, 0.9, 15, -1.0),
    "Playful": (10, 1.1, 90, 1.0),
}

# Lengths of the five grades in seconds, shortest to longest.
GRADES = [0.9, 2.0, 3.8, 6.2, 9.0]


def babble_text(rng, seconds, speed):
    """Phrases of two to four made-up words, about as many syllables as the time allows."""
    syllables = max(2, int(seconds * speed / 60 * 2.1))
    words, count = [], 0
    while count < syllables:
        n = rng.randint(1, 3)
        words.append("".join(rng.choice(SYLLABLES) for _ in range(n)))
        count += n
        if rng.random() < 0.25:
            words[-1] += ","
    return " ".join(words) + "."


def speak(rng, speaker, emotion, seconds, out_wav):
    voice, pitch, speed = SPEAKERS[speaker]
    dp, sf, prange, gain_db = EMOTIONS[emotion]
    words_speed = int(speed * sf)
    text = babble_text(rng, seconds, words_speed)
    with tempfile.TemporaryDirectory() as tmp:
        raw = Path(tmp) / "raw.wav"
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch + dp), "-s", str(words_speed), "-a", "120",
                        "-w", str(raw), text], check=True, stdout=subprocess.DEVNULL)
        # Muffled to a murmur: no consonant edges, a little room, trimmed to its grade with a soft end.
        sox(raw, "-r", RATE, "-c", 1, out_wav, "gain", -10, "highpass", 160, "lowpass", 1900, "lowpass", 2600,
            "equalizer", 700, "1q", 3, "reverb", 18, 50, 40, "pad", 0.05, seconds, "trim", 0, seconds,
            "gain", "-n", -15 + gain_db, "fade", "q", 0.03, seconds, 0.35)


def short_voice(rng, speaker, text, seconds, out_wav):
    """A single syllable: the end's soft hum or the break's caught breath."""
    voice, pitch, _ = SPEAKERS[speaker]
    with tempfile.TemporaryDirectory() as tmp:
        raw = Path(tmp) / "raw.wav"
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", "120", "-a", "90", "-w", str(raw), text],
                       check=True, stdout=subprocess.DEVNULL)
        sox(raw, "-r", RATE, "-c", 1, out_wav, "gain", -10, "highpass", 120, "lowpass", 1800, "reverb", 15, 50, 40,
            "pad", 0.02, seconds, "trim", 0, seconds, "gain", "-n", -19, "fade", "q", 0.02, seconds, 0.2)
