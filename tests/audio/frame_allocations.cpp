// The game's sound work of a steady frame allocates nothing: parameters pushed,
// a meter read back, low health held, blend zones read and footsteps raised.
#include <gtest/gtest.h>

#include "audio/actions/audio_event.h"
#include "audio/events/audio_event_manager.h"
#include "audio/reactive/audio_mom_or_kid_low_health.h"
#include "audio/reactive/audio_rtpc_listener.h"
#include "audio/reactive/enviromental_ambiance.h"
#include "audio/reactive/footstep_from_animation.h"
#include "audio/reactive/stride_footsteps.h"
#include "engine/core/alloc_counter.h"
#include "engine/core/transform.h"
#include "engine/render/texture2d.h"
#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {
namespace {

using namespace Quillfen::Audio;

// Adds nothing to the shared fixture; it only gives this test a suite name of its own.
class FrameAllocationsTest : public GameAudioFixture {};

TEST_F(FrameAllocationsTest, ASteadyFrameOfTheGamesSoundAllocatesNothing) {
    auto storage = Keep(std::make_shared<AudioEventManagerStorage>());
    auto push = Keep(std::make_shared<AudioRTPC>());
    push->RTPC = "P";
    push->IsGlobal = true;
    auto shared = Value(3);
    push->Value.UseVariable = true;
    push->Value.Variable = shared;
    storage->RTPCs = {Engine::Ref<AudioRTPC>(push)};
    auto step = Event("Step");
    // Empty until the walker is made further down. The footstep action refers to the slot and not
    // to an object, so it can be set up first.
    auto walkerSlot = Slot(nullptr);
    auto play = Keep(std::make_shared<AudioEvent>());
    play->Event = "Play_Step";
    play->GameObjectTarget = walkerSlot;
    storage->ListenerGroups.resize(1);
    storage->ListenerGroups[0].Event = step;
    storage->ListenerGroups[0].Actions = {Engine::Ref<AudioAction>(Engine::Ref<AudioEvent>(play))};
    Add<AudioEventManager>("Audio", [&](AudioEventManager& m) { m.Storage = storage; });

    auto meter = Value(0);
    Add<AudioRTPCListener>("Meter", [&](AudioRTPCListener& l) {
        l.wwiseRTPC = "EffectsMeter";
        l.ScaledRTPCValue = meter;
        l.MultiplyRTPCValueBy = 1;
    });
    // These two never change during the test, so the health state settles in the warm-up and is
    // merely held in the measured frames.
    auto mom = Value(10), kid = Value(50);
    Add<AudioMomOrKidLowHealth>("LowHealth", [&](AudioMomOrKidLowHealth& c) {
        c.momLowHealthEvent = "Play_1000";
        c.kidLowHealthEvent = "Play_1500";
        c.lowHealthState = {"Health", "Low"};
        c.normalHealthState = {"Health", "Normal"};
        c.momHealth = mom;
        c.kidHealth = kid;
    });

    Engine::GameObject& walker = Object("Mother");
    walker.tag = "Player";
    walkerSlot->Value = Engine::Ref<Engine::GameObject>(&walker);
    auto map = Keep(std::make_shared<Engine::Texture2D>());
    // Two by two pixels of four channels need 16 bytes, all at 128.
    map->SetPixels(2, 2, std::vector<std::uint8_t>(16, 128));
    Engine::GameObject& zones = world->CreateGameObject("Zones");
    // Inactive while the component is added and its fields are set, so that it becomes active with
    // all of them in place. The walker below is handled the same way.
    zones.SetActive(false);
    zones.placement().localScale = {100, 10, 100};
    auto& ambience = zones.AddComponent<EnviromentalAmbiance>();
    ambience.BlendZones = map;
    ambience.RedChannel = "Red";
    ambience.GreenChannel = "Green";
    ambience.BlueChannel = "Blue";
    ambience.AlphaChannel = "Alpha";
    zones.SetActive(true);
    walker.SetActive(false);
    auto& stride = walker.AddComponent<StrideFootsteps>();
    auto& steps = walker.AddComponent<FootstepFromAnimation>();
    steps.FootStepEvent = step;
    steps.Animator = Engine::Ref<Engine::Component>(&stride);
    walker.SetActive(true);

    // Allocated once, outside the frame function, so the buffer itself is not counted.
    std::vector<float> blocks(static_cast<std::size_t>(sound->settings().blockFrames) * 2 * 2);  // two stereo blocks: 20 ms
    int raised = 0;
    struct Counting : Quillfen::Events::IEventListener {
        int* n;
        void OnEventRaised() override { ++*n; }
    } counting;
    counting.n = &raised;
    // Listens beside the manager on the same event, which gives a count of footsteps that does not
    // depend on the sound.
    step->Listeners.push_back(&counting);
    // One whole frame: the world advances 20 ms, the same length of sound is mixed, then
    // notifications are delivered. The walker moves about 0.054 units a frame, and the shared
    // value cycles from 0 to 9 so that there is a new parameter to push each time.
    auto frame = [&](int i) {
        walker.placement().Translate({0.05f, 0, 0.02f});  // a step every fourteen frames
        shared->Value = static_cast<float>(i % 10);
        world->Step(0.02f);
        sound->RenderOffline(blocks.data(), 2);
        sound->DeliverNotifications();
    };
    for (int i = 0; i < 100; ++i) frame(i);  // warm up: the first posts make their records
    // Drops the footsteps of the warm-up, so the last check covers the measured frames only.
    raised = 0;
    // Created after the warm-up, so one-time allocations stay out of the count.
    Engine::AllocationCounter counter;
    for (int i = 0; i < 500; ++i) frame(i);
    EXPECT_EQ(counter.Count(), 0u);
    // Without this, a walker that raised no steps would also pass with zero allocations. At a step
    // every fourteen frames, 500 frames give about 35, so 30 leaves some room.
    EXPECT_GE(raised, 30);  // footsteps were posted meanwhile
}

}  // namespace
}  // namespace GameAudioTest
