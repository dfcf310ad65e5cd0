/*
 * Checks the sequence of pictures and sounds that leads into a new game. `PlayAnimation` takes a
 * step number: 0 to 3 show a picture, the first two with a sound, and -1 blacks out and starts
 * loading the game scene. The fixture builds the hidden pictures and the sequence that refers to
 * them, and the tests then call steps directly or through a wired timing step, advancing frames to
 * see delayed removals and hear the sound.
 */
#include "survival/menus/start_new_game_animation.h"

#include <gtest/gtest.h>

#include "survival/menus/new_game_animation_step.h"
#include "tests/survival/menus/menus_fixture.h"

namespace {

using Quillfen::UI::NewGameAnimationStep;
using Quillfen::UI::StartNewGameAnimation;

class NewGameSequence : public MenusTest::MenusFixture {
public:
    NewGameSequence()
        : intro(&Hidden("Intro")), scene1(&Hidden("Scene1")), scene2(&Hidden("Scene2")), scene3(&Hidden("Scene3")),
          black(&Hidden("Black")),
          sequence(Add<StartNewGameAnimation>("Sequence", [&](StartNewGameAnimation& s) {
              s.Intro = intro;
              s.Scene1 = scene1;
              s.Scene2 = scene2;
              s.Scene3 = scene3;
              s.Black = black;
              s.IntroSoundEvent = "Play_Intro";
              s.Scene1SoundEvent = "Play_Scene1";
          })) {}

    // These must stay declared before `sequence`: members are initialised in declaration order,
    // and the set-up function of `sequence` reads them. A reference turns empty once its object is
    // destroyed, which the removal test relies on.
    Engine::Ref<Engine::GameObject> intro, scene1, scene2, scene3, black;
    StartNewGameAnimation& sequence;
};

TEST_F(NewGameSequence, TheIntroShowsWithItsSound) {
    sequence.PlayAnimation(0);
    EXPECT_TRUE(intro->switchedOn());
    EXPECT_FALSE(scene1->switchedOn());
    const std::vector<float> heard = Frames(2);
    EXPECT_TRUE(Sounded(heard, 0));
    EXPECT_FALSE(Sounded(heard, 1));
}

// Each picture covers the one before, which stays for half a second and is then removed.
TEST_F(NewGameSequence, EachPictureShowsAndThePreviousGoesHalfASecondLater) {
    struct Case {
        int step;
        // Pointers to members let the table name the fixture's own references, so a case can see
        // one become empty after its object is removed.
        Engine::Ref<Engine::GameObject> NewGameSequence::*shown;
        Engine::Ref<Engine::GameObject> NewGameSequence::*removed;
        bool scene1Sound;
    };
    const Case cases[] = {{1, &NewGameSequence::scene1, &NewGameSequence::intro, true},
                          {2, &NewGameSequence::scene2, &NewGameSequence::scene1, false},
                          {3, &NewGameSequence::scene3, &NewGameSequence::scene2, false}};
    sequence.PlayAnimation(0);
    // One second lets the 0.3 s intro sound run out, so the left channel must be silent during the
    // steps that follow.
    Frames(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Engine::GameObject& removed = *(this->*c.removed);
        removed.SetActive(true);
        sequence.PlayAnimation(c.step);
        EXPECT_TRUE((this->*c.shown)->switchedOn());
        // After one frame only 0.25 s have passed and the old picture must still exist. The two
        // further frames reach 0.75 s, past the half second. They also let the 0.3 s sound of step
        // 1 end before step 2 expects silence.
        std::vector<float> heard = Frames(1);
        EXPECT_TRUE((this->*c.removed).Get()) << "removed before half a second";
        const std::vector<float> rest = Frames(2);
        heard.insert(heard.end(), rest.begin(), rest.end());
        EXPECT_FALSE((this->*c.removed).Get()) << "still there after half a second";
        EXPECT_EQ(Sounded(heard, 1), c.scene1Sound);
        EXPECT_FALSE(Sounded(heard, 0));
    }
}

TEST_F(NewGameSequence, TheEndBlacksOutAndLoadsTheSceneAtBuildIndexTwoOnce) {
    // Shown by hand, since step 3 was not played; otherwise the check that the end hides it would
    // prove nothing.
    scene3->SetActive(true);
    sequence.PlayAnimation(-1);
    EXPECT_TRUE(black->switchedOn());
    EXPECT_FALSE(scene3->switchedOn());
    const std::shared_ptr<Engine::SceneLoad> load = sequence.gameLoad();
    ASSERT_TRUE(load);
    // Repeating the end while its load exists must keep the same handle and not start another
    // load.
    sequence.PlayAnimation(-1);
    EXPECT_EQ(sequence.gameLoad(), load);
    for (int i = 0; i < 20 && !load->isDone(); ++i) Frames(1);
    Frames(10);  // time for any second load to arrive
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(world->activeScene().name, "Game");
    EXPECT_EQ(MenusTest::Arrival::built, 1);
}

TEST_F(NewGameSequence, OtherStepsChangeNothing) {
    // 4 and -2 lie just outside the known steps -1 to 3, and 100 lies far outside.
    for (int step : {4, -2, 100}) {
        sequence.PlayAnimation(step);
        for (auto* object : {&intro, &scene1, &scene2, &scene3, &black}) EXPECT_FALSE((*object)->switchedOn()) << step;
    }
    EXPECT_FALSE(sequence.gameLoad());
    const std::vector<float> heard = Frames(2);
    EXPECT_FALSE(Sounded(heard, 0));
    EXPECT_FALSE(Sounded(heard, 1));
}

TEST_F(NewGameSequence, AStepTakenFromTheSequencesTimingReachesTheManager) {
    NewGameAnimationStep& step = Add<NewGameAnimationStep>("Timing", [&](NewGameAnimationStep& s) {
        s.AnimationManager = Engine::Ref<StartNewGameAnimation>(&sequence);
    });
    const Engine::MethodInfo* take = types.Find<NewGameAnimationStep>()->FindMethod("TakeStep");
    ASSERT_NE(take, nullptr);
    Engine::Response wired;
    // The number travels from the wired call through `TakeStep` to the sequence, where step 2
    // shows the second scene's picture.
    wired.calls.push_back({Engine::Ref<Engine::Object>(&step), take, Engine::Argument(2)});
    wired.Invoke();
    EXPECT_TRUE(scene2->switchedOn());
}

}  // namespace
