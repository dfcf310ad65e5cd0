#!/usr/bin/env python3
"""Makes every sound of the game from nothing (synthesis, sox, espeak-ng) into
content/audio as Ogg Vorbis, the same each run.

    tools/soundgen/soundgen.py [--content content] [--only NAME...]
"""
import argparse
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import ambience  # noqa: E402
import body  # noqa: E402
import foley  # noqa: E402
import music  # noqa: E402
import speech  # noqa: E402
from dsp import encode, ensure_dir, rng_for, write_wav  # noqa: E402


def synthesized():
    """(file name, maker) for every sound made by synthesis; makers take a seeded random source."""
    sounds = [
        ("amb_wind", ambience.wind), ("amb_birds", ambience.birds), ("amb_insects", ambience.insects),
        ("amb_village", ambience.village),
        ("ui_click", foley.ui_click), ("ui_back", lambda r: foley.ui_click(r, 1050)),
        ("bag_added", foley.bag_added), ("bag_full", foley.bag_full), ("bag_too_heavy", foley.bag_too_heavy),
        ("bag_dropped", foley.bag_dropped),
        ("breath_loop", body.breath), ("heartbeat_loop", body.heartbeat),
        ("sting_welcome", music.welcome), ("sting_found", music.found), ("sting_death", music.death),
        ("music_walk", music.walk_theme), ("music_tension", music.tension), ("music_lament", music.lament),
    ]
    for k in range(1, 5):
        sounds.append((f"step_grass_{k}", foley.step_grass))
        sounds.append((f"step_road_{k}", foley.step_road))
    return sounds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", default=str(Path(__file__).resolve().parents[2] / "content"))
    parser.add_argument("--only", nargs="*", help="make only these sounds (file names without extension)")
    args = parser.parse_args()
    out_dir = Path(args.content) / "audio"
    ensure_dir(out_dir)
    wanted = set(args.only or [])

    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        for name, make in synthesized():
            if wanted and name not in wanted:
                continue
            wav = tmp / f"{name}.wav"
            write_wav(wav, make(rng_for(name)))
            encode(wav, out_dir / f"{name}.ogg", quality=2 if name.startswith(("amb_", "music_")) else 4)
            print(name)
        for speaker in speech.SPEAKERS:
            for emotion in speech.EMOTIONS:
                for grade, seconds in enumerate(speech.GRADES, start=1):
                    name = f"speech_{speaker.lower()}_{emotion.lower()}_{grade}"
                    if wanted and name not in wanted:
                        continue
                    wav = tmp / f"{name}.wav"
                    speech.speak(rng_for(name), speaker, emotion, seconds, wav)
                    encode(wav, out_dir / f"{name}.ogg", quality=1)
                    print(name)
            for name, text, seconds in ((f"speech_{speaker.lower()}_end", "mm", 0.45),
                                        (f"speech_{speaker.lower()}_break", "ha", 0.3)):
                if wanted and name not in wanted:
                    continue
                wav = tmp / f"{name}.wav"
                speech.short_voice(rng_for(name), speaker, text, seconds, wav)
                encode(wav, out_dir / f"{name}.ogg", quality=2)
                print(name)


if __name__ == "__main__":
    main()
