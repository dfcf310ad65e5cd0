/*
 * Checks that the screen shows one of two notes depending on whether the platform plug-in reports
 * a headset, and that it asks for 60 frames a second and an awake display. The environment names
 * the test plug-in, and a second variable switches its answer between passes, so both cases run in
 * one program.
 */
#include "survival/menus/headphones_recommended_screen.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/survival/menus/menus_fixture.h"

namespace {

using Quillfen::Polish::HeadphonesRecommendedScreen;

class HeadphonesScreen : public MenusTest::MenusFixture {
protected:
    // The plug-in is found once per program; every test here uses the switchable one.
    HeadphonesScreen() { ::setenv("QUILLFEN_PLATFORM_PLUGIN", QF_TEST_HEADSET_PLUGIN, 1); }
    ~HeadphonesScreen() override { ::unsetenv("QF_TEST_HEADSET"); }
};

TEST_F(HeadphonesScreen, ShowsTheNoteThatFitsTheHeadsetAndAsksForSixtyFramesAwake) {
    struct Case {
        const char* plugged;
        bool headphonesShown;
    };
    for (const Case c : {Case{"1", true}, Case{"0", false}}) {
        SCOPED_TRACE(c.plugged);
        ::setenv("QF_TEST_HEADSET", c.plugged, 1);
        // Both settings are put back to other values on each pass, so the second pass cannot
        // succeed on what the first one left.
        world->time().aimedFrameRate = -1;
        world->time().keepScreenAwake = false;
        Engine::GameObject& withHeadphones = world->CreateGameObject("With headphones");
        Engine::GameObject& without = world->CreateGameObject("Without headphones");
        // Each note starts in the opposite of its expected state, so the screen has to switch one
        // on and the other off.
        withHeadphones.SetActive(!c.headphonesShown);
        without.SetActive(c.headphonesShown);
        Add<HeadphonesRecommendedScreen>("Screen", [&](HeadphonesRecommendedScreen& s) {
            s.ifHeadphones = &withHeadphones;
            s.ifNoHeadphones = &without;
        });
        Frames(1);
        EXPECT_EQ(withHeadphones.switchedOn(), c.headphonesShown);
        EXPECT_EQ(without.switchedOn(), !c.headphonesShown);
        EXPECT_EQ(world->time().aimedFrameRate, 60);
        EXPECT_TRUE(world->time().keepScreenAwake);
    }
}

}  // namespace
