// A canvas authored in a scene file: every widget type and field kind the
// interface describes, read from content and working once loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/register_types.h"
#include "engine/render/screen.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/image.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Objects refer to their parent by object id, and fields refer to components by component id. The
// button points back to image 30 and ahead to log 40, which is listed after it, so links cannot
// depend on the order of reading. Several fields are given odd values on purpose, such as a fill
// of 1.7 and a colour without alpha.
const char* const kScene = R"({"objects": [
  {"id": 1, "name": "Hud", "components": [
    {"type": "Engine.UI.LayoutBox"},
    {"type": "Engine.UI.Canvas", "fields": {"UIScaleMode": "ScaleWithScreenSize", "ReferenceResolution": [400, 300],
                                            "MatchWidthOrHeight": 1, "SortingOrder": 3}}]},
  {"id": 2, "name": "Stats", "parent": 1, "components": [
    {"type": "Engine.UI.LayoutBox", "fields": {"AnchorLow": [0, 1], "AnchorHigh": [0, 1], "Pivot": [0, 1],
                                                   "SizeOffset": [64, 64], "PivotOffset": [8, -8]}},
    {"type": "Engine.UI.CanvasGroup", "fields": {"Alpha": 0.5, "BlocksRaycasts": true}},
    {"type": "Engine.UI.Image", "id": 20, "fields": {"Sprite": "assets/ui/Disc.png", "Color": "#E69A1AFF",
        "ImageType": "Filled", "FillMethod": "Radial360", "FillOrigin": "Top", "FillClockwise": false,
        "FillAmount": 1.7, "RaycastTarget": false}}]},
  {"id": 3, "name": "Go", "parent": 1, "components": [
    {"type": "Engine.UI.LayoutBox", "fields": {"SizeOffset": [120, 40]}},
    {"type": "Engine.UI.Image", "id": 30},
    {"type": "Engine.UI.Button", "fields": {"Interactable": true, "TargetGraphic": {"component": 30},
        "Colors": {"PressedColor": "#808080"},
        "OnClick": [{"target": {"component": 40}, "method": "Clicked"}]}},
    {"type": "Test.UI.PointerLog", "id": 40}]},
  {"id": 4, "name": "Label", "parent": 3, "components": [
    {"type": "Engine.UI.LayoutBox", "fields": {"AnchorLow": [0, 0], "AnchorHigh": [1, 1], "SizeOffset": [0, 0]}},
    {"type": "Engine.UI.Text", "fields": {"Text": "Gå <alpha=#80>videre</color>", "FontSize": 18,
        "HorizontalAlignment": "Center", "VerticalAlignment": "Middle", "WordWrapping": false, "LineSpacing": 1.2}}]}
]})";

// A small content folder on disk for as long as the object lives: the manifest maps the scene's
// name to its path, and the one sprite is a copy of the real file.
struct TempContent {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "quillfen_ui_content_test";
    TempContent() {
        // The folder has a fixed name, so a run that stopped before its destructor could have left
        // files there.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "assets/ui");
        std::filesystem::copy_file(std::filesystem::path(QF_SOURCE_DIR) / "content/assets/ui/Disc.png", root / "assets/ui/Disc.png");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything reads it.
        std::ofstream(root / "manifest.json") << R"({"scenes": [{"name": "Hud", "path": "scenes/Hud.scene"}]})";
        std::ofstream(root / "scenes/Hud.scene") << kScene;
    }
    ~TempContent() { std::filesystem::remove_all(root); }
};

TEST(UIContent, AuthoredCanvasesLoadAndWork) {
    // Declared before the world, so the folder is deleted only after the world that reads from it
    // is gone.
    TempContent content;
    Screen::SetSize(800, 600);
    World world(UITest::Types(), content.root);
    // The loaders must be registered before the scene is loaded, because the scene names a sprite
    // to load.
    RegisterRenderLoaders(world.assets());
    RegisterUILoaders(world.assets());
    PointerRouter events;
    world.AddSystem(events);
    world.LoadScene("Hud");
    // The log is shared between tests, so lines left by an earlier one are cleared before the full
    // comparison at the end.
    UITest::PointerLog::Lines().clear();

    GameObject& stats = *world.Find("Stats");
    Image& gauge = *stats.FindComponent<Image>();
    // The next line goes through this reference, so a sprite that failed to load has to stop the
    // test here.
    ASSERT_TRUE(gauge.sprite);
    EXPECT_EQ(gauge.sprite->width(), 128);
    EXPECT_EQ(gauge.imageType, ImageType::Filled);
    EXPECT_EQ(gauge.fillOrigin, FillOrigin::Top);
    EXPECT_FALSE(gauge.fillClockwise);
    EXPECT_EQ(gauge.fillAmount(), 1) << "fill amounts read back clamped";
    EXPECT_FALSE(gauge.raycastTarget);
    EXPECT_FLOAT_EQ(stats.FindComponent<CanvasGroup>()->alpha, 0.5f);

    Text& label = *world.Find("Label")->FindComponent<Text>();
    // The string keeps its markup as written; the tags are not stripped from the field on loading.
    EXPECT_EQ(label.text, "Gå <alpha=#80>videre</color>");
    EXPECT_EQ(label.horizontalAlignment, HorizontalAlignment::Center);
    EXPECT_FALSE(label.wordWrapping);

    Button& button = *world.Find("Go")->FindComponent<Button>();
    // The component id in the file has become a reference to the very image on the button's
    // object.
    EXPECT_EQ(button.targetGraphic.Get(), world.Find("Go")->FindComponent<Image>());
    // Hexadecimal 80 is 128, and a colour written without alpha is opaque. Only this colour was
    // given in the file, so the normal one is still white.
    EXPECT_EQ(button.colors.pressedColor, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    EXPECT_EQ(button.colors.normalColor, (Color{1, 1, 1, 1})) << "unauthored fields keep their defaults";

    // 800 x 600 against 400 x 300 by height: two pixels a unit. The gauge sits
    // 8 units in from the top-left corner; the button is in the middle.
    world.Step(0.02f);
    // Corner 1 is the top left: 8 units * 2 pixels = 16 from the left, and 600 - 16 = 584 from the
    // bottom.
    auto corners = stats.FindComponent<LayoutBox>()->WorldCorners();
    EXPECT_NEAR(corners[1].x, 16, 1e-3f);
    EXPECT_NEAR(corners[1].y, 584, 1e-3f);
    // The button is 120 x 40 units, so it covers 280 to 520 by 260 to 340 pixels around the middle
    // of the screen. The label is stretched over all of it, so it is what lies under the finger.
    UITest::Touch(world, 0, {400, 300}, TouchPhase::Began);
    world.Step(0.02f);
    UITest::Touch(world, 0, {400, 300}, TouchPhase::Ended);
    world.Step(0.02f);
    // The press on the label reaches the button's object, whose components hear
    // the click in their order: the button (running its wired response) first.
    EXPECT_EQ(UITest::PointerLog::Lines(), (std::vector<std::string>{"Go.Down", "Go.Up", "Go.Clicked", "Go.Click"}));
    // The router was declared after the world and is destroyed before it, so it has to leave the
    // world first.
    world.RemoveSystem(events);
}

}  // namespace
