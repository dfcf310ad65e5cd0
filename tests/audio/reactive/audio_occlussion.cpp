// Occlusion states from a ray to the player, and the events of the volume.
#include "audio/reactive/audio_occlussion.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {
namespace {

// The states are heard through the effects bus: "Hushed" turns it down by 20 dB.
class OcclusionTest : public GameAudioFixture {
protected:
    OcclusionTest() { world->AddSystem(physics); }
    ~OcclusionTest() override { world->RemoveSystem(physics); }
    void Wall(const std::string& name, const std::string& tag) {
        Engine::GameObject& wall = Object(name, {0, 0, 5});
        wall.tag = tag;
        wall.AddComponent<Engine::Physics::BoxCollider>().size = {4, 4, 0.5f};
    }
    AudioOcclussion& Source(Engine::GameObject& player) {
        return Add<AudioOcclussion>("Well", [&](AudioOcclussion& o) {
            o.MaxRayDistance = 50;
            o.ThisEvent = "Play_Short_2500";
            o.NoneState = {"Mix", "Open"};
            o.OccState = {"Mix", "Hushed"};
            o.ObjTag = "Door";
            o.Player = Engine::Ref<Engine::GameObject>(&player);
        });
    }
    Engine::Physics::PhysicsWorld physics;
};

TEST_F(OcclusionTest, TheFirstThingOnTheWayToThePlayerChoosesTheState) {
    struct Case {
        const char* name;
        const char* tag;
        double heardDb;
    } cases[] = {
        {"Door", "Door", kToneDb},          // tagged and named: open
        {"Barn", "Door", kToneDb - 20},     // tagged but named otherwise: open, then occluded
        {"Barn", "", kToneDb - 20},         // untagged: occluded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.tag);
        ASSERT_TRUE(sound->SetState("Mix", "Open"));
        Engine::GameObject& player = Object("Mother", {0, 0, 10});
        Wall(c.name, c.tag);
        Source(player);
        sound->PostEvent("Play_1700", nullptr);
        const std::vector<float> heard = Frames(0.3);
        EXPECT_NEAR(ToneDb(heard, 1700, 0.2, 0.3), c.heardDb, 0.3);
        sound->StopAll();
        for (const char* n : {"Mother", c.name, "Well"}) world->Destroy(*world->Find(n));
        Frame();
    }
}

TEST_F(OcclusionTest, NothingHitLeavesTheStateAlone) {
    ASSERT_TRUE(sound->SetState("Mix", "Hushed"));
    Engine::GameObject& player = Object("Mother", {0, 0, 10});
    Source(player);
    sound->PostEvent("Play_1700", nullptr);
    EXPECT_NEAR(ToneDb(Frames(0.3), 1700, 0.2, 0.3), kToneDb - 20, 0.3);
}

TEST_F(OcclusionTest, EnteringAndLeavingTheVolumePostTheEvent) {
    Engine::GameObject& player = Object("Mother", {0, 0, 10});
    AudioOcclussion& source = Source(player);
    auto& volume = source.entity()->AddComponent<Engine::Physics::BoxCollider>();
    volume.size = {3, 3, 3};
    volume.isTrigger = true;
    volume.isStatic = true;
    Engine::GameObject& walker = Object("Walker", {0, 0, 20});
    walker.AddComponent<Engine::Physics::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    Frames(0.1);
    // Heard through the occluded state: the walker inside is the first thing the ray meets.
    walker.placement().SetPosition({0, 0, 0});
    EXPECT_NEAR(ToneDb(Frames(0.3), 2500, 0.05, 0.25), kToneDb - 20, 0.3);
    walker.placement().SetPosition({0, 0, 20});
    EXPECT_NEAR(ToneDb(Frames(0.3), 2500, 0.05, 0.25), kToneDb - 20, 0.3);
    EXPECT_LT(ToneDb(Frames(0.6), 2500, 0.35, 0.6), -60);  // and nothing while it stays out
}

}  // namespace
}  // namespace GameAudioTest
