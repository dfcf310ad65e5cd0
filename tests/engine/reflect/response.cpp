// Editor-wired responses: calls in order, each kind of argument, targets that are gone.
#include "engine/reflect/response.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "tests/engine/core/test_types.h"

using namespace Engine;
using EngineTest::Wiring;

namespace {

TEST(EngineCoreResponses, InvokePerformsEveryWiredCallInOrder) {
    TypeRegistry types;
    EngineTest::RegisterTestTypes(types);
    EngineTest::ContentFolder content;
    content.Write("manifest.json", R"({"scenes": ["Wired"]})");
    content.Write("assets/Counter.asset", R"({"type": "Test.Settings"})");
    // Button comes first but points at component 20 on Door, so a target may stand later in the
    // file than the call that names it. An asset can be given as an object or as a bare path, and
    // SetSpeed gets a whole number for a float.
    content.Write("scenes/Wired.scene", R"({"objects": [
        {"id": 1, "name": "Button", "components": [{"type": "Test.Wiring", "id": 10, "fields": {"OnPoke": [
            {"target": {"component": 20}, "method": "Ping"},
            {"target": {"component": 20}, "method": "SetFlag", "argument": true},
            {"target": {"component": 20}, "method": "SetCount", "argument": 3},
            {"target": {"component": 20}, "method": "SetSpeed", "argument": 2},
            {"target": {"component": 20}, "method": "Say", "argument": "hello"},
            {"target": {"component": 20}, "method": "Follow", "argument": {"object": 1}},
            {"target": {"component": 20}, "method": "Query"},
            {"target": {"asset": "assets/Counter.asset"}, "method": "Bump"},
            {"target": "assets/Counter.asset", "method": "SetTitle", "argument": "done"},
            {"target": {"object": 2}, "method": "SetActive", "argument": false}
        ]}}]},
        {"id": 2, "name": "Door", "components": [{"type": "Test.Wiring", "id": 20}]}]})");
    World world(types, content.path());
    world.LoadScene("Wired");
    Wiring* button = world.Find("Button")->FindComponent<Wiring>();
    GameObject* door = world.Find("Door");
    Wiring* doorWiring = door->FindComponent<Wiring>();
    ASSERT_EQ(button->OnPoke.calls.size(), 10u);
    button->OnPoke.Invoke();
    // Seven calls go to Door's component but six lines are expected, as Query leaves none. The
    // speed is checked by its value below.
    EXPECT_EQ(doorWiring->log, (std::vector<std::string>{"Ping", "SetFlag true", "SetCount 3", "SetSpeed", "Say hello",
                                                         "Follow Button"}));
    EXPECT_EQ(doorWiring->Speed, 2.0f);
    // Load must hand back the same object the calls reached, or its count would not be 1.
    auto counter = world.assets().Load<EngineTest::Settings>("assets/Counter.asset");
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(counter->lastText, "done");
    EXPECT_FALSE(door->switchedOn());

    // A destroyed target is skipped; the rest still run.
    world.Destroy(*door);
    // The step lets the destruction finish before the second Invoke. From here on door and
    // doorWiring must not be used.
    world.Step(0.01f);
    button->OnPoke.Invoke();
    // Bump comes after seven calls whose target is gone, so a count of 2 shows that Invoke went on
    // past them.
    EXPECT_EQ(counter->calls, 2);
}

}  // namespace
