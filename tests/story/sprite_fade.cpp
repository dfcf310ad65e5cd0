// Cross-fades of image groups, stepped with a recorded frame time.
#include "story/sprite_fade.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "tests/story/story_fixture.h"

using Quillfen::Story::SpriteFade;

namespace {

// A world with one animation, "Dawn", that fades `from` out and `to` in. The holder is off while
// the component is added and filled, so it does not wake with an empty list. The pointers belong
// to the world and are valid as long as it is.
struct Stage {
    Stage() {
        world = std::make_unique<Engine::World>(StoryTest::Types(), std::filesystem::temp_directory_path());
        from = &world->CreateGameObject("From").AddComponent<Engine::UI::Image>();
        to = &world->CreateGameObject("To").AddComponent<Engine::UI::Image>();
        from->color.a = 1;
        to->color.a = 0;
        Engine::GameObject& holder = world->CreateGameObject("Fades");
        holder.SetActive(false);
        fade = &holder.AddComponent<SpriteFade>();
        fade->Animations.push_back({"Dawn", {from}, {to}});
        holder.SetActive(true);
        world->Step(0.02f);  // starts it
    }
    std::unique_ptr<Engine::World> world;
    Engine::UI::Image* from = nullptr;
    Engine::UI::Image* to = nullptr;
    SpriteFade* fade = nullptr;
};

}  // namespace

TEST(SpriteFade, HalfwayAfterOneSecondAndDoneAfterTwo) {
    Stage stage;
    stage.fade->Fade("Dawn");
    EXPECT_TRUE(stage.fade->fading);
    // 50 steps of 0.02 s are one second, half of the fade, so both alphas meet at 0.5.
    for (int i = 0; i < 50; ++i) stage.world->Step(0.02f);
    EXPECT_NEAR(stage.from->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(stage.to->color.a, 0.5f, 1e-4f);
    EXPECT_TRUE(stage.fade->fading);
    // One step more than the 50 that are left, because the summed float time may fall just short
    // of two seconds.
    for (int i = 0; i < 51 && stage.fade->fading; ++i) stage.world->Step(0.02f);
    EXPECT_FALSE(stage.fade->fading);
    // Compared exactly: the fade must end on the full values, not merely close to them.
    EXPECT_EQ(stage.to->color.a, 1.0f);
    EXPECT_EQ(stage.from->color.a, 0.0f);
    EXPECT_NEAR(stage.world->time().time(), 2.02, 0.03);  // the step that started it, then two seconds
}

TEST(SpriteFade, AnUnknownAnimationIsReportedAndChangesNothing) {
    Stage stage;
    Engine::CapturingLogSink log;
    stage.fade->Fade("Dusk");
    EXPECT_FALSE(stage.fade->fading);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'Dusk'"));
    // Had a fade been started, half a second would have brought this alpha down to 0.75.
    stage.world->Step(0.5f);
    EXPECT_EQ(stage.from->color.a, 1.0f);
}
