// The way the game starts and ends a session, played as a player does: the
// headphones screen, the main menu, a new game through its pictures into the
// walk, continuing a saved walk, and quitting from the pause panel.
#include <algorithm>

#include <gtest/gtest.h>

#include "core/data/float_variable.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "inventory/inventory.h"
#include "tests/e2e/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

using QuillfenTest::GameRun;

constexpr int kSecond = 60;  // frames of GameRun::kFrameTime

std::shared_ptr<Quillfen::Data::FloatVariable> Value(GameRun& run, const std::string& name) {
    return run.world().assets().Load<Quillfen::Data::FloatVariable>("assets/game/" + name + ".asset").Lock();
}

std::shared_ptr<Quillfen::Player::Inventory> Bag(GameRun& run) {
    return run.world().assets().Load<Quillfen::Player::Inventory>("assets/game/Bag.asset").Lock();
}

/// Steps until the active scene is `scene`, at most `frames`; true when it got there.
bool ReachScene(GameRun& run, const std::string& scene, int frames) {
    for (int i = 0; i < frames && run.world().activeScene().name != scene; ++i) run.Frame();
    return run.world().activeScene().name == scene;
}

bool Active(GameRun& run, const std::string& name) { return run.world().Find(name) != nullptr; }

// Without --scene the program plays the build list's first scene; the new game's pictures
// lead to build index 2.
TEST(Menus, TheGameStartsAtTheHeadphonesScreenAndTheWalkIsBuildIndexTwo) {
    const Engine::Manifest manifest = Engine::Manifest::Load(QuillfenTest::ShippedContent());
    EXPECT_EQ(manifest.firstScene, "Headphones");
    ASSERT_GT(manifest.scenes.size(), 2u);
    EXPECT_EQ(manifest.scenes[2], "Game");
    for (const char* scene : {"MainMenu", "NewGame", "TraitPicture", "Showcase"})
        EXPECT_NE(std::find(manifest.scenes.begin(), manifest.scenes.end(), scene), manifest.scenes.end()) << scene;
}

TEST(Menus, FromTheHeadphonesScreenANewGamePlaysItsPicturesIntoTheWalk) {
    GameRun run(QuillfenTest::ShippedContent(), "Headphones");
    run.Frames(10);
    // exactly one of the two notes, as the platform plug-in answers
    EXPECT_NE(Active(run, "If Headphones"), Active(run, "If No Headphones"));
    EXPECT_EQ(run.world().time().aimedFrameRate, 60);
    EXPECT_TRUE(run.world().time().keepScreenAwake);
    run.Tap(run.WidgetCentre("Tap To Continue"));
    ASSERT_TRUE(ReachScene(run, "MainMenu", 5));
    run.Frames(5);
    // a fresh device holds no save: continue is shut
    EXPECT_FALSE(run.Object("Continue").FindComponent<Engine::UI::Button>()->interactable);

    Bag(run)->AddItem(0);  // left from an earlier walk: a new game empties the bag
    Value(run, "PlayerHealth")->Value = 12;
    run.Tap(run.WidgetCentre("New Game"));
    ASSERT_TRUE(ReachScene(run, "NewGame", 5));
    EXPECT_EQ(Bag(run)->ItemSlotsUsed, 0);
    EXPECT_FLOAT_EQ(Value(run, "PlayerHealth")->Value, Value(run, "PlayerHealth")->InitialValue);
    run.Frames(kSecond);
    EXPECT_TRUE(Active(run, "Intro"));
    EXPECT_FALSE(Active(run, "Scene1"));
    run.Frames(5 * kSecond);  // the first picture comes at 5 s, the intro goes half a second later
    EXPECT_TRUE(Active(run, "Scene1"));
    EXPECT_FALSE(Active(run, "Intro"));
    run.Frames(6 * kSecond);
    EXPECT_TRUE(Active(run, "Scene2"));
    run.Frames(5 * kSecond);
    EXPECT_TRUE(Active(run, "Scene3"));
    ASSERT_TRUE(ReachScene(run, "Game", 8 * kSecond));
    EXPECT_EQ(run.world().activeScene().manifestIndex, 2);
    run.Frames(10);
    EXPECT_TRUE(Active(run, "PlayerController"));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(Menus, WithASaveContinueGoesStraightIntoTheSavedWalk) {
    QuillfenTest::TempDir device("menus-device");
    float health = 0;
    Engine::Vector3 where{0, 0, 0};
    {
        GameRun walk(QuillfenTest::ShippedContent(), "Game", device.path());
        walk.Frames(10);
        Value(walk, "PlayerHealth")->Value = 47;
        Value(walk, "KidMoral")->Value = 31;
        Engine::GameObject& mother = walk.Object("PlayerController");
        const Engine::Vector3 start = mother.placement().position();
        const Engine::Vector3 there = start + Engine::Vector3(-4, 0, -3);
        const Engine::Vector3 screen = Engine::Camera::Main(walk.world())->ToScreen(there);
        walk.Tap({screen.x, screen.y});  // a short walk first, so the saved place is not where she starts
        walk.Frames(300);
        ASSERT_TRUE(Bag(walk)->AddItem(1));
        ASSERT_TRUE(Bag(walk)->AddItem(1));
        walk.Tap(walk.WidgetCentre("Save Button"));
        ASSERT_FALSE(walk.SavedText("Auto").empty());
        health = Value(walk, "PlayerHealth")->Value;
        where = walk.Object("PlayerController").placement().position();
        ASSERT_GT(glm::distance(where, start), 2);
    }
    GameRun run(QuillfenTest::ShippedContent(), "Headphones", device.path());
    ASSERT_TRUE(ReachScene(run, "MainMenu", 5 * kSecond));  // the headphones screen moves on by itself
    run.Frames(5);
    EXPECT_TRUE(run.Object("Continue").FindComponent<Engine::UI::Button>()->interactable);
    run.Tap(run.WidgetCentre("Continue"));
    ASSERT_TRUE(ReachScene(run, "Game", 10));
    run.Frames(5);
    EXPECT_NEAR(Value(run, "PlayerHealth")->Value, health, 0.5f);
    EXPECT_NEAR(Value(run, "KidMoral")->Value, 31, 0.5f);
    EXPECT_LT(glm::distance(run.Object("PlayerController").placement().position(), where), 0.05f);
    const auto bag = Bag(run);
    ASSERT_EQ(bag->ItemSlotsUsed, 1);
    EXPECT_EQ(bag->ItemCount[0], 2);
    EXPECT_TRUE(bag->Contains(1));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

// A new game over a saved walk starts afresh: the bag and values of the save do not come back.
TEST(Menus, ANewGameOverASavedWalkStartsAfresh) {
    QuillfenTest::TempDir device("menus-device");
    {
        GameRun walk(QuillfenTest::ShippedContent(), "Game", device.path());
        walk.Frames(10);
        Value(walk, "PlayerHealth")->Value = 47;
        ASSERT_TRUE(Bag(walk)->AddItem(1));
        walk.Tap(walk.WidgetCentre("Save Button"));
        ASSERT_FALSE(walk.SavedText("Auto").empty());
    }
    GameRun run(QuillfenTest::ShippedContent(), "MainMenu", device.path());
    run.Frames(5);
    ASSERT_TRUE(run.Object("Continue").FindComponent<Engine::UI::Button>()->interactable);
    run.Tap(run.WidgetCentre("New Game"));
    ASSERT_TRUE(ReachScene(run, "NewGame", 5));
    run.Tap(run.WidgetCentre("Skip"));
    ASSERT_TRUE(ReachScene(run, "Game", 2 * kSecond));
    run.Frames(5);
    EXPECT_EQ(Bag(run)->ItemSlotsUsed, 0);
    EXPECT_GT(Value(run, "PlayerHealth")->Value, 90);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(Menus, TheWayBackOpensThePausePanelWhoseQuitEndsTheRun) {
    GameRun run(QuillfenTest::ShippedContent(), "Game");
    run.Frames(10);
    run.Stroke(Engine::Key::Escape);
    run.Frames(2);
    ASSERT_TRUE(Active(run, "Pause Panel"));
    EXPECT_EQ(run.world().time().gameSpeed, 0);
    run.Stroke(Engine::Key::Escape);  // back again closes it
    run.Frames(2);
    EXPECT_FALSE(Active(run, "Pause Panel"));
    EXPECT_EQ(run.world().time().gameSpeed, 1);
    run.Tap(run.WidgetCentre("Pause Button"));
    ASSERT_TRUE(Active(run, "Pause Panel"));
    EXPECT_FALSE(run.world().quitRequested);
    run.Tap(run.WidgetCentre("Quit"));
    EXPECT_TRUE(run.world().quitRequested);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
