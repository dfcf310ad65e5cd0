// A character's clip cutscene: frozen, placed, played, paused and resumed by
// keys and events, and put back, on real scene objects.
#include "cinematics/animation_controller.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/timeline/timeline_file.h"
#include "player/character_movement.h"
#include "tests/support/game_types.h"

namespace {

using Quillfen::Animations::AnimationController;

// The mother standing at (2, 0, 3) facing +x, her arm lifted by the clip "Wave" over two seconds.
class AnimationControllerTest : public ::testing::Test {
protected:
    // Fills in the fields while the mother is still inactive, because activation is when the
    // controller first sees them. Each test then starts one frame of 0.1 s after activation.
    AnimationControllerTest() {
        mother.placement().localPosition = {2, 0, 3};
        mother.placement().localRotation = Engine::FromEuler({0, 90, 0});
        arm.placement().SetParent(&mother.placement(), false);
        // Differs from her own place and heading (180 degrees against 90), so that both the move
        // and the turn onto the mark can be seen.
        mark.placement().localPosition = {10, 0, -4};
        mark.placement().localRotation = Engine::FromEuler({0, 180, 0});
        clips.Clips.push_back({"Wave", wave, false});
        controller.CharacterMovement = &movement;
        controller.Animator = &clips;
        controller.IsPlayer = true;
        controller.Pause = paused;
        controller.Resume = resume;
        paused->Listeners.push_back(&pauses);
        mother.SetActive(true);  // as a scene does once her fields are read
        Frame();
    }
    // Steps the world 0.1 s with exactly the keys in `held` down. The old keys are released before
    // the new ones are set; the other way round, a key held over two calls would end up released.
    // Keys not named again are let go.
    void Frame(std::initializer_list<Engine::Key> held = {}) {
        world.input().BeginFrame();
        for (Engine::Key k : lastHeld) world.input().SetKey(k, false);
        for (Engine::Key k : held) world.input().SetKey(k, true);
        lastHeld = held;
        world.Step(0.1f);
    }
    // The clip starts the arm at no rotation, so the angle from identity is how far it has been
    // lifted, in degrees.
    float ArmAngle() const { return Engine::Angle(arm.placement().localRotation, Engine::IdentityRotation()); }

    struct Count : Quillfen::Events::IEventListener {
        void OnEventRaised() override { ++raised; }
        int raised = 0;
    } pauses;
    // The keys of the previous Frame call, copied because an initializer list does not outlast the
    // call it was passed to.
    std::vector<Engine::Key> lastHeld;
    // The arm turns 90 degrees in 2 s at an even rate, so 45 degrees a second and 4.5 degrees for
    // each Frame. The expected angles below rest on this.
    std::shared_ptr<Engine::Timeline> wave = Engine::ReadTimelineText(R"({ "Duration": 2, "Tracks": [
        { "Name": "Arm", "Kind": "Transform", "Target": "Arm",
          "Keys": [ { "Time": 0, "Position": [0, 1, 0], "Rotation": [0, 0, 0] },
                    { "Time": 2, "Position": [0, 1, 0], "Rotation": [0, 0, 90] } ] } ] })", "wave.timeline");
    std::shared_ptr<Quillfen::Events::GameEvent> paused = std::make_shared<Quillfen::Events::GameEvent>();
    std::shared_ptr<Quillfen::Events::GameEvent> resume = std::make_shared<Quillfen::Events::GameEvent>();
    // Members are built in this order and destroyed in reverse. The world has to come before the
    // object references made from it, and after the events and the counter, which then outlive the
    // components using them.
    Engine::World world{QuillfenTest::GameTypes(), std::filesystem::path()};
    // Made inactive in the initializer itself, since the components below are added to her before
    // the constructor body runs and must not start with empty fields.
    Engine::GameObject& mother = [this]() -> Engine::GameObject& {
        Engine::GameObject& m = world.CreateGameObject("PlayerController");
        m.SetActive(false);
        return m;
    }();
    Engine::GameObject& arm = world.CreateGameObject("Arm");
    Engine::GameObject& mark = world.CreateGameObject("MomMark");
    Quillfen::Player::CharacterMovement& movement = mother.AddComponent<Quillfen::Player::CharacterMovement>();
    Engine::ClipAnimator& clips = mother.AddComponent<Engine::ClipAnimator>();
    AnimationController& controller = mother.AddComponent<AnimationController>();
};

TEST_F(AnimationControllerTest, OutsideACutsceneTheClipAnimatorIsOff) {
    // Nothing in the fixture switches the clip animator off, so this is the controller's doing.
    EXPECT_FALSE(clips.enabled());
    EXPECT_TRUE(movement.PlayerCanMove);
}

TEST_F(AnimationControllerTest, StartFreezesPlacesAndPlaysAndEndPutsHerBackExactly) {
    // Compared for exact equality at the end, so the controller has to put back the saved values;
    // undoing the move by arithmetic could be off by a rounding error.
    const Engine::Vector3 stood = mother.placement().position();
    const Engine::Quaternion faced = mother.placement().rotation();
    // Takes full effect within the call: the checks that follow run before any frame has passed.
    controller.StartCutScene("Wave", &mark);
    EXPECT_FALSE(movement.PlayerCanMove);
    EXPECT_EQ(mother.placement().position(), Engine::Vector3(10, 0, -4));
    EXPECT_NEAR(Engine::Angle(mother.placement().rotation(), Engine::FromEuler({0, 180, 0})), 0, 0.01f);
    EXPECT_TRUE(clips.enabled());
    EXPECT_EQ(clips.current(), "Wave");
    EXPECT_TRUE(controller.animationIsPlaying);
    Frame();
    Frame();
    EXPECT_NEAR(ArmAngle(), 9, 0.05f) << "0.2 s of a 90-degree lift over 2 s";
    controller.EndCutscene();
    EXPECT_EQ(mother.placement().position(), stood);
    EXPECT_EQ(mother.placement().rotation(), faced);
    EXPECT_TRUE(movement.PlayerCanMove);
    EXPECT_FALSE(clips.enabled());
    EXPECT_FALSE(controller.animationIsPlaying);
}

TEST_F(AnimationControllerTest, HoldingOnePausesAndPressingTwoResumes) {
    controller.StartCutScene("Wave", &mark);
    Frame({Engine::Key::Digit1});
    Frame({Engine::Key::Digit1});
    // Key 1 wins over key 2 while both are down.
    Frame({Engine::Key::Digit1, Engine::Key::Digit2});  // two while one is held: still paused
    const float held = ArmAngle();
    EXPECT_FALSE(controller.animationIsPlaying);
    EXPECT_FLOAT_EQ(clips.Speed, 0);
    EXPECT_EQ(pauses.raised, 1) << "Pause is raised when the clip pauses, not on every frame the key is held";
    // Both keys are released here, which also makes the 2 in the next frame a new press, as it was
    // already down two frames earlier.
    Frame();
    EXPECT_FLOAT_EQ(ArmAngle(), held) << "letting go of 1 does not resume";
    Frame({Engine::Key::Digit2});
    EXPECT_TRUE(controller.animationIsPlaying);
    EXPECT_FLOAT_EQ(clips.Speed, 1);
    // Read after the resuming frame, so the check below measures one whole frame of play whether
    // or not the clip moved in the frame that resumed it.
    const float resumed = ArmAngle();
    Frame({Engine::Key::Digit2});  // held, not pressed again: it plays on
    EXPECT_NEAR(ArmAngle(), resumed + 4.5f, 0.05f) << "0.1 s more of the lift";
}

TEST_F(AnimationControllerTest, TheResumeEventResumesAPausedClip) {
    controller.StartCutScene("Wave", &mark);
    controller.PauseCutscene();
    // Works at once, without a frame or a key, because the controller has been listening since she
    // was activated.
    resume->Raise();
    EXPECT_TRUE(controller.animationIsPlaying);
    EXPECT_FLOAT_EQ(clips.Speed, 1);
}

TEST_F(AnimationControllerTest, ResumingOutsideACutsceneDoesNothing) {
    // The first pass meets a controller that has never played a clip, the second one that has just
    // finished "Wave". What the finished cutscene leaves behind must not let a resume switch the
    // clip animator on again.
    for (int i = 0; i < 2; ++i) {
        Frame({Engine::Key::Digit2});
        resume->Raise();
        EXPECT_FALSE(controller.animationIsPlaying);
        EXPECT_FALSE(clips.enabled());
        controller.StartCutScene("Wave", &mark);
        controller.EndCutscene();  // and again after one has ended
    }
}

}  // namespace
