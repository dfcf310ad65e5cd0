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

// One frame of game time. It is shorter than a physics step, so a single frame does not always
// bring a FixedUpdate.
constexpr float kDt = 0.01f;

// Runs each test on a fresh world over its own content folder. The world is declared last, so it
// is destroyed before the folder and the registry it was built from.
class EngineCoreLifecycle : public ::testing::Test {
protected:
    EngineCoreLifecycle() {
        EngineTest::RegisterTestTypes(types);
        // The position in this list is the scene's build index: Nested is 0 and Other is 1, which
        // LoadScene(1) relies on.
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
        // The journal outlives each fixture, and a world may still write to it while being
        // destroyed, after the destructor below has emptied it. Clearing it here keeps such lines
        // out of the next test.
        TheJournal().Take();
    }
    ~EngineCoreLifecycle() override {
        TheJournal().Take();
        // The flag lives in the shared journal, so a test that sets it would otherwise add
        // FixedUpdate lines to the tests after it.
        TheJournal().fixedSteps = false;
    }

    // Looks through the objects with ForEachObject because World::Find passes over inactive ones
    // such as Grandchild. If several objects share the name, the last one visited is returned.
    GameObject& Named(const char* name) {
        GameObject* found = nullptr;
        world->ForEachObject([&](GameObject& o) {
            if (o.Name() == name) found = &o;
        });
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    TypeRegistry types;
    EngineTest::ContentFolder content;
    std::unique_ptr<World> world;
};

TEST_F(EngineCoreLifecycle, LoadWakesActiveObjectsParentsFirstAndStartsBeforeTheFirstUpdate) {
    world->LoadScene("Nested");
    // A disabled component on an active object gets Awake but no OnEnable, as RootOff shows.
    // Grandchild's object is inactive, so it gets neither.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.Awake", "Root.OnEnable", "RootOff.Awake", "Child.Awake", "Child.OnEnable"}));
    world->Step(kDt);
    // Each phase runs over all components before the next phase begins, so Child has started
    // before Root's first Update.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.Start", "Child.Start", "Root.Update", "Child.Update", "Root.LateUpdate",
                                          "Child.LateUpdate"}));
    world->Step(kDt);
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.Update", "Child.Update", "Root.LateUpdate", "Child.LateUpdate"}));
    EXPECT_EQ(world->activeScene().name, "Nested");
    EXPECT_EQ(world->activeScene().buildIndex, 0);
}

TEST_F(EngineCoreLifecycle, PhysicsStepsRunBeforeUpdateAtTheFixedRate) {
    TheJournal().fixedSteps = true;
    world->LoadScene("Nested");
    TheJournal().Take();
    world->Step(0.05f);  // two whole physics steps fit in 0.05 s
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.Start", "Child.Start", "Root.FixedUpdate", "Child.FixedUpdate",
                                          "Root.FixedUpdate", "Child.FixedUpdate", "Root.Update", "Child.Update",
                                          "Root.LateUpdate", "Child.LateUpdate"}));
    // Time left over from the last frame carries on: 0.01 s alone would be too short for a physics
    // step.
    world->Step(0.01f);  // 0.06 s: the third step is due
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.FixedUpdate", "Child.FixedUpdate", "Root.Update", "Child.Update",
                                          "Root.LateUpdate", "Child.LateUpdate"}));
}

TEST_F(EngineCoreLifecycle, ActivatingAParentWakesItsSubtreeOnceAndDeactivatingDisablesIt) {
    world->LoadScene("Nested");
    world->Step(kDt);
    TheJournal().Take();
    GameObject& grandchild = Named("Grandchild");
    // Awake and OnEnable run inside SetActive itself, without waiting for a Step. Start does wait,
    // and is still owed when Root is switched off below.
    grandchild.SetActive(true);
    EXPECT_EQ(TheJournal().Take(), (Lines{"Grandchild.Awake", "Grandchild.OnEnable"}));
    Named("Root").SetActive(false);
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.OnDisable", "Child.OnDisable", "Grandchild.OnDisable"}));
    // The object's own flag stays set while an inactive parent hides it. That is how Grandchild
    // comes back on its own when Root is activated again.
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_TRUE(grandchild.activeSelf());
    world->Step(kDt);
    EXPECT_EQ(TheJournal().Take(), Lines{});
    Named("Root").SetActive(true);
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.OnEnable", "Child.OnEnable", "Grandchild.OnEnable"}));
    world->Step(kDt);
    // Only Grandchild starts here, since its Start was held back while it was inactive. Root and
    // Child had theirs in the first frame, and enabling them again does not repeat it.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Grandchild.Start", "Root.Update", "Child.Update", "Grandchild.Update",
                                          "Root.LateUpdate", "Child.LateUpdate", "Grandchild.LateUpdate"}));
}

TEST_F(EngineCoreLifecycle, DisablingAComponentStopsItsFrameCallsAndAnEnabledLateComerStartsFirst) {
    world->LoadScene("Nested");
    world->Step(kDt);
    TheJournal().Take();
    Named("Child").GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(TheJournal().Take(), Lines{"Child.OnDisable"});
    world->Step(kDt);
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.Update", "Root.LateUpdate"}));
    std::vector<Recorder*> rootRecorders;
    // GetComponents includes disabled components and keeps the order of the scene file, so index 1
    // is RootOff.
    Named("Root").GetComponents(rootRecorders);
    ASSERT_EQ(rootRecorders.size(), 2u);
    rootRecorders[1]->SetEnabled(true);  // awoken at load while disabled: no second Awake
    EXPECT_EQ(TheJournal().Take(), Lines{"RootOff.OnEnable"});
    world->Step(kDt);
    // RootOff starts only now, because a component that has never been enabled has not had its
    // Start. It then takes its place right after Root's first recorder.
    EXPECT_EQ(TheJournal().Take(), (Lines{"RootOff.Start", "Root.Update", "RootOff.Update", "Root.LateUpdate",
                                          "RootOff.LateUpdate"}));
}

/// Destroys, disables or creates objects from inside Update.
class Meddler : public Component {
public:
    std::function<void(Meddler&)> onUpdate;
    // Writes its line before running the hook, so whatever the hook causes follows "Update" in the
    // journal. The other moments are not recorded, as this is no Recorder.
    void Update() override {
        TheJournal().Add(gameObject()->Name() + ".Update");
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
    world->Step(kDt);
    TheJournal().Take();
    Ref<GameObject> refB(&b);
    // A disables C's recorder and destroys B: B still runs this frame (destruction is at the frame's end), C does not.
    meddler.onUpdate = [&](Meddler& self) {
        self.world().Destroy(b);
        c.GetComponent<Recorder>()->SetEnabled(false);
        self.onUpdate = nullptr;
    };
    world->Step(kDt);
    // The pending destruction leaves B both Update and LateUpdate, while disabling takes effect at
    // once: C loses its Update in the very frame that was already under way.
    EXPECT_EQ(TheJournal().Take(), (Lines{"A.Update", "C.OnDisable", "B.Update", "B.LateUpdate", "B.OnDisable",
                                          "B.OnDestroy"}));
    // A Ref does not keep its object alive; it turns false once the object has been destroyed.
    EXPECT_FALSE(refB);
    world->Step(kDt);
    EXPECT_EQ(TheJournal().Take(), Lines{"A.Update"});
}

TEST_F(EngineCoreLifecycle, ObjectsCreatedDuringAFrameStartNextFrameBeforeTheirFirstUpdate) {
    GameObject& a = world->CreateGameObject("A");
    auto& meddler = a.AddComponent<Meddler>();
    meddler.onUpdate = [&](Meddler& self) {
        GameObject& made = self.world().CreateGameObject("Made");
        made.AddComponent<Recorder>();
        self.onUpdate = nullptr;
    };
    world->Step(kDt);
    // AddComponent wakes and enables the recorder on the spot, in the middle of A's Update. Made
    // still gets no Start, Update or LateUpdate in this frame.
    EXPECT_EQ(TheJournal().Take(), (Lines{"A.Update", "Made.Awake", "Made.OnEnable"}));
    world->Step(kDt);
    EXPECT_EQ(TheJournal().Take(), (Lines{"Made.Start", "A.Update", "Made.Update", "Made.LateUpdate"}));
}

TEST_F(EngineCoreLifecycle, ComponentsAddedInBulkDuringUpdateJoinFromTheNextFrame) {
    GameObject& a = world->CreateGameObject("A");
    a.AddComponent<Recorder>();
    auto& meddler = a.AddComponent<Meddler>();
    a.AddComponent<Recorder>();
    // Enough to move the per-frame lists while they are being walked.
    meddler.onUpdate = [](Meddler& self) {
        // AddComponent has already run Awake and OnEnable when the label is assigned. Those two
        // moments are therefore written under "A", and the later ones under "Late".
        for (int i = 0; i < 200; ++i) self.gameObject()->AddComponent<Recorder>().label = "Late";
        self.onUpdate = nullptr;
    };
    // Drops the lines from the setup above. Otherwise the OnEnable of the first two recorders
    // would raise the count below from 200 to 202.
    TheJournal().Take();
    world->Step(kDt);
    Lines lines = TheJournal().Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.Update"), 3) << "both recorders and the meddler, once each";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.OnEnable"), 200) << "labelled only after their OnEnable";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Late.Update"), 0);
    world->Step(kDt);
    lines = TheJournal().Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Late.Start"), 200);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Late.Update"), 200);
}

TEST_F(EngineCoreLifecycle, ASceneLoadDestroysTheOldSceneButKeepsObjectsMarkedToSurvive) {
    world->LoadScene("Nested");
    world->Step(kDt);
    world->KeepAcrossLoads(Named("Child"));  // moves its whole root (Root) along
    GameObject& loose = world->CreateGameObject("Loose");
    loose.AddComponent<Recorder>();
    world->Step(kDt);
    TheJournal().Take();
    world->LoadScene(1);
    // Outside a frame the load happens within the call. The old objects are gone before the new
    // ones wake, and Root and Child, now in another scene, write nothing.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Loose.OnDisable", "Loose.OnDestroy", "Fresh.Awake", "Fresh.OnEnable"}));
    world->Step(kDt);
    // The surviving objects run ahead of the new scene's and do not start a second time.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Fresh.Start", "Root.Update", "Child.Update", "Fresh.Update", "Root.LateUpdate",
                                          "Child.LateUpdate", "Fresh.LateUpdate"}));
    EXPECT_EQ(world->activeScene().name, "Other");
    EXPECT_EQ(Named("Root").scene(), world->loadedScenes().front().get());
    EXPECT_EQ(Named("Root").scene()->name, "Persistent");
}

TEST_F(EngineCoreLifecycle, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    world->LoadScene("Nested");
    world->Step(kDt);
    auto& meddler = Named("Root").AddComponent<Meddler>();
    meddler.onUpdate = [](Meddler& self) { self.world().LoadScene("Other"); };
    TheJournal().Take();
    world->Step(kDt);
    // The second Root.Update comes from the meddler, which was added last and so runs after Child.
    // The frame is completed, LateUpdate included, before the load. All components are then
    // disabled before the first is destroyed. RootOff was never enabled and gets only OnDestroy,
    // while Grandchild never woke and gets nothing.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Root.Update", "Child.Update", "Root.Update", "Root.LateUpdate",
                                          "Child.LateUpdate", "Root.OnDisable", "Child.OnDisable", "Root.OnDestroy",
                                          "RootOff.OnDestroy", "Child.OnDestroy", "Fresh.Awake", "Fresh.OnEnable"}));
}

/// Loads the next scene as soon as it wakes, as a boot scene does.
class Booter : public Component {
public:
    static void Describe(TypeBuilder<Booter>& t) { t.Base<Component>(); }
    void Awake() override {
        TheJournal().Add("Booter.Awake");
        world().LoadScene("Other");
    }
};

TEST_F(EngineCoreLifecycle, ASceneThatLoadsTheNextWhileWakingHandsOverAfterItsWake) {
    // The fixture's world was built from a registry without Booter and from the old manifest, so
    // this test makes its own registry and world after rewriting the files.
    TypeRegistry bootTypes;
    EngineTest::RegisterTestTypes(bootTypes);
    Register<Booter>(bootTypes, "Test.Booter");
    content.Write("manifest.json", R"({"scenes": ["Boot", "Other"]})");
    content.Write("scenes/Boot.scene", R"({"objects": [
        {"id": 1, "name": "Boot", "components": [{"type": "Test.Booter"}, {"type": "Test.Recorder"}]}]})");
    World boot(bootTypes, content.path());
    boot.LoadScene("Boot");
    // The load asked for in Awake waits until the whole scene has woken, so the recorder next to
    // the booter still gets Awake and OnEnable. Boot is then torn down without a Start, since no
    // frame has run.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Booter.Awake", "Boot.Awake", "Boot.OnEnable", "Boot.OnDisable",
                                          "Boot.OnDestroy", "Fresh.Awake", "Fresh.OnEnable"}));
    EXPECT_EQ(boot.activeScene().name, "Other");
}

/// Moves its object to the persistent scene while waking, as a boot object does.
class Survivor : public Component {
public:
    static void Describe(TypeBuilder<Survivor>& t) { t.Base<Component>(); }
    // Takes the object out of its scene's roots while the loader is still going through them to
    // wake them.
    void Awake() override { world().KeepAcrossLoads(*gameObject()); }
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
    // Next moves up into Boot's place among the roots when Boot leaves. A plain walk by index
    // would step over it, and its two lines would be missing.
    EXPECT_EQ(TheJournal().Take(), (Lines{"Boot.Awake", "Boot.OnEnable", "Next.Awake", "Next.OnEnable"}));
    // The persistent scene is the first loaded scene, and only Boot has moved there.
    EXPECT_EQ(boot.loadedScenes().front()->rootObjects().size(), 1u);
}

TEST_F(EngineCoreLifecycle, DelayedDestroyWaitsForGameTime) {
    GameObject& a = world->CreateGameObject("A");
    a.AddComponent<Recorder>();
    world->Destroy(a, 0.05f);
    TheJournal().Take();
    // Four frames make 0.04 s, short of the delay. A last line of LateUpdate shows that nothing
    // was destroyed at the end of the frame.
    for (int frame = 1; frame <= 4; ++frame) {
        world->Step(kDt);
        EXPECT_EQ(TheJournal().Take().back(), "A.LateUpdate") << "frame " << frame;
    }
    world->Step(kDt);  // 0.05 s reached
    EXPECT_EQ(TheJournal().Take(), (Lines{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(EngineCoreLifecycle, DestroyingAComponentLeavesItsObjectAndSharedOwnersKeepItReadable) {
    GameObject& a = world->CreateGameObject("A");
    auto& wiring = a.AddComponent<EngineTest::Wiring>();
    wiring.Speed = 4;
    // A shared owner keeps the component's memory after the world lets go of it, which is what
    // allows Speed to be read at the end. The Ref made next has no such effect.
    std::shared_ptr<Component> kept = wiring.shared_from_this() ? std::static_pointer_cast<Component>(wiring.shared_from_this()) : nullptr;
    Ref<EngineTest::Wiring> ref(&wiring);
    world->Destroy(a);
    world->Step(kDt);
    EXPECT_FALSE(ref);
    ASSERT_NE(kept, nullptr);
    // The surviving component is cut off from its object, so code that holds one has to check
    // gameObject() before using it.
    EXPECT_FALSE(kept->gameObject());
    EXPECT_EQ(static_cast<EngineTest::Wiring&>(*kept).Speed, 4);
}

TEST_F(EngineCoreLifecycle, QueriesSeeActiveObjectsInHierarchyOrder) {
    world->LoadScene("Nested");
    std::vector<Recorder*> found;
    world->FindAll(found);
    // The three are Root's two recorders and Child's. A disabled component on an active object
    // counts, so RootOff is found[1]; passing true adds Grandchild, whose object is inactive.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->gameObject()->Name(), "Root");
    EXPECT_EQ(found[2]->gameObject()->Name(), "Child");
    found.clear();
    world->FindAll(found, true);
    EXPECT_EQ(found.size(), 4u);
    EXPECT_EQ(world->Find("Grandchild"), nullptr);
    EXPECT_EQ(world->Find("Child"), &Named("Child"));
    // Both searches begin at the object itself, before its children or parents. Grandchild finds
    // its own recorder even though it is inactive.
    EXPECT_EQ(Named("Root").GetComponentInChildren<Recorder>(), Named("Root").GetComponent<Recorder>());
    EXPECT_EQ(Named("Grandchild").GetComponentInParent<Recorder>(), Named("Grandchild").GetComponent<Recorder>());
    // Unlike World::Find, the transform's search returns an inactive object, and here it reaches
    // two levels down by the bare name.
    EXPECT_EQ(Named("Root").transform().Find("Grandchild"), &Named("Grandchild").transform());
}

}  // namespace
