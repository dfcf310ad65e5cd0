// The audio event manager: groups listening while it is active, parameters pushed every frame.
#include "audio/events/audio_event_manager.h"

#include <gtest/gtest.h>

#include "audio/actions/audio_event.h"
#include "engine/log/log.h"
#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {
namespace {

using namespace Quillfen::Audio;

// Works through one global parameter, P: actions made by SetP write it and P() reads it back, so a
// test can tell which action ran last. The storage starts empty and is filled before a manager is
// added.
class AudioEventManagerTest : public GameAudioFixture {
protected:
    using Actions = std::vector<Engine::Ref<AudioAction>>;
    // Goes through Ref<T> first, then converts to the base reference that the action lists hold.
    template <class T>
    static Engine::Ref<AudioAction> As(const std::shared_ptr<T>& a) { return Engine::Ref<T>(a); }
    std::shared_ptr<AudioRTPC> SetP(float value) {
        auto a = Keep(std::make_shared<AudioRTPC>());
        a->RTPC = "P";
        a->IsGlobal = true;
        a->Value.Constant = value;
        return a;
    }
    // The -1 is a value no test sets, so a failed read cannot pass for a real one.
    float P() {
        float v = -1;
        EXPECT_TRUE(sound->GetGameParameter("P", v));
        return v;
    }
    std::shared_ptr<AudioEventManagerStorage> storage = Keep(std::make_shared<AudioEventManagerStorage>());
};

TEST_F(AudioEventManagerTest, GroupsOnOneEventBothRunTheOneAppendedLastFirst) {
    auto raised = Event("Raised");
    storage->ListenerGroups.resize(2);
    storage->ListenerGroups[0].Event = raised;
    // Only the last write to P survives, so the values reveal the order: running the groups as
    // listed would leave 3, while the expected 2, 3, 1 leaves 1.
    storage->ListenerGroups[0].Actions = Actions{As(SetP(1))};
    storage->ListenerGroups[1].Event = raised;
    storage->ListenerGroups[1].Actions = Actions{As(SetP(2)), As(SetP(3))};
    Add<AudioEventManager>("Audio", [&](AudioEventManager& m) { m.Storage = storage; });
    ASSERT_EQ(raised->Listeners.size(), 2u);
    raised->Raise();
    EXPECT_EQ(P(), 1);  // the second group ran first (2 then 3), the first one last
}

TEST_F(AudioEventManagerTest, RaisingAnEventPostsItsSoundOnTheManagersObject) {
    auto bagFull = Event("BagFull");
    auto slot = Slot(nullptr);
    // The slot starts out null and the manager puts its own object in it. The cue targets the same
    // slot, so its sound plays on the manager.
    storage->ManagerObject = slot;
    auto cue = Keep(std::make_shared<AudioEvent>());
    cue->Event = "Play_Short_2500";
    cue->GameObjectTarget = slot;
    storage->ListenerGroups.resize(1);
    storage->ListenerGroups[0].Event = bagFull;
    storage->ListenerGroups[0].Actions = Actions{As(cue), nullptr};  // a missing action is passed over
    AudioEventManager& manager = Add<AudioEventManager>("Audio", [&](AudioEventManager& m) { m.Storage = storage; });
    EXPECT_EQ(slot->Value.Get(), manager.entity().Get());
    bagFull->Raise();
    EXPECT_NEAR(ToneDb(Frames(0.3), 2500, 0.05, 0.25), kToneDb, 0.2);

    // Deactivating the manager takes its listener off the event, so the second raise reaches
    // nobody and the tone is absent.
    manager.entity()->SetActive(false);
    EXPECT_EQ(bagFull->Listeners.size(), 0u);
    bagFull->Raise();
    EXPECT_LT(ToneDb(Frames(0.3), 2500, 0.0, 0.3), -80);
}

TEST_F(AudioEventManagerTest, ParametersFollowTheirValuesEveryFrame) {
    auto shared = Value(2);
    auto push = SetP(0);
    // The value now comes from the shared variable and no longer from the constant 0 given to
    // SetP, so P reads 2 after a frame.
    push->Value.UseVariable = true;
    push->Value.Variable = shared;
    storage->RTPCs = {push};
    Add<AudioEventManager>("Audio", [&](AudioEventManager& m) { m.Storage = storage; });
    Frame();
    EXPECT_EQ(P(), 2);
    // Nothing is raised here: the change reaches P only through the push of the next frame.
    shared->Value = 5;
    Frame();
    EXPECT_EQ(P(), 5);
}

TEST_F(AudioEventManagerTest, AnEmptyStorageRegistersAndPushesNothing) {
    auto raised = Event("Raised");
    // Set before the manager exists; still finding 4 after several frames shows that nothing was
    // pushed over it.
    ASSERT_TRUE(sound->SetGameParameter("P", 4));
    Add<AudioEventManager>("Audio", [&](AudioEventManager& m) { m.Storage = storage; });
    Frames(0.1);
    EXPECT_EQ(raised->Listeners.size(), 0u);
    EXPECT_EQ(P(), 4);
}

TEST_F(AudioEventManagerTest, AManagerWithoutStorageSaysSoAndDoesNothing) {
    Engine::CapturingLogSink log;
    // The empty setup leaves Storage unset. The log sink is created first so that it catches a
    // message given as early as this call.
    Add<AudioEventManager>("Audio", [](AudioEventManager&) {});
    Frames(0.1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "field 'Storage' is not set"));
}

}  // namespace
}  // namespace GameAudioTest
