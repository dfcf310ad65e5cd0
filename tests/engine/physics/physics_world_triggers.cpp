// Trigger volumes: enter, stay and exit over physics steps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/type_info.h"
#include "engine/render/register_types.h"

using namespace Engine;
using namespace Engine::Physics;

namespace {

std::vector<std::string> journal;

/// Writes "<object> <moment> <other object>".
class TriggerLog final : public Component {
public:
    void OnOverlapBegin(Collider& other) override { Note("enter", other); }
    void OnOverlapStay(Collider& other) override { Note("stay", other); }
    void OnOverlapEnd(Collider& other) override { Note("exit", other); }

private:
    void Note(const char* moment, Collider& other) {
        journal.push_back(entity()->Name() + " " + moment + " " + other.entity()->Name());
    }
};

using Lines = std::vector<std::string>;

class Triggers : public ::testing::Test {
protected:
    Triggers() : world(types, "/nonexistent") {
        RegisterRenderTypes(types);
    RegisterPhysicsTypes(types);
        world.AddSystem(physics);
        journal.clear();
        volume = &world.CreateGameObject("Volume");
        auto& box = volume->AddComponent<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        box.isStatic = true;
        volume->AddComponent<TriggerLog>();
        // Static solid geometry inside the volume reports nothing.
        auto& rock = world.CreateGameObject("Rock");
        rock.AddComponent<BoxCollider>().isStatic = true;
        rock.AddComponent<TriggerLog>();
    }

    GameObject& Walker(const char* name, float x) {
        auto& o = world.CreateGameObject(name);
        o.placement().localPosition = {x, 0, 0};
        o.AddComponent<SphereCollider>();
        o.AddComponent<TriggerLog>();
        return o;
    }

    /// One frame of exactly one physics step; what was sent during it.
    Lines Step() {
        journal.clear();
        world.Step(0.02f);
        return journal;
    }

    TypeRegistry types;
    PhysicsWorld physics;
    World world;
    GameObject* volume = nullptr;
};

TEST_F(Triggers, EnterStayExitOverSteps) {
    GameObject& walker = Walker("Walker", -5);
    EXPECT_EQ(Step(), Lines{});
    walker.placement().localPosition = {-1.2f, 0, 0};  // touches the volume's side at x -1
    EXPECT_EQ(Step(), (Lines{"Volume enter Walker", "Walker enter Volume"}));
    EXPECT_EQ(Step(), (Lines{"Volume stay Walker", "Walker stay Volume"}));
    walker.placement().localPosition = {0.5f, 0, 0};
    EXPECT_EQ(Step(), (Lines{"Volume stay Walker", "Walker stay Volume"}));
    walker.placement().localPosition = {5, 0, 0};
    EXPECT_EQ(Step(), (Lines{"Volume exit Walker", "Walker exit Volume"}));
    EXPECT_EQ(Step(), Lines{});
}

TEST_F(Triggers, PairsAreToldInIdOrderExitsFirst) {
    GameObject& first = Walker("First", 0);
    GameObject& second = Walker("Second", 0.3f);
    EXPECT_EQ(Step(), (Lines{"Volume enter First", "First enter Volume", "Volume enter Second",
                             "Second enter Volume"}));
    first.placement().localPosition = {9, 0, 0};
    GameObject& third = Walker("Third", -0.3f);
    EXPECT_EQ(Step(), (Lines{"Volume exit First", "First exit Volume", "Volume enter Third", "Third enter Volume",
                             "Volume stay Second", "Second stay Volume"}));
    (void)second;
    (void)third;
}

TEST_F(Triggers, DeactivatedInsideTheVolumeEndsThePairOnce) {
    GameObject& walker = Walker("Walker", 0);
    EXPECT_EQ(Step(), (Lines{"Volume enter Walker", "Walker enter Volume"}));
    walker.SetActive(false);
    // Only the side still active hears the exit, at the next step; then silence.
    EXPECT_EQ(Step(), (Lines{"Volume exit Walker"}));
    EXPECT_EQ(Step(), Lines{});
    walker.SetActive(true);
    EXPECT_EQ(Step(), (Lines{"Volume enter Walker", "Walker enter Volume"}));
}

TEST_F(Triggers, DisabledColliderEndsThePairForBothObjects) {
    GameObject& walker = Walker("Walker", 0);
    Step();
    walker.FindComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(Step(), (Lines{"Volume exit Walker", "Walker exit Volume"}));
    EXPECT_EQ(Step(), Lines{});
}

TEST_F(Triggers, DestroyedInsideTheVolumeSendsTheExitWhileItIsDestroyed) {
    GameObject& walker = Walker("Walker", 0);
    Step();
    world.Destroy(walker);
    EXPECT_EQ(Step(), (Lines{"Volume stay Walker", "Walker stay Volume", "Volume exit Walker"}));
    EXPECT_EQ(Step(), Lines{});
}

TEST_F(Triggers, AHandlerThatDeactivatesItsVolumeStopsItsOtherPairs) {
    // A volume that switches itself off on the first entry (as one-shot triggers do).
    class OneShot final : public Component {
    public:
        void OnOverlapBegin(Collider&) override { entity()->SetActive(false); }
    };
    volume->AddComponent<OneShot>();
    Walker("First", 0);
    Walker("Second", 0.3f);
    // Second was due to enter after First; the volume is gone by then, so only
    // First's pair got an enter and only First hears the exit.
    EXPECT_EQ(Step(), (Lines{"Volume enter First", "First enter Volume"}));
    EXPECT_EQ(Step(), (Lines{"First exit Volume"}));
    EXPECT_EQ(Step(), Lines{});
}

TEST_F(Triggers, SteadyStepsAllocateNothing) {
    GameObject& walker = Walker("Walker", 0);
    Walker("Passer", -5);
    // The journal's strings would be the only allocations: keep the logs quiet.
    volume->FindComponent<TriggerLog>()->SetEnabled(false);
    walker.FindComponent<TriggerLog>()->SetEnabled(false);
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            walker.placement().localPosition = {0.01f * static_cast<float>(i % 10), 0, 0};  // moving inside the volume
            physics.FixedStep(world);
        }
    };
    steps(10);  // the first steps fill Bullet's pools
    AllocationCounter counter;
    steps(500);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
