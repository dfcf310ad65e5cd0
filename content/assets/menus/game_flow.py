"""The game scene's part of the flow between screens, added by build_scene.py:
the picture follows the mother's survival values (post-processing), a pause
panel (the pause button, Escape, a phone's Back) with continue, save, menu and
quit, and the journey's end at the far end of the road, which fades into the
trait picture."""
import math

TRAIT_SCENE = 4          # build index of "TraitPicture" (content/manifest.json, build_menus.py)
JOURNEY_END_X = 84.0     # the road's far end, short of the walk's edge at x 95
INK, WARM, GREEN, MUTED = "#F4EBDD", "#8C5A2E", "#2F4F45", "#3A4046"


def add_menu_flow(s, canvas, game):
    """`game` is build_scene's module (its helpers and the field's height)."""
    add_post_processing(s, game.asset)
    add_pause(s, canvas, game)
    add_journey_end(s, canvas, game)


def add_post_processing(s, asset):
    """Colour fringes, greyer colours and red-tinged, darker edges as the mother's health falls."""
    s.add("Post Processing", components=[("Quillfen.PostProcessing.PostProcessingManager", {
        "PostProcessProfile": asset("EveningPost"),
        "DefaultChromaticAbberation": 0.06, "DefaultVignette": 0.34, "DefaultSaturation": 14,
        "UseChromaticAbberation": True, "UseVignette": True, "UseSaturation": True,
        "ChromaticAbberationStats": "Health", "VignetteStats": "Health", "SaturationStats": "Health",
        "Health": asset("PlayerHealth"), "Morale": asset("PlayerMoral"), "Stamina": asset("PlayerStamina"),
        "MaxHealth": asset("MaxHealth"), "MaxMorale": asset("MaxMoral"), "MaxStamina": asset("MaxStamina"),
        "MinSaturation": -80, "MaxSaturation": 14,
        "StartVignette": [0.26, 0.01, 0.01, 1], "EndVignette": [0.08, 0.04, 0.02, 1]})])


def pause_button(s, game, parent, name, key, top, on_click, color):
    b = s.add(name, parent=parent, components=[
        game.rect((0.5, 1), (0.5, 1), (0.5, 1), (520, 96), (0, top)), ("Engine.UI.Image", {"Color": color + "E6"}),
        ("Engine.UI.Button", {"OnClick": on_click})])
    s.add("Label", parent=b, components=[game.stretch()] + game.label(s, key, 38, INK))


def add_pause(s, canvas, game):
    pause_id, loader, exit_id = s.component_id(), s.component_id(), s.component_id()
    opener = s.add("Pause Button", parent=canvas, components=[
        game.rect((1, 1), (1, 1), (1, 1), (96, 72), (-36, -124)), ("Engine.UI.Image", {"Color": "#2F4F45E0"}),
        ("Engine.UI.Button", {"OnClick": [{"target": {"component": pause_id}, "method": "Open"}]})])
    for dx in (-14, 14):  # the pause sign: two bars
        s.add("Bar", parent=opener, components=[
            game.rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (14, 38), (dx, 0)),
            ("Engine.UI.Image", {"Color": INK, "RaycastTarget": False})])
    panel = s.add("Pause Panel", parent=canvas, active=False, components=[
        game.stretch(), ("Engine.UI.Image", {"Color": "#06080AD0"})])
    box = s.add("Pause Box", parent=panel, components=[
        game.rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (640, 660), (0, 0)), ("Engine.UI.Image", {"Color": "#141A20F2"})])
    s.add("Title", parent=box, components=[
        game.rect((0.5, 1), (0.5, 1), (0.5, 1), (600, 100), (0, -30))] + game.label(s, "pause_title", 60, INK))
    close = {"target": {"component": pause_id}, "method": "Close"}
    pause_button(s, game, box, "Resume", "pause_continue", -160, [close], GREEN)
    pause_button(s, game, box, "Save", "pause_save", -276, [
        {"target": {"asset": game.asset("SaveManager")}, "method": "SaveCurrentState", "argument": "Auto"}], GREEN)
    pause_button(s, game, box, "Menu", "pause_menu", -392, [
        close, {"target": {"component": loader}, "method": "LoadLevel", "argument": "MainMenu"}], MUTED)
    pause_button(s, game, box, "Quit", "pause_quit", -508, [{"target": {"component": exit_id}, "method": "Exit"}], MUTED)
    s.add("Pause", components=[
        ("Quillfen.UI.PausePanel", {"Panel": {"object": panel}}, pause_id),
        ("Quillfen.SceneLoader", {}, loader), ("Quillfen.ExitGame", {}, exit_id),
        ("Quillfen.UI.BackKey", {"Ways": [
            {"WhenActive": {"object": panel}, "Response": [close]},
            {"WhenActive": None, "Response": [{"target": {"component": pause_id}, "method": "Open"}]}]})])


def add_journey_end(s, canvas, game):
    """A gate across the road's far end: the mother walking into it fades the screen to
    black and the trait picture follows."""
    x = JOURNEY_END_X
    z = game.road_z(x)
    slope = math.degrees(math.atan(game.road_z(x + 0.5) - game.road_z(x - 0.5)))
    ended = "assets/menus/JourneyEnded.asset"
    s.add("Journey End", (x, game.height_at(x, z) + 1.5, z), euler=(0, -slope, 0), layer=8, components=[
        ("Engine.Physics.BoxCollider", {"IsTrigger": True, "IsStatic": True, "Size": [3, 4, 40]}),
        ("Quillfen.Events.TriggerVolumeEventInvoker", {"OnEnter": ended, "RequireTag": "Player"})])
    overlay = s.add("Journey End Overlay", parent=canvas, active=False, components=[
        game.stretch(), ("Engine.UI.Image", {"Color": "#000000"})])
    fade = s.add("Journey End Fade", active=False, components=[("Quillfen.UI.FadeInToLevel", {
        "LevelIndex": TRAIT_SCENE, "fadeOverlay": {"object": overlay}, "fadeTime": 2.5})])
    s.add("Journey End Listener", components=[("Quillfen.Events.GameEventListener", {
        "Event": ended, "Response": [{"target": {"object": fade}, "method": "SetActive", "argument": True}]})])
