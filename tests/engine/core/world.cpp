// The order of lifecycle moments across loading, activation, disabling,
// destruction, creation during a frame, scene loads and delayed destruction.
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/reflect/describe.h"
#include "tests/engine/core/test_types.h"
#include "tests/engine/core/test_world.h"

using namespace Engine;
using EngineTest::Recorder;
using EngineTest::TheJournal;
using Lines = std::vector<std::string>;

namespace {

// One frame of 10 ms, shorter than a physics step, so not each Step(kDt) has one due. Five such
// frames make up the 0.05 s delay used in DelayedDestroyWaitsForGameTime.
constexpr float kDt = 0.01f;

class EngineCoreLifecycle : public ::testing::Test {
protected:
    // The World is constructed from the registry and the folder, so the types are registered and
    // the files written before it. The closing Take empties the journal, which is shared between
    // tests, so that each test starts from no lines.
    EngineCoreLifecycle() {
        EngineTest::RegisterTestTypes(types);
        // The position in this list is the scene's manifest index: Nested is 0 and Other is 1,
        // which LoadScene(1) and the manifestIndex check rely on.
        content.Write("manifest.json", R"({"scenes": ["Nested", "Other"]})");
        // Root > Child > Grandchild (inactive); Root also carries a disabled recorder.
        content.Write("scenes/Nested.scene", R"({"objects": [
            {"id": 1, "name": "Root", "components": [
                {"type": "Test.Recorder"},
                {"type": "Test.Recorder", "enabled": false, "fields": {"label": "RootOff"}}]},
            {"id": 2, "name": "Child", "parent": 1, "components": [{"type": "Test.Recorder"}]},
            {"id": 3, "name": "Grandchild", "parent": 2, "active": false, "components": [{"type": "Test.Recorder"}]}
        ]})");
        content.Write("scenes/Other.scene", R"({"objects": [{"id": 1, "name": "Fresh", "components": [{"type": "Test.Recorder"}]}]})");
        world = std::make_unique<World>(types, content.path());
        TheJournal().Take();
    }
    // Runs before the members are destroyed, so the world still exists here. The fixedSteps switch
    // lives in the shared journal and would leak into the next test if it were not put back, also
    // when a test ends early on a failed ASSERT.
    ~EngineCoreLifecycle() override {
        TheJournal().Take();
        TheJournal().fixedSteps = false;
    }

    // Walks the objects with ForEachObject rather than World::Find, because Find gives null for an
    // inactive object such as Grandchild. The walk does not stop at a match, so with duplicate
    // names the last one wins. The name must exist.
    GameObject& Named(const char* name) {
        GameObject* found = nullptr;
        world->ForEachObject([&](GameObject& o) {
            if (o.Name() == name) found = &o;
        });
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // The order of these members matters: they are destroyed in reverse, so the world goes before
    // the folder and the registry it was built from.
    TypeRegistry types;
    EngineTest::ContentFolder content;
    std::unique_ptr<World> world;
};

TEST_F(EngineCoreLifecycle, LoadWakesActiveObjectsParentsFirstAndStartsBeforeTheFirstUpdate) {
    world->LoadScene("Nested");
    // RootOff is set up but not activated, because only its component is disabled. Grandchild gets
    // neither call, because its object is inactive.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.OnSetup", "Root.OnActivate", "RootOff.OnSetup", "Child.OnSetup", "Child.OnActivate"}));
    world->Step(kDt);
    // Each phase runs over all components before the next phase begins, so Child.OnBegin comes
    // before Root.OnFrame. OnBegin happens once, which is why the second Step lacks it.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.OnBegin", "Child.OnBegin", "Root.OnFrame", "Child.OnFrame", "Root.OnLateFrame",
                                          "Child.OnLateFrame"}));
    world->Step(kDt);
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.OnFrame", "Child.OnFrame", "Root.OnLateFrame", "Child.OnLateFrame"}));
    EXPECT_EQ(world->activeScene().name, "Nested");
    EXPECT_EQ(world->activeScene().manifestIndex, 0);
}

TEST_F(EngineCoreLifecycle, PhysicsStepsRunBeforeUpdateAtTheFixedRate) {
    // Recorders journal OnPhysicsStep only while this is on, which keeps physics lines out of the
    // other tests' expectations.
    TheJournal().fixedSteps = true;
    world->LoadScene("Nested");
    TheJournal().Take();
    world->Step(0.05f);  // two whole physics steps fit in 0.05 s
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.OnBegin", "Child.OnBegin", "Root.OnPhysicsStep", "Child.OnPhysicsStep",
                                          "Root.OnPhysicsStep", "Child.OnPhysicsStep", "Root.OnFrame", "Child.OnFrame",
                                          "Root.OnLateFrame", "Child.OnLateFrame"}));
    // The time left over from the frame before is carried on. This frame is too short for a
    // physics step by itself, yet the total of 0.06 s makes one due.
    world->Step(0.01f);  // 0.06 s: the third step is due
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.OnPhysicsStep", "Child.OnPhysicsStep", "Root.OnFrame", "Child.OnFrame",
                                          "Root.OnLateFrame", "Child.OnLateFrame"}));
}

TEST_F(EngineCoreLifecycle, ActivatingAParentWakesItsSubtreeOnceAndDeactivatingDisablesIt) {
    world->LoadScene("Nested");
    world->Step(kDt);
    TheJournal().Take();
    GameObject& grandchild = Named("Grandchild");
    grandchild.SetActive(true);
    // Grandchild's first activation, so OnSetup comes with it. The later reactivation through Root
    // gives OnActivate alone.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Grandchild.OnSetup", "Grandchild.OnActivate"}));
    Named("Root").SetActive(false);
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.OnDeactivate", "Child.OnDeactivate", "Grandchild.OnDeactivate"}));
    // activeInTree also depends on the ancestors, while switchedOn is the object's own setting and
    // survives Root being turned off.
    EXPECT_FALSE(grandchild.activeInTree());
    EXPECT_TRUE(grandchild.switchedOn());
    world->Step(kDt);
    EXPECT_EQ(TheJournal().Take(), Lines{});
    Named("Root").SetActive(true);
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.OnActivate", "Child.OnActivate", "Grandchild.OnActivate"}));
    world->Step(kDt);
    // Only Grandchild begins here: it was activated and deactivated again before any frame reached
    // it, so its OnBegin was still owed. Root and Child had theirs in the first Step.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Grandchild.OnBegin", "Root.OnFrame", "Child.OnFrame", "Grandchild.OnFrame",
                                          "Root.OnLateFrame", "Child.OnLateFrame", "Grandchild.OnLateFrame"}));
}

TEST_F(EngineCoreLifecycle, DisablingAComponentStopsItsFrameCallsAndAnEnabledLateComerStartsFirst) {
    world->LoadScene("Nested");
    world->Step(kDt);
    TheJournal().Take();
    Named("Child").FindComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(TheJournal().Take(), Lines{"Child.OnDeactivate"});
    world->Step(kDt);
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.OnFrame", "Root.OnLateFrame"}));
    std::vector<Recorder*> rootRecorders;
    // The disabled recorder is found too, in the order of the scene file, so index 1 is RootOff.
    Named("Root").FindComponents(rootRecorders);
    ASSERT_EQ(rootRecorders.size(), 2u);
    rootRecorders[1]->SetEnabled(true);  // awoken at load while disabled: no second OnSetup
    EXPECT_EQ(TheJournal().Take(), Lines{"RootOff.OnActivate"});
    world->Step(kDt);
    EXPECT_EQ(TheJournal().Take(), (Lines{"RootOff.OnBegin", "Root.OnFrame", "RootOff.OnFrame", "Root.OnLateFrame",
                                          "RootOff.OnLateFrame"}));
}

/// Destroys, disables or creates objects from inside Update.
class Meddler : public Component {
public:
    // May be empty. It runs after the object's own OnFrame line is journaled, so whatever it
    // causes appears behind that line.
    std::function<void(Meddler&)> onUpdate;
    void OnFrame() override {
        TheJournal().Add(entity()->Name() + ".OnFrame");
        if (onUpdate) onUpdate(*this);
    }
};

TEST_F(EngineCoreLifecycle, DestroyingDuringIterationSkipsNobodyAndCallsNobodyDestroyed) {
    GameObject& a = world->CreateGameObject("A");
    GameObject& b = world->CreateGameObject("B");
    GameObject& c = world->CreateGameObject("C");
    auto& meddler = a.AddComponent<Meddler>();
    b.AddComponent<Recorder>();
    c.AddComponent<Recorder>();
    // Uses up the OnBegin calls, so that the frame under test shows only what the meddling causes.
    world->Step(kDt);
    TheJournal().Take();
    Ref<GameObject> refB(&b);
    // A disables C's recorder and destroys B: B still runs this frame (destruction is at the frame's end), C does not.
    meddler.onUpdate = [&](Meddler& self) {
        self.world().Destroy(b);
        c.FindComponent<Recorder>()->SetEnabled(false);
        // Makes the meddling happen once. Keep it the last statement: it destroys the lambda that
        // is running, together with its captures.
        self.onUpdate = nullptr;
    };
    world->Step(kDt);
    // Disabling acts at once, so C.OnDeactivate lands in the middle of the frame, whereas B still
    // gets its OnFrame and OnLateFrame before it is torn down.
    EXPECT_EQ(TheJournal().Take(), (Lines{"A.OnFrame", "C.OnDeactivate", "B.OnFrame", "B.OnLateFrame", "B.OnDeactivate",
                                          "B.OnTeardown"}));
    EXPECT_FALSE(refB);
    world->Step(kDt);
    EXPECT_EQ(TheJournal().Take(), Lines{"A.OnFrame"});
}

TEST_F(EngineCoreLifecycle, ObjectsCreatedDuringAFrameStartNextFrameBeforeTheirFirstUpdate) {
    GameObject& a = world->CreateGameObject("A");
    auto& meddler = a.AddComponent<Meddler>();
    meddler.onUpdate = [&](Meddler& self) {
        GameObject& made = self.world().CreateGameObject("Made");
        // Setup and activation happen inside AddComponent, in the middle of A's OnFrame. OnBegin
        // and OnFrame wait for the next Step, where Made begins before even A gets its frame call.
        made.AddComponent<Recorder>();
        self.onUpdate = nullptr;
    };
    world->Step(kDt);
    EXPECT_EQ(TheJournal().Take(), (Lines{"A.OnFrame", "Made.OnSetup", "Made.OnActivate"}));
    world->Step(kDt);
    EXPECT_EQ(TheJournal().Take(), (Lines{"Made.OnBegin", "A.OnFrame", "Made.OnFrame", "Made.OnLateFrame"}));
}

TEST_F(EngineCoreLifecycle, ComponentsAddedInBulkDuringUpdateJoinFromTheNextFrame) {
    GameObject& a = world->CreateGameObject("A");
    a.AddComponent<Recorder>();
    auto& meddler = a.AddComponent<Meddler>();
    a.AddComponent<Recorder>();
    // Enough to move the per-frame lists while they are being walked.
    meddler.onUpdate = [](Meddler& self) {
        // The label is set only after AddComponent has returned, so the wake-up lines carry the
        // object's name "A" and the later ones "Late". The counts below tell the two apart.
        for (int i = 0; i < 200; ++i) self.entity()->AddComponent<Recorder>().label = "Late";
        self.onUpdate = nullptr;
    };
    // Drops the wake-up lines of the first two recorders. Left in, they would raise the
    // A.OnActivate count from 200 to 202.
    TheJournal().Take();
    world->Step(kDt);
    Lines lines = TheJournal().Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.OnFrame"), 3) << "both recorders and the meddler, once each";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.OnActivate"), 200) << "labelled only after their OnActivate";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Late.OnFrame"), 0);
    world->Step(kDt);
    lines = TheJournal().Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Late.OnBegin"), 200);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Late.OnFrame"), 200);
}

TEST_F(EngineCoreLifecycle, ASceneLoadDestroysTheOldSceneButKeepsObjectsMarkedToSurvive) {
    world->LoadScene("Nested");
    world->Step(kDt);
    world->KeepAcrossLoads(Named("Child"));  // moves its whole root (Root) along
    // Created after the move, so it belongs to the scene that is about to be replaced and goes
    // with it, unlike Root and Child.
    GameObject& loose = world->CreateGameObject("Loose");
    loose.AddComponent<Recorder>();
    world->Step(kDt);
    TheJournal().Take();
    world->LoadScene(1);
    EXPECT_EQ(TheJournal().Take(), (Lines{"Loose.OnDeactivate", "Loose.OnTeardown", "Fresh.OnSetup", "Fresh.OnActivate"}));
    world->Step(kDt);
    // The survivors run ahead of Fresh and do not begin again: only Fresh has an OnBegin.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Fresh.OnBegin", "Root.OnFrame", "Child.OnFrame", "Fresh.OnFrame", "Root.OnLateFrame",
                                          "Child.OnLateFrame", "Fresh.OnLateFrame"}));
    EXPECT_EQ(world->activeScene().name, "Other");
    EXPECT_EQ(Named("Root").scene(), world->loadedScenes().front().get());
    EXPECT_EQ(Named("Root").scene()->name, "Persistent");
}

TEST_F(EngineCoreLifecycle, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    world->LoadScene("Nested");
    world->Step(kDt);
    // Joins after Child, so its line is the second Root.OnFrame, behind Child's. The callback is
    // not cleared, since the component goes away with its scene at the end of the frame.
    auto& meddler = Named("Root").AddComponent<Meddler>();
    meddler.onUpdate = [](Meddler& self) { self.world().LoadScene("Other"); };
    TheJournal().Take();
    world->Step(kDt);
    // The old scene completes its late phase before it is removed. RootOff was set up but never
    // active, so it gets OnTeardown without OnDeactivate. Grandchild was never set up and gets
    // nothing.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.OnFrame", "Child.OnFrame", "Root.OnFrame", "Root.OnLateFrame",
                                          "Child.OnLateFrame", "Root.OnDeactivate", "Child.OnDeactivate", "Root.OnTeardown",
                                          "RootOff.OnTeardown", "Child.OnTeardown", "Fresh.OnSetup", "Fresh.OnActivate"}));
}

/// Loads the next scene as soon as it wakes, as a boot scene does.
class Booter : public Component {
public:
    static void Describe(TypeBuilder<Booter>& t) { t.Base<Component>(); }
    void OnSetup() override {
        TheJournal().Add("Booter.OnSetup");
        world().LoadScene("Other");
    }
};

TEST_F(EngineCoreLifecycle, ASceneThatLoadsTheNextWhileWakingHandsOverAfterItsWake) {
    TypeRegistry bootTypes;
    EngineTest::RegisterTestTypes(bootTypes);
    Register<Booter>(bootTypes, "Test.Booter");
    // Replaces the fixture's manifest before the second World is made. Other.scene is still there
    // from the fixture's constructor.
    content.Write("manifest.json", R"({"scenes": ["Boot", "Other"]})");
    content.Write("scenes/Boot.scene", R"({"objects": [
        {"id": 1, "name": "Boot", "components": [{"type": "Test.Booter"}, {"type": "Test.Recorder"}]}]})");
    World boot(bootTypes, content.path());
    boot.LoadScene("Boot");
    // One LoadScene call and no Step give all of this. The recorder beside the Booter still wakes
    // fully after the request, and only then is Boot torn down and Fresh loaded.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Booter.OnSetup", "Boot.OnSetup", "Boot.OnActivate", "Boot.OnDeactivate",
                                          "Boot.OnTeardown", "Fresh.OnSetup", "Fresh.OnActivate"}));
    EXPECT_EQ(boot.activeScene().name, "Other");
}

/// Moves its object to the persistent scene while waking, as a boot object does.
class Survivor : public Component {
public:
    static void Describe(TypeBuilder<Survivor>& t) { t.Base<Component>(); }
    // Takes the object out of its scene's list of roots while that list is being woken. A walk by
    // plain index would then step over the root that follows.
    void OnSetup() override { world().KeepAcrossLoads(*entity()); }
};

TEST_F(EngineCoreLifecycle, ARootThatSurvivesLoadsWhileWakingDoesNotMakeTheNextRootMissItsWake) {
    TypeRegistry survivorTypes;
    EngineTest::RegisterTestTypes(survivorTypes);
    Register<Survivor>(survivorTypes, "Test.Survivor");
    content.Write("manifest.json", R"({"scenes": ["Boot"]})");
    content.Write("scenes/Boot.scene", R"({"objects": [
        {"id": 1, "name": "Boot", "components": [{"type": "Test.Survivor"}, {"type": "Test.Recorder"}]},
        {"id": 2, "name": "Next", "components": [{"type": "Test.Recorder"}]}]})");
    World boot(survivorTypes, content.path());
    boot.LoadScene("Boot");
    EXPECT_EQ(TheJournal().Take(), (Lines{"Boot.OnSetup", "Boot.OnActivate", "Next.OnSetup", "Next.OnActivate"}));
    // The first loaded scene is the persistent one. It holds Boot alone, so Next stayed where it
    // was.
    EXPECT_EQ(boot.loadedScenes().front()->rootObjects().size(), 1u);
}

TEST_F(EngineCoreLifecycle, DelayedDestroyWaitsForGameTime) {
    GameObject& a = world->CreateGameObject("A");
    a.AddComponent<Recorder>();
    world->Destroy(a, 0.05f);
    TheJournal().Take();
    for (int frame = 1; frame <= 4; ++frame) {
        world->Step(kDt);
        // After four frames only 0.04 s have passed, so each of them must end with an ordinary
        // late call and no teardown.
        EXPECT_EQ(TheJournal().Take().back(), "A.OnLateFrame") << "frame " << frame;
    }
    world->Step(kDt);  // 0.05 s reached
    EXPECT_EQ(TheJournal().Take(), (Lines{"A.OnFrame", "A.OnLateFrame", "A.OnDeactivate", "A.OnTeardown"}));
}

TEST_F(EngineCoreLifecycle, DestroyingAComponentLeavesItsObjectAndSharedOwnersKeepItReadable) {
    GameObject& a = world->CreateGameObject("A");
    auto& wiring = a.AddComponent<EngineTest::Wiring>();
    wiring.Speed = 4;
    // A second owner, which keeps the component's memory alive past its destruction. The cast
    // brings the pointer to the Component type.
    std::shared_ptr<Component> kept = wiring.shared_from_this() ? std::static_pointer_cast<Component>(wiring.shared_from_this()) : nullptr;
    Ref<EngineTest::Wiring> ref(&wiring);
    world->Destroy(a);
    world->Step(kDt);
    // The Ref turns false on destruction even though the memory is still held by kept, so it tells
    // whether the component is destroyed, not whether it is freed.
    EXPECT_FALSE(ref);
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->entity());
    EXPECT_EQ(static_cast<EngineTest::Wiring&>(*kept).Speed, 4);
}

TEST_F(EngineCoreLifecycle, QueriesSeeActiveObjectsInHierarchyOrder) {
    world->LoadScene("Nested");
    std::vector<Recorder*> found;
    world->FindAll(found);
    // Root, RootOff and Child: a disabled component counts, one on an inactive object does not.
    // That puts Child at index 2. Passing true below adds Grandchild as the fourth.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->entity()->Name(), "Root");
    EXPECT_EQ(found[2]->entity()->Name(), "Child");
    found.clear();
    world->FindAll(found, true);
    EXPECT_EQ(found.size(), 4u);
    EXPECT_EQ(world->Find("Grandchild"), nullptr);
    EXPECT_EQ(world->Find("Child"), &Named("Child"));
    // Both searches, below and above, begin with the object itself, so each gives back its own
    // recorder. The one above does so even on the inactive Grandchild.
    EXPECT_EQ(Named("Root").FindComponentBelow<Recorder>(), Named("Root").FindComponent<Recorder>());
    EXPECT_EQ(Named("Grandchild").FindComponentAbove<Recorder>(), Named("Grandchild").FindComponent<Recorder>());
    // Grandchild is not a direct child of Root, so this search goes deeper than one level, and it
    // finds inactive objects too.
    EXPECT_EQ(Named("Root").placement().Find("Grandchild"), &Named("Grandchild").placement());
}

}  // namespace
