#!/usr/bin/env python3
"""Writes the game's sound bank, content/audio/Game.audiobank, from the sounds
soundgen makes: the buses they play on, how they fall off with distance, the
game parameters and states that shape them, and the events the game posts.

    tools/soundgen/bank.py [--content content]
"""
import argparse
import json
from pathlib import Path

import speech

EMOTIONS = list(speech.EMOTIONS)
SPEAKERS = list(speech.SPEAKERS)


def ogg(name):
    return f"audio/{name}.ogg"


WALK_MUSIC_DB = -12  # the score under the world
# Every sound's level is lifted by this much: the files keep their headroom, the
# mix plays at a player's loudness (about -16 LUFS over a minute of the walk,
# its true peak under -1 dBTP; tests/e2e/game_sound.cpp measures it).
PLAYBACK_GAIN_DB = 8


def bank():
    sounds, containers, events = [], [], []

    # The countryside: four streamed loops, each louder where its zone of the map is.
    for name, zone, quiet_db, level_db in (("amb_wind", None, 0, -2), ("amb_birds", "ZoneMeadow", -12, 0),
                                           ("amb_insects", "ZoneWater", -10, -1), ("amb_village", "ZoneVillage", -14, 2)):
        s = {"name": name, "file": ogg(name), "bus": "ambience", "loop": True, "stream": True, "volumeDb": level_db,
             "priority": 90, "fadeInMs": 3000}
        curves = []
        if zone:
            curves.append({"parameter": zone, "target": "volume", "points": [[0, quiet_db], [1, 0]]})
        if name == "amb_village":
            curves.append({"parameter": "VillageDistance", "target": "volume", "points": [[0, 0], [80, -4], [220, -14]]})
        if curves:
            s["curves"] = curves
        sounds.append(s)
    events.append({"name": "Play_Ambience", "actions": [{"play": n} for n in
                                                          ("amb_wind", "amb_birds", "amb_insects", "amb_village")]})
    events.append({"name": "Stop_Ambience", "actions": [{"stop": "Play_Ambience", "fadeMs": 4000, "curve": "SCurve"}]})

    # Footsteps: four of each surface, never the same one twice running, chosen by the walker's surface.
    for surface in ("grass", "road"):
        for k in range(1, 5):
            sounds.append({"name": f"step_{surface}_{k}", "file": ogg(f"step_{surface}_{k}"), "attenuation": "Steps",
                           "priority": 40, "volumeDb": -4 if surface == "grass" else -5})
        containers.append({"name": f"Steps{surface.title()}", "type": "random", "avoidRepeat": True,
                           "children": [f"step_{surface}_{k}" for k in range(1, 5)]})
    containers.append({"name": "Steps", "type": "switch", "group": "Surface", "default": "Grass",
                       "cases": [{"switch": "Grass", "play": "StepsGrass"}, {"switch": "Road", "play": "StepsRoad"}]})
    events.append({"name": "Play_Footstep", "actions": [{"play": "Steps"}]})

    # The interface and the bag: a bus of their own, which the world's states leave alone.
    for name in ("ui_click", "ui_back", "bag_added", "bag_full", "bag_too_heavy", "bag_dropped"):
        sounds.append({"name": name, "file": ogg(name), "bus": "interface", "priority": 70})
    for event, name in (("Play_UIClick", "ui_click"), ("Play_UIBack", "ui_back"), ("Play_BagAdded", "bag_added"),
                        ("Play_BagFull", "bag_full"), ("Play_BagTooHeavy", "bag_too_heavy"),
                        ("Play_BagDropped", "bag_dropped")):
        events.append({"name": event, "actions": [{"play": name}]})

    # Low health: the mother's slow breath and heart, the child's quicker and higher.
    for who, pitch in (("Mom", 0), ("Kid", 350)):
        for part, level in (("breath_loop", -3), ("heartbeat_loop", 0)):
            sounds.append({"name": f"{who}_{part}", "file": ogg(part), "bus": "voice", "loop": True, "priority": 85,
                           "pitchCents": pitch, "volumeDb": level, "fadeInMs": 1500})
        events.append({"name": f"Play_{who}LowHealth", "actions": [{"play": f"{who}_breath_loop"},
                                                                  {"play": f"{who}_heartbeat_loop"}]})

    # Music: stings on the music bus; a find is a trigger the game may post.
    for name in ("sting_welcome", "sting_found", "sting_death"):
        sounds.append({"name": name, "file": ogg(name), "bus": "music", "priority": 95})
    # The score: the calm walk and the tension play together from the start, each on a bus of its own that the
    # "Health" state turns up or down; a death fades both and plays the lament.
    for name, bus in (("music_walk", "score_walk"), ("music_tension", "score_tension")):
        sounds.append({"name": name, "file": ogg(name), "bus": bus, "loop": True, "stream": True, "priority": 92,
                       "fadeInMs": 6000})
    sounds.append({"name": "music_lament", "file": ogg("music_lament"), "bus": "music", "stream": True,
                   "priority": 95, "fadeInMs": 1500})
    events.append({"name": "Play_Music", "actions": [{"play": "music_walk"}, {"play": "music_tension"},
                                                     {"setState": "Life", "state": "Alive"}]})
    events.append({"name": "Play_Welcome", "actions": [{"play": "sting_welcome"}]})
    events.append({"name": "Play_Death", "actions": [{"play": "sting_death"}, {"play": "music_lament"},
                                                     {"setState": "Life", "state": "Dead"},
                                                     {"stop": "Play_MomLowHealth", "fadeMs": 3000, "curve": "Linear"},
                                                     {"stop": "Play_KidLowHealth", "fadeMs": 3000, "curve": "Linear"}]})

    # Speech: a grade's sound is chosen by the speaker's switch, then the mood's.
    for grade in range(1, 6):
        for who in SPEAKERS:
            cases = []
            for mood in EMOTIONS:
                name = f"speech_{who.lower()}_{mood.lower()}_{grade}"
                sounds.append({"name": name, "file": ogg(name), "bus": "voice", "attenuation": "Voice", "priority": 80})
                cases.append({"switch": mood, "play": name})
            containers.append({"name": f"Speech{grade}{who}", "type": "switch", "group": "Mood", "default": "Neutral",
                               "cases": cases})
        containers.append({"name": f"Speech{grade}", "type": "switch", "group": "Speaker", "default": "Mom",
                           "cases": [{"switch": w, "play": f"Speech{grade}{w}"} for w in SPEAKERS]})
        events.append({"name": f"Play_Speech{grade}", "actions": [{"play": f"Speech{grade}"},
                                                                  {"setState": "Speech", "state": "Talking"}]})
    for part in ("end", "break"):
        for who in SPEAKERS:
            name = f"speech_{who.lower()}_{part}"
            sounds.append({"name": name, "file": ogg(name), "bus": "voice", "attenuation": "Voice", "priority": 80})
        containers.append({"name": f"Speech{part.title()}", "type": "switch", "group": "Speaker", "default": "Mom",
                           "cases": [{"switch": w, "play": f"speech_{w.lower()}_{part}"} for w in SPEAKERS]})
        events.append({"name": f"Play_Speech{part.title()}", "actions": [{"play": f"Speech{part.title()}"},
                                                                         {"setState": "Speech", "state": "Quiet"}]})

    for sound in sounds:
        sound["volumeDb"] = sound.get("volumeDb", 0) + PLAYBACK_GAIN_DB
    return {
        # Levels for a phone's speaker at a player's loudness (about -16 LUFS over a minute of the walk).
        "buses": [{"name": "interface", "parent": "master", "volumeDb": 0},
                  {"name": "score_walk", "parent": "music", "volumeDb": WALK_MUSIC_DB},
                  {"name": "score_tension", "parent": "music", "volumeDb": WALK_MUSIC_DB}],
        # The listener rides the camera, some 60 m from the walkers: steps keep their body out to there.
        "attenuations": [
            {"name": "Steps", "volumeDb": [[0, 0], [50, -3], [90, -10], [160, -30]],
             "lowPassHz": [[0, 12000], [60, 6500], [160, 2000]]},
            {"name": "Voice", "volumeDb": [[0, 0], [70, -2], [140, -14]]}],
        "parameters": [
            {"name": "ZoneVillage", "min": 0, "max": 1, "default": 0},
            {"name": "ZoneMeadow", "min": 0, "max": 1, "default": 1},
            {"name": "ZoneWater", "min": 0, "max": 1, "default": 0},
            {"name": "ZoneRoad", "min": 0, "max": 1, "default": 0},
            {"name": "VillageDistance", "min": 0, "max": 400, "default": 100},
            {"name": "MusicMeter", "meter": "music"}],
        "states": [
            {"group": "Health", "states": ["Normal", "Low"], "default": "Normal", "transitionMs": 2000,
             "effects": [{"state": "Low", "bus": "ambience", "volumeDb": -7, "lowPassHz": 1400},
                         {"state": "Low", "bus": "effects", "volumeDb": -3},
                         {"state": "Normal", "bus": "score_tension", "volumeDb": -60},
                         {"state": "Low", "bus": "score_walk", "volumeDb": -60}]},
            {"group": "Life", "states": ["Alive", "Dead"], "default": "Alive", "transitionMs": 3000,
             "effects": [{"state": "Dead", "bus": "ambience", "volumeDb": -14, "lowPassHz": 700},
                         {"state": "Dead", "bus": "effects", "volumeDb": -10},
                         {"state": "Dead", "bus": "score_walk", "volumeDb": -60},
                         {"state": "Dead", "bus": "score_tension", "volumeDb": -60}]},
            # Speech: the score and the countryside step back while someone talks.
            {"group": "Speech", "states": ["Quiet", "Talking"], "default": "Quiet", "transitionMs": 400,
             "effects": [{"state": "Talking", "bus": "music", "volumeDb": -10},
                         {"state": "Talking", "bus": "ambience", "volumeDb": -4}]}],
        "switches": [{"group": "Surface", "switches": ["Grass", "Road"], "default": "Grass"},
                     {"group": "Speaker", "switches": SPEAKERS, "default": "Mom"},
                     {"group": "Mood", "switches": EMOTIONS, "default": "Neutral"}],
        "triggers": [{"name": "Found", "play": "sting_found"}],
        "sounds": sounds,
        "containers": containers,
        "events": events,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", default=str(Path(__file__).resolve().parents[2] / "content"))
    args = parser.parse_args()
    out = Path(args.content) / "audio" / "Game.audiobank"
    out.write_text(json.dumps(bank(), indent=1) + "\n")
    print(out)


if __name__ == "__main__":
    main()
