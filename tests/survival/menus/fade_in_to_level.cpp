/*
 * Checks a fade that blacks out an overlay image and then loads a scene by build index. `Fade`
 * wires the overlay, the `started` event and the fade time into an inactive object and then
 * activates it, which starts the fade and raises the event. From there the tests step
 * quarter-second frames and watch the image's alpha, the load handle and the active scene.
 */
#include "survival/menus/fade_in_to_level.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

#include "tests/inventory/bag_fixture.h"
#include "tests/survival/menus/menus_fixture.h"

namespace {

using Quillfen::UI::FadeInToLevel;

class FadeToLevel : public MenusTest::MenusFixture {
protected:
    FadeInToLevel& Fade(float seconds) {
        Engine::GameObject& overlay = Hidden("Fade Overlay");
        image = &overlay.AddComponent<Engine::UI::Image>();
        image->color = Engine::Color{1, 1, 1, 1};  // authored white: the fade is always to black
        return Add<FadeInToLevel>("Fade", [&](FadeInToLevel& f) {
            f.LevelIndex = 2;
            f.fadeOverlay = &overlay;
            f.loadNextSceneEvent = started;
            f.fadeTime = seconds;
        });
    }

    std::shared_ptr<Quillfen::Events::GameEvent> started = std::make_shared<Quillfen::Events::GameEvent>();
    Engine::UI::Image* image = nullptr;
};

TEST_F(FadeToLevel, TwoSecondsReachFullBlackAndStartExactlyOneLoad) {
    std::vector<std::string> raised;
    QuillfenTest::EventRecorder recorder(raised, "started");
    // The recorder has to be listening before `Fade` runs, because the event is raised while the
    // object is being activated.
    started->Listeners.push_back(&recorder);
    FadeInToLevel& fade = Fade(2);
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_TRUE(image->entity()->switchedOn());
    EXPECT_EQ(image->color, (Engine::Color{0, 0, 0, 0}));
    // Each frame of a quarter second adds an eighth.
    for (int frame = 1; frame < 8; ++frame) {
        Frames(1);
        EXPECT_FLOAT_EQ(image->color.a, frame / 8.0f) << frame;
        EXPECT_FALSE(fade.levelLoad()) << frame;
    }
    Frames(1);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_EQ(image->color.r + image->color.g + image->color.b, 0);
    // The copied pointer keeps the load handle alive for the checks below, whatever happens to the
    // fade once "Game" replaces "Menu".
    const std::shared_ptr<Engine::SceneLoad> load = fade.levelLoad();
    ASSERT_TRUE(load);
    for (int i = 0; i < 20 && !load->isDone(); ++i) Frames(1);
    EXPECT_TRUE(load->isDone());
    Frames(10);  // time for any second load to arrive
    EXPECT_EQ(world->activeScene().name, "Game");
    EXPECT_EQ(MenusTest::Arrival::built, 1);
    EXPECT_EQ(raised.size(), 1u);
    started->Listeners.Remove(&recorder);
}

// A fade authored without a positive time would divide by zero; it is black at once.
TEST_F(FadeToLevel, AFadeTimeOfZeroIsBlackInOneFrame) {
    FadeInToLevel& fade = Fade(0);
    Frames(1);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_TRUE(fade.levelLoad());
}

TEST_F(FadeToLevel, ABuildIndexOutsideTheListIsAnErrorAndNoLoad) {
    Engine::CapturingLogSink log;
    FadeInToLevel& fade = Fade(0.25f);
    // Set after the fade has begun, so the index must be read when the fade ends. The list holds
    // build indices 0 to 2, and a fade of 0.25 s is over after the first of the three frames.
    fade.LevelIndex = 7;
    Frames(3);
    EXPECT_FALSE(fade.levelLoad());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no scene with build index 7"));
    EXPECT_EQ(world->activeScene().name, "Menu");
}

}  // namespace
