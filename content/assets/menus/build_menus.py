#!/usr/bin/env python3
"""Authoring tool of the screens around the walk: writes the scenes
Headphones, MainMenu, NewGame and TraitPicture into content/scenes/, their
assets into content/assets/menus/, the menus' sound bank
content/audio/Menus.audiobank (over the game's synthesized sounds) and the
headphones icon. The pictures of the new-game sequence and of the trait screen
are rendered from the main menu's countryside with the game's own characters
by tools/storypictures (after this has run):

    python3 content/assets/menus/build_menus.py
    SDL_VIDEODRIVER=offscreen build/tools/storypictures/storypictures content content/assets/menus/pictures

The game scene's own part of the flow (pause panel, the journey's end, the
post-processing) is added by game_flow.py, which build_scene.py calls.
"""
import json
import math
import os
import random
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(CONTENT, "assets", "game"))
sys.dont_write_bytecode = True  # the content folder stays as the generators leave it

import build_scene as game  # noqa: E402  the countryside's own builders
from build_scene import Scene, asset, label, rect, stretch  # noqa: E402

SCENES = ["Headphones", "MainMenu", "Game", "NewGame", "TraitPicture", "Showcase"]
GAME_INDEX = SCENES.index("Game")
TRAIT_INDEX = SCENES.index("TraitPicture")
QUESTIONNAIRE = "https://forms.quillfen.example/journey"
PICTURES = "assets/menus/pictures/%s.png"
CLICKED = "assets/menus/MenuClicked.asset"
STARTED = "assets/menus/ScreenStarted.asset"
BANK = "audio/Menus.audiobank"
INK, PAPER, WARM, GREEN, MUTED = "#F4EBDD", "#0B0F13", "#8C5A2E", "#2F4F45", "#3A4046"


def menu_asset(name):
    return "assets/menus/%s.asset" % name


def canvas(s, name="Canvas"):
    return s.add(name, components=[("Engine.UI.LayoutBox", {}),
                                   ("Engine.UI.Canvas", {"ReferenceResolution": [1920, 1080]})])


def button(s, parent, name, key, size, position, on_click, color=GREEN, anchor=(0.5, 0.5), pivot=(0.5, 0.5),
           font=38, text_color=INK):
    """A labelled button; every click also raises the menus' click (its sound)."""
    b = s.add(name, parent=parent, components=[
        rect(anchor, anchor, pivot, size, position), ("Engine.UI.Image", {"Color": color + "E6"}),
        ("Engine.UI.Button", {"OnClick": list(on_click) + [{"target": {"asset": CLICKED}, "method": "Raise"}]})])
    s.add("Label", parent=b, components=[stretch()] + label(s, key, font, text_color))
    return b


def call(target, method, argument=None):
    c = {"target": target, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def component(cid):
    return {"component": cid}


def obj(oid):
    return {"object": oid}


class Screen:
    """A screen's scene and its services: the menus' sound bank and its listeners, a scene
    loader, quitting, and the way back; their component ids are known before the screen's
    widgets are made, so buttons can name them."""

    def __init__(self):
        self.s = Scene()
        self.loader, self.exit = self.s.component_id(), self.s.component_id()

    def to_menu(self):
        return [call(component(self.loader), "LoadLevel", "MainMenu")]

    def quit(self):
        return [call(component(self.exit), "Exit")]

    def finish(self, back_ways):
        """Adds the services; `back_ways` are (object id or None, response), innermost first."""
        s = self.s
        s.objects.insert(0, {"id": s.new_id(), "name": "Audio", "position": [0, 0, 0], "components": [
            s.component(("Engine.Audio.SoundBankLoader", {"Banks": [BANK]})),
            s.component(("Quillfen.Audio.AudioEventManager", {"Storage": menu_asset("MenuAudio")}))]})
        ways = [{"WhenActive": obj(o) if o else None, "Response": r} for o, r in back_ways]
        s.add("Screen", components=[
            ("Quillfen.SceneLoader", {}, self.loader), ("Quillfen.ExitGame", {}, self.exit),
            ("Quillfen.UI.BackKey", {"Ways": ways}),
            ("Quillfen.OnStartResponse", {"Response": [call({"asset": STARTED}, "Raise")]})])
        return {"objects": s.objects}


def title_camera(s):
    """A camera that only clears, for the screens drawn by their canvas alone."""
    s.add("Camera", tag="ViewCamera", components=[
        ("Engine.Camera", {"ClearFlags": "SolidColor", "BackgroundColor": PAPER}),
        ("Engine.Audio.SoundListener", {})])


def centred(size, position):
    return rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), size, position)


# ---------------------------------------------------------------------------
# The first screen: headphones
# ---------------------------------------------------------------------------

def headphones():
    screen = Screen()
    s = screen.s
    title_camera(s)
    c = canvas(s)
    # the whole screen is the button: a tap moves on at once
    tap = s.add("Tap To Continue", parent=c, components=[
        stretch(), ("Engine.UI.Image", {"Color": PAPER}), ("Engine.UI.Button", {"OnClick": screen.to_menu()})])
    s.add("Headphones Icon", parent=tap, components=[
        centred((240, 240), (0, 150)),
        ("Engine.UI.Image", {"Sprite": "assets/menus/Headphones.png", "Color": "#E9C46A", "RaycastTarget": False})])
    on = s.add("If Headphones", parent=tap, active=False,
               components=[centred((1500, 90), (0, -40))] + label(s, "headphones_on", 50, INK))
    off = s.add("If No Headphones", parent=tap, active=False,
                components=[centred((1500, 90), (0, -40))] + label(s, "headphones_recommended", 50, INK))
    s.add("Hint", parent=tap, components=[centred((1500, 60), (0, -150))] + label(s, "headphones_tap", 32, "#9C958A"))
    s.add("Headphones Screen", components=[
        ("Quillfen.Polish.HeadphonesRecommendedScreen", {"ifHeadphones": obj(on), "ifNoHeadphones": obj(off)}),
        ("Quillfen.UI.TimedResponses", {"Entries": [{"Seconds": 4.0, "Response": screen.to_menu()}]})])
    return screen.finish([(None, screen.quit())])


# ---------------------------------------------------------------------------
# The main menu over the countryside
# ---------------------------------------------------------------------------

MENU_CENTER = (-22.0, 0.0, 4.0)      # between the house and the pond; the view turns round it
MENU_CAMERA = (12.0, 14.0, -26.0)


def look(camera_at, look_at):
    """Euler angles of a camera at `camera_at` looking at `look_at`."""
    dx, dy, dz = (look_at[i] - camera_at[i] for i in range(3))
    return (-math.degrees(math.atan2(dy, math.hypot(dx, dz))), math.degrees(math.atan2(dx, dz)) % 360, 0)


def countryside(s, camera_components):
    """The meadow as the walk has it (ground, house, fence, pond, trees, woods), the evening
    light, and the mother and child standing by the house."""
    rng = random.Random(9)
    s.add("Sun", euler=(24, 62, 0), components=[("Engine.Light", {
        "Type": "Directional", "Color": [1.0, 0.76, 0.52], "Intensity": 2.3, "Shadows": True, "ShadowStrength": 0.8})])
    s.add("Environment", components=[("Engine.RenderSettings", {
        "Sky": asset("EveningSky"), "FogEnabled": True, "FogDensity": 0.0032})])
    s.add("Ground", (game.ORIGIN, game.FIELD_LOW, game.ORIGIN), components=[
        ("Engine.MeshRenderer", game.ground_renderer())])
    scenery = s.add("Scenery")
    game.add_house(s, scenery)
    game.add_fence(s, scenery)
    game.add_pond(s, scenery)
    game.add_rocks(s, scenery, rng)
    game.add_meadow(s, scenery, rng)
    game.add_trees(s, scenery, rng)
    game.add_outskirts(s, scenery)
    for who, (x, z), yaw in (("Mother", (-24.5, -1.0), 200), ("Child", (-23.6, -1.6), 185)):
        parts, animator = game.character_animation(s, who)
        body = s.add(who, (x, game.height_at(x, z), z), euler=(0, yaw, 0), components=parts)
        game.add_hip_reference(s, body, animator)
    s.add("Main Camera", MENU_CAMERA, euler=look(MENU_CAMERA, MENU_CENTER), tag="ViewCamera", components=[
        ("Engine.Camera", {"FieldOfView": 38, "FarClipPlane": 600, "ShadowDistance": 110,
                           "PostProcess": asset("EveningPost")}),
        ("Engine.Audio.SoundListener", {})] + camera_components)


def menu_button(s, parent, name, key, top, on_click, color=GREEN, height=100, font=38):
    return button(s, parent, name, key, (560, height), (114, top), on_click, color=color, anchor=(0, 1),
                  pivot=(0, 1), font=font)


def questionnaire_panel(s, c):
    """The questionnaire's panel over everything; returns it and the id of its open button."""
    panel = s.add("Questionnaire Panel", parent=c, active=False, components=[
        stretch(), ("Engine.UI.Image", {"Color": "#06080ACC"})])
    box = s.add("Box", parent=panel, components=[centred((1100, 560), (0, 0)),
                                                  ("Engine.UI.Image", {"Color": "#141A20F2"})])
    s.add("Text", parent=box, components=[
        rect((0.5, 1), (0.5, 1), (0.5, 1), (980, 300), (0, -50))] + label(s, "questionnaire_text", 36, INK))
    open_id = s.component_id()
    ob = s.add("Open", parent=box, components=[
        rect((0.5, 0), (0.5, 0), (1, 0), (440, 96), (-20, 50)), ("Engine.UI.Image", {"Color": WARM + "E6"}),
        ("Engine.UI.Button", {"OnClick": [call({"asset": CLICKED}, "Raise")]}, open_id)])
    s.add("Label", parent=ob, components=[stretch()] + label(s, "questionnaire_open", 34))
    button(s, box, "Close", "questionnaire_close", (440, 96), (20, 50), [call(obj(panel), "SetActive", False)],
           color=MUTED, anchor=(0.5, 0), pivot=(0, 0), font=34)
    return panel, open_id


def main_menu():
    screen = Screen()
    s = screen.s
    countryside(s, [("Quillfen.UI.SlowOrbit", {"Center": list(MENU_CENTER), "DegreesPerSecond": 1.2})])
    c = canvas(s)
    s.add("Shade", parent=c, components=[rect((0, 0), (0, 1), (0, 0.5), (820, 0), (0, 0)),
                                         ("Engine.UI.Image", {"Color": "#0A0E12B8", "RaycastTarget": False})])
    s.add("Title", parent=c, components=[
        rect((0, 1), (0, 1), (0, 1), (760, 150), (110, -120))] + label(s, "menu_title", 118, INK, "Left"))
    s.add("Tagline", parent=c, components=[
        rect((0, 1), (0, 1), (0, 1), (680, 110), (114, -270))] + label(s, "menu_tagline", 34, "#CFC4B2", "Left"))
    continue_id, reset_id, background_id = s.component_id(), s.component_id(), s.component_id()
    # Continue: a dark button whose accent strip and label take the save's colours. The game
    # scene loads the "Auto" save into the store as it starts, and the bag's load adds to what
    # it holds; so continuing empties the bag and lets that start load the save, exactly once
    # (ContinueSave here as well would load it twice and double every saved item).
    cont_button_id = s.component_id()
    cont = s.add("Continue", parent=c, components=[
        rect((0, 1), (0, 1), (0, 1), (560, 100), (114, -440)), ("Engine.UI.Image", {"Color": "#141A20E6"}),
        ("Engine.UI.Button", {"OnClick": [
            call(component(reset_id), "ResetStatsFunction"),
            call(component(screen.loader), "LoadLevelIndex", GAME_INDEX),
            call({"asset": CLICKED}, "Raise")]}, cont_button_id)])
    s.add("Accent", parent=cont, components=[
        rect((0, 0), (0, 1), (0, 0.5), (12, 0), (0, 0)),
        ("Engine.UI.Image", {"Color": INK, "RaycastTarget": False}, background_id)])
    cont_text_id = s.component_id()
    s.add("Label", parent=cont, components=[stretch(), ("Engine.UI.Text", {
        "Text": "", "FontSize": 38, "HorizontalAlignment": "Center", "VerticalAlignment": "Middle",
        "Color": INK, "RaycastTarget": False}, cont_text_id),
        ("Quillfen.Localization.TranslateTextMeshPro", {"textMesh": component(cont_text_id),
                                                        "languageChanged": game.LANGUAGE_CHANGED,
                                                        "LocalizationID": "menu_continue"})])
    menu_button(s, c, "New Game", "menu_new_game", -560, [
        call(component(reset_id), "ResetStatsFunction"),
        call({"asset": asset("SaveManager")}, "ClearSave", "Auto"),
        call(component(screen.loader), "LoadLevel", "NewGame")], color=WARM)
    menu_button(s, c, "Questionnaire", "menu_questionnaire", -680,
                [call({"asset": menu_asset("OpenQuestionnaire")}, "Raise")], color=MUTED, height=84, font=32)
    menu_button(s, c, "Quit", "menu_quit", -784, screen.quit(), color=MUTED, height=84, font=32)
    for i, (name, key, table) in enumerate((("English", "language_english", "EnglishUS"),
                                            ("Danish", "language_danish", "Danish"))):
        button(s, c, name, key, (270, 64), (114 + i * 290, 70), [
            call({"asset": game.LANGUAGES}, "SetCurrentLanguage", {"asset": "assets/loc/%s.asset" % table})],
            color=MUTED, anchor=(0, 0), pivot=(0, 0), font=28)
    panel, open_id = questionnaire_panel(s, c)
    values = ["PlayerHealth", "PlayerStamina", "PlayerMoral", "KidHealth", "KidStamina", "KidMoral"]
    s.add("Menu", components=[
        ("Quillfen.UI.Continue", {"ContinueButton": component(cont_button_id),
                                  "ContinueButtonBackGround": component(background_id),
                                  "ContinueText": component(cont_text_id), "SaveManager": asset("SaveManager"),
                                  "SaveID": "Auto", "OnColor": "#E9C46A", "OffColor": "#F4EBDD59"}, continue_id),
        ("ResetAllStats", dict({v + "Variable": asset(v) for v in values},
                               Inventory=asset("Bag"), Dominating=asset("Dominating")), reset_id),
        ("Quillfen.UI.QuestionnaireMenu", {"QuestionnaireLink": QUESTIONNAIRE,
                                           "OpenQuestionnaire": menu_asset("OpenQuestionnaire"),
                                           "TopPanel": obj(panel), "ButtonOpen": component(open_id)})])
    return screen.finish([(panel, [call(obj(panel), "SetActive", False)]), (None, screen.quit())])


# ---------------------------------------------------------------------------
# The new game's picture sequence
# ---------------------------------------------------------------------------

STORY = [  # (object, picture, caption key); the intro first
    ("Intro", "Intro", "story_intro"),
    ("Scene1", "Scene1", "story_scene1"),
    ("Scene2", "Scene2", "story_scene2"),
    ("Scene3", "Scene3", "story_scene3")]
STEP_SECONDS = [0.0, 5.0, 10.5, 16.0, 21.5]  # steps 0..3, then -1 (black and the game's load)


def picture(s, parent, name, sprite, key, active=False):
    """A full-screen picture with its caption on a dark band at the bottom."""
    p = s.add(name, parent=parent, active=active, components=[
        stretch(), ("Engine.UI.Image", {"Sprite": PICTURES % sprite, "RaycastTarget": False}),
        ("Engine.UI.CanvasGroup", {"BlocksRaycasts": False}),
        ("Quillfen.UI.FadeInOnEnable", {"Seconds": 0.5})])  # over the picture before, which goes after 0.5 s
    band = s.add("Caption Band", parent=p, components=[
        rect((0, 0), (1, 0), (0.5, 0), (0, 190), (0, 0)),
        ("Engine.UI.Image", {"Color": "#05070ACC", "RaycastTarget": False})])
    s.add("Caption", parent=band, components=[stretch()] + label(s, key, 44, INK))
    return p


def new_game():
    screen = Screen()
    s = screen.s
    title_camera(s)
    c = canvas(s)
    shown = {}
    for name, sprite, key in STORY:
        shown[name] = picture(s, c, name, sprite, key)
    black = s.add("Black", parent=c, active=False, components=[
        stretch(), ("Engine.UI.Image", {"Color": "#000000"}), ("Engine.UI.CanvasGroup", {}),
        ("Quillfen.UI.FadeInOnEnable", {"Seconds": 0.5})])
    s.add("Words", parent=black, components=[centred((1400, 80), (0, 0))] + label(s, "story_loading", 40, "#BDB2A2"))
    manager, step = s.component_id(), s.component_id()
    button(s, c, "Skip", "story_skip", (220, 72), (-40, -40), [call(component(step), "TakeStep", -1)],
           color=MUTED, anchor=(1, 1), pivot=(1, 1), font=30)
    s.add("Sequence", components=[
        ("Quillfen.UI.StartNewGameAnimation", dict({k: obj(v) for k, v in shown.items()}, Black=obj(black),
                                                   IntroSoundEvent="Play_StoryIntro",
                                                   Scene1SoundEvent="Play_StoryScene1"), manager),
        ("Quillfen.UI.NewGameAnimationStep", {"AnimationManager": component(manager)}, step),
        ("Quillfen.UI.TimedResponses", {"Entries": [
            {"Seconds": t, "Response": [call(component(step), "TakeStep", i if i < 4 else -1)]}
            for i, t in enumerate(STEP_SECONDS)]})])
    return screen.finish([(None, screen.to_menu())])


# ---------------------------------------------------------------------------
# The trait picture at the journey's end
# ---------------------------------------------------------------------------

def trait_picture():
    screen = Screen()
    s = screen.s
    title_camera(s)
    c = canvas(s)
    image_id = s.component_id()
    s.add("Trait Image", parent=c, components=[
        stretch(), ("Engine.UI.Image", {"Sprite": PICTURES % "TraitNone", "RaycastTarget": False}, image_id)])
    band = s.add("Band", parent=c, components=[
        rect((0, 1), (1, 1), (0.5, 1), (0, 210), (0, 0)),
        ("Engine.UI.Image", {"Color": "#05070ACC", "RaycastTarget": False})])
    s.add("Title", parent=band, components=[
        rect((0, 1), (1, 1), (0.5, 1), (0, 110), (0, -24))] + label(s, "trait_title", 64, INK))
    s.add("Subtitle", parent=band, components=[
        rect((0, 1), (1, 1), (0.5, 1), (0, 60), (0, -132))] + label(s, "trait_subtitle", 32, "#CFC4B2"))
    button(s, c, "Menu", "trait_menu", (420, 96), (0, 60), screen.to_menu(), color=WARM,
           anchor=(0.5, 0), pivot=(0.5, 0))
    s.add("Trait", components=[("Quillfen.UI.BehaviorChange", {
        "TraitImage": component(image_id), "Aggressive": PICTURES % "TraitAggressive",
        "Analytical": PICTURES % "TraitAnalytical", "Playful": PICTURES % "TraitPlayful",
        "DominatingTrait": asset("Dominating")})])
    return screen.finish([(None, screen.to_menu())])


# ---------------------------------------------------------------------------
# Assets, the sound bank, the icon, the build list
# ---------------------------------------------------------------------------

def write_json(path, value):
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def write_assets():
    folder = os.path.join(CONTENT, "assets", "menus")
    events = ["MenuClicked", "ScreenStarted", "OpenQuestionnaire", "JourneyEnded"]
    for e in events:
        write_json(os.path.join(folder, e + ".asset"), {"type": "Quillfen.Events.GameEvent", "fields": {}})
    write_json(os.path.join(folder, "MenuAudioObject.asset"), {"type": "Quillfen.Data.GameObjectVariable", "fields": {}})
    cues = {"ClickCue": "Play_MenuClick", "AmbienceCue": "Play_MenuAmbience"}
    for name, event in cues.items():
        write_json(os.path.join(folder, name + ".asset"), {"type": "Quillfen.Audio.AudioEvent", "fields": {
            "Event": event, "GameObjectTarget": menu_asset("MenuAudioObject")}})
    write_json(os.path.join(folder, "MenuAudio.asset"), {"type": "Quillfen.Audio.AudioEventManagerStorage", "fields": {
        "ListenerGroups": [{"Event": CLICKED, "Actions": [menu_asset("ClickCue")]},
                           {"Event": STARTED, "Actions": [menu_asset("AmbienceCue")]}],
        "ManagerObject": menu_asset("MenuAudioObject")}})


def write_bank():
    """The menus' sounds, over the game's synthesized files (tools/soundgen)."""
    sounds = [
        {"name": "menu_wind", "file": "audio/amb_wind.ogg", "bus": "ambience", "loop": True, "stream": True,
         "volumeDb": -4, "fadeInMs": 2500},
        {"name": "menu_birds", "file": "audio/amb_birds.ogg", "bus": "ambience", "loop": True, "stream": True,
         "volumeDb": -6, "fadeInMs": 4000},
        {"name": "story_intro", "file": "audio/sting_welcome.ogg", "bus": "music", "priority": 95},
        {"name": "story_scene1", "file": "audio/sting_found.ogg", "bus": "music", "priority": 95},
        {"name": "menu_click", "file": "audio/ui_click.ogg", "bus": "effects", "priority": 70}]
    write_json(os.path.join(CONTENT, "audio", "Menus.audiobank"), {
        "sounds": sounds,
        "events": [{"name": "Play_MenuAmbience", "actions": [{"play": "menu_wind"}, {"play": "menu_birds"}]},
                   {"name": "Play_StoryIntro", "actions": [{"play": "story_intro"}]},
                   {"name": "Play_StoryScene1", "actions": [{"play": "story_scene1"}]},
                   {"name": "Play_MenuClick", "actions": [{"play": "menu_click"}]}]})


# The story's pictures, rendered by tools/storypictures from the main menu's countryside: where
# the mother and the child stand (x, z, heading, clip, frame), the camera (eye, target, field of
# view) and the light and grade. The house stands at (-30, 6), the pond at (-16, -20), the road
# runs east at z 13..19.
MOODS = {  # sun colour, intensity, direction; saturation, vignette, its colour, exposure
    "evening": ([1.0, 0.76, 0.52], 2.3, [24, 62, 0], 14, 0.34, [0.08, 0.04, 0.02], 1.0),
    "dusk": ([1.0, 0.55, 0.35], 1.6, [10, 70, 0], -10, 0.5, [0.05, 0.02, 0.04], 0.9),
    "heavy": ([0.85, 0.7, 0.6], 1.8, [30, 40, 0], -25, 0.45, [0.03, 0.03, 0.05], 0.95),
    "hope": ([1.0, 0.82, 0.6], 2.6, [16, 95, 0], 20, 0.3, [0.1, 0.05, 0.02], 1.05),
    "aggressive": ([1.0, 0.45, 0.3], 2.4, [14, 60, 0], 10, 0.55, [0.35, 0.02, 0.02], 1.0),
    "analytical": ([0.75, 0.85, 1.0], 2.2, [40, 30, 0], -20, 0.4, [0.02, 0.06, 0.16], 1.0),
    "playful": ([1.0, 0.88, 0.55], 2.6, [35, 80, 0], 22, 0.25, [0.18, 0.12, 0.02], 1.04)}
SHOTS = [  # picture, mother, child, eye, target, field of view, mood
    ("Intro", (-24.5, -1.0, 200, "Idle", 0), (-23.6, -1.6, 185, "Idle", 60), (30, 26, -52), (-20, 2, 4), 42, "dusk"),
    ("Scene1", (-27.0, 1.5, 150, "Idle", 30), (-26.1, 0.9, 140, "Idle", 200),
     (-19.5, 2.2, -6.5), (-27.5, 1.4, 2.5), 34, "evening"),
    ("Scene2", (2.0, 14.6, 92, "Walk", 10), (2.0, 13.3, 92, "Walk", 20), (-4.0, 2.6, 6.0), (3.5, 1.0, 14.0), 36, "heavy"),
    ("Scene3", (-12.0, -13.0, 130, "Idle", 90), (-12.9, -13.5, 140, "Idle", 10),
     (-6.5, 2.4, -6.0), (-18.0, 0.6, -22.0), 40, "hope"),
    ("TraitNone", (-24.5, -1.0, 200, "Idle", 0), (-23.6, -1.6, 185, "Idle", 60),
     (-21.5, 1.8, -7.5), (-24.0, 0.9, -1.2), 30, "evening"),
    ("TraitAggressive", (-25.6, -0.4, 210, "Idle", 150), (-23.6, -1.6, 200, "Idle", 40),
     (-22.3, 1.3, -5.6), (-23.6, 0.7, -1.6), 28, "aggressive"),
    ("TraitAnalytical", (-25.6, -0.4, 210, "Idle", 150), (-23.6, -1.6, 150, "Idle", 100),
     (-20.6, 1.5, -5.0), (-23.6, 0.6, -1.6), 28, "analytical"),
    ("TraitPlayful", (-25.6, -0.4, 210, "Idle", 150), (-23.6, -1.6, 175, "Walk", 15),
     (-21.4, 1.1, -5.8), (-23.6, 0.7, -1.6), 30, "playful")]


def write_shots():
    """tools/storypictures' list: positions on the ground and camera points lifted by the field's height."""
    def figure(x, z, yaw, clip, frame):
        return {"position": [x, round(game.height_at(x, z), 4), z], "yaw": yaw, "clip": clip, "frame": frame}

    def lifted(p):
        return [p[0], round(p[1] + game.height_at(p[0], p[2]), 4), p[2]]
    shots = []
    for name, mother, child, eye, target, fov, mood in SHOTS:
        sun, intensity, direction, saturation, vignette, edge, exposure = MOODS[mood]
        shots.append({"file": name + ".png", "Mother": figure(*mother), "Child": figure(*child),
                      "eye": lifted(eye), "target": lifted(target), "fov": fov,
                      "sun": sun, "intensity": intensity, "sunEuler": direction, "saturation": saturation,
                      "vignette": vignette, "edge": edge, "exposure": exposure})
    write_json(os.path.join(HERE, "StoryShots.json"), {"shots": shots})


def png(path, width, height, pixel):
    """Writes an RGBA PNG whose pixels `pixel(x, y)` gives as 0..255 tuples (y down)."""
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def headphones_icon(x, y, size=256):
    """White headphones on clear ground: a band over the head and two ear cups, softly edged."""
    u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1  # -1..1, v down
    edge = 2.0 / size
    band = abs(math.hypot(u, v - 0.15) - 0.72) - 0.07  # distance outside the band's ring
    band = band if v < 0.2 else 1
    cups = min(max(abs(u - sx * 0.72) - 0.16, abs(v - 0.42) - 0.26) for sx in (-1, 1))
    d = min(band, cups)
    alpha = max(0.0, min(1.0, 0.5 - d / edge))
    return (255, 255, 255, int(alpha * 255 + 0.5))


def write_manifest():
    path = os.path.join(CONTENT, "manifest.json")
    with open(path) as f:
        manifest = json.load(f)
    paths = {e["name"]: e.get("path") for e in manifest["scenes"] if isinstance(e, dict)}
    manifest["scenes"] = [{"name": n, "path": paths.get(n) or "scenes/%s.scene" % n} for n in SCENES]
    manifest["firstScene"] = "Headphones"
    with open(path, "w") as f:
        f.write("{\n  \"scenes\": [\n")
        f.write(",\n".join("    " + json.dumps(e) for e in manifest["scenes"]))
        f.write("\n  ],\n  \"firstScene\": %s,\n  \"resources\": %s\n}\n" % (
            json.dumps(manifest["firstScene"]), json.dumps(manifest["resources"])))


def main():
    os.makedirs(os.path.join(HERE, "pictures"), exist_ok=True)
    write_assets()
    write_bank()
    png(os.path.join(HERE, "Headphones.png"), 256, 256, headphones_icon)
    for name, build in (("Headphones", headphones), ("MainMenu", main_menu), ("NewGame", new_game),
                        ("TraitPicture", trait_picture)):
        with open(os.path.join(CONTENT, "scenes", name + ".scene"), "w") as f:
            json.dump(build(), f, separators=(",", ":"))
            f.write("\n")
    write_manifest()
    write_shots()


if __name__ == "__main__":
    main()
