// Broken content folders, each refused with one message that names the file,
// object, component and field and says what was expected; and nothing of a
// refused scene ever runs.
#include "engine/scene/scene_builder.h"

#include <gtest/gtest.h>

#include "engine/content/content_error.h"
#include "tests/engine/core/test_types.h"
#include "tests/engine/core/test_world.h"

using namespace Engine;

namespace {

// One row of the refusal table. The members are bare pointers that own nothing, so a row may point
// at a literal or at the buffer of a named string, and that string has to stay alive and unchanged
// while the table is in use.
struct BrokenCase {
    const char* name;
    const char* scene;     ///< scenes/Broken.scene
    // Null means no asset file is written for the case. The rows that set it use a scene whose
    // hero refers to assets/Bad.asset, so that loading the scene reaches the asset at all.
    const char* asset;     ///< assets/Bad.asset, when the case needs it
    // Compared as a whole and not as a fragment, so rewording an error, or adding a field or
    // operation to a registered test type whose list is quoted, means changing the rows here too.
    const char* message;   ///< The whole ContentError text.
};

/// One hero with a wiring component, used by most cases with one thing changed.
std::string Hero(const std::string& fields, const std::string& extraObjects = "") {
    // Both arguments are pasted into the JSON unchecked. The fields argument must be a complete
    // object with its braces, and extraObjects must begin with a comma because it lands right
    // behind the hero inside the objects list. The ids 1 and 10 are quoted in the expected
    // messages, and calls in the cases target component 10.
    return R"({"objects": [{"id": 1, "name": "Hero", "components": [{"type": "Test.Wiring", "id": 10, "fields": )" + fields +
           "}]}" + extraObjects + "]}";
}

const std::string kAssetFields = "label, InitialValue, Value";

// Googletest builds a new fixture for each test, so each test starts with its own registry. The
// worlds are locals of the test bodies and are therefore destroyed before the registry they were
// given.
class EngineCoreContentErrors : public ::testing::Test {
protected:
    // The registry member is already constructed when this body runs, although it is declared
    // further down. Content names types by text such as "Test.Wiring", so registration has to come
    // before a world loads anything.
    EngineCoreContentErrors() { EngineTest::RegisterTestTypes(types); }
    TypeRegistry types;
};

// Runs each broken scene against a world that already has a good one running. A case passes only
// if the error text matches exactly, the journal stays empty during the refused load, and the good
// scene still gets its next frame.
TEST_F(EngineCoreContentErrors, EachBrokenFolderIsRefusedWithItsMessage) {
    const std::string unknownField = Hero(R"({"Sped": 2})");
    const std::string wrongKind = Hero(R"({"Speed": "fast"})");
    const std::string missingAsset = Hero(R"({"Config": "assets/Missing.asset"})");
    const std::string missingObject = Hero(R"({"Target": {"object": 99}})");
    // Component 11 does exist, on a second object, so the lookup by id succeeds and the case
    // reaches the type check. With an id that is not in the file, it would test the missing
    // reference instead.
    const std::string wrongComponent =
        Hero(R"({"Partner": {"component": 11}})", R"(, {"id": 2, "name": "Other", "components": [{"type": "Test.Recorder", "id": 11}]})");
    // The target is the hero's own wiring component and resolves, which leaves the method name as
    // the only thing wrong with the call. The other call cases below use the same target for the
    // same reason.
    const std::string unknownOperation = Hero(R"({"OnPoke": [{"target": {"component": 10}, "method": "Pong"}]})");
    const std::string wrongArgument = Hero(R"({"OnPoke": [{"target": {"component": 10}, "method": "SetCount", "argument": 1.5}]})");
    const std::string callKey = Hero(R"({"OnPoke": [{"target": {"component": 10}, "method": "Ping", "when": 1}]})");
    const std::string missingArgument = Hero(R"({"OnPoke": [{"target": {"component": 10}, "method": "Say"}]})");
    const std::string badAssetRef = Hero(R"({"Config": "assets/Bad.asset"})");
    // The object, the list and the hero take levels 1 to 3, so the 62nd bracket opens level 65,
    // the first one past the limit of 64. The text before the brackets is 51 characters long,
    // which puts that bracket at column 51 + 62 = 113, as the message says. Changing the prefix
    // moves the column.
    const std::string deepScene = R"({"objects": [{"id": 1, "name": "Hero", "position": )" + std::string(70, '[') +
                                  std::string(70, ']') + "}]}";
    const BrokenCase cases[] = {
        {"unknown type", R"({"objects": [{"id": 1, "name": "Hero", "components": [{"type": "Test.Nope"}]}]})", nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), component #1: unknown type 'Test.Nope'"},
        {"not a component", R"({"objects": [{"id": 1, "name": "Hero", "components": [{"type": "Test.Settings"}]}]})", nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), component Test.Settings: type 'Test.Settings' is not a component"},
        {"unknown field", unknownField.c_str(), nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), component Test.Wiring (id 10): unknown field 'Sped' of Test.Wiring "
         "(its fields: label, Speed, Target, Partner, Config, OnPoke)"},
        {"wrong kind of value", wrongKind.c_str(), nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), component Test.Wiring (id 10), field 'Speed': expected a number, "
         "found \"fast\""},
        {"missing asset", missingAsset.c_str(), nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), component Test.Wiring (id 10), field 'Config': asset "
         "'assets/Missing.asset' not found"},
        {"missing object", missingObject.c_str(), nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), component Test.Wiring (id 10), field 'Target': no object with id 99 "
         "in this file"},
        {"component of the wrong type", wrongComponent.c_str(), nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), component Test.Wiring (id 10), field 'Partner': expected a reference "
         "to Test.Wiring, found {\"component\":11} which is Test.Recorder"},
        {"duplicate id", R"({"objects": [{"id": 1, "name": "Hero"}, {"id": 1, "name": "Twin"}]})", nullptr,
         "scenes/Broken.scene: object 'Twin': duplicate id 1 (already used by object 'Hero')"},
        {"duplicate component id",
         R"({"objects": [{"id": 1, "name": "Hero", "components": [{"type": "Test.Recorder", "id": 1}]}]})", nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), component Test.Recorder: duplicate id 1 (already used by object 'Hero')"},
        {"missing parent", R"({"objects": [{"id": 1, "name": "Hero"}, {"id": 2, "name": "Child", "parent": 7}]})", nullptr,
         "scenes/Broken.scene: object 'Child' (id 2), field 'parent': no object with id 7 in this file"},
        {"parent cycle", R"({"objects": [{"id": 1, "name": "A", "parent": 2}, {"id": 2, "name": "B", "parent": 1}]})", nullptr,
         "scenes/Broken.scene: object 'B' (id 2), field 'parent': object 1 is this object or one of its children"},
        {"layer out of range", R"({"objects": [{"id": 1, "name": "Hero", "layer": 40}]})", nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), field 'layer': expected a layer number 0..31, found 40"},
        {"unknown object key", R"({"objects": [{"id": 1, "name": "Hero", "colour": "red"}]})", nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1): unknown key 'colour' (expected id, name, tag, layer, active, parent, "
         "position, rotation, scale, components)"},
        {"bad rotation", R"({"objects": [{"id": 1, "name": "Hero", "rotation": {"euler": [1, 2]}}]})", nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), field 'rotation': expected a rotation ([x, y, z, w], "
         "{\"x\",\"y\",\"z\",\"w\"} or {\"euler\": [x, y, z]}), found {\"euler\":[1,2]}"},
        {"missing id", R"({"objects": [{"name": "Hero"}]})", nullptr,
         "scenes/Broken.scene: object 'Hero', field 'id': expected a whole number id, found null"},
        {"id past the whole number range", R"({"objects": [{"id": 18446744073709551615, "name": "Hero"}]})", nullptr,
         "scenes/Broken.scene: object 'Hero', field 'id': expected a whole number id, found 18446744073709551615"},
        {"unknown operation", unknownOperation.c_str(), nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), component Test.Wiring (id 10), field 'OnPoke[0]': unknown operation "
         "'Pong' of Test.Wiring (its operations: Ping, SetFlag, SetCount, SetSpeed, Say, Follow, Query)"},
        {"wrong argument kind", wrongArgument.c_str(), nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), component Test.Wiring (id 10), field 'OnPoke[0]': operation "
         "'SetCount' of Test.Wiring takes an int, found 1.5"},
        {"missing argument", missingArgument.c_str(), nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), component Test.Wiring (id 10), field 'OnPoke[0]': operation 'Say' "
         "of Test.Wiring takes a text, found no argument"},
        {"unknown key in a call", callKey.c_str(), nullptr,
         "scenes/Broken.scene: object 'Hero' (id 1), component Test.Wiring (id 10), field 'OnPoke[0]': unknown key 'when' "
         "in a call (expected target, method, argument)"},
        {"broken asset: unknown field", badAssetRef.c_str(), R"({"type": "Test.Settings", "fields": {"Nope": 1}})",
         "assets/Bad.asset: unknown field 'Nope' of Test.Settings (its fields: InitialValue, Value, Count, Flag, Title, "
         "Size, Offset, Turn, Tint, Feeling, Steps, Weights, Range, Ranges, Next)"},
        {"broken asset: unknown type", badAssetRef.c_str(), R"({"type": "Test.Gone"})",
         "assets/Bad.asset: unknown type 'Test.Gone'"},
        {"broken asset: enum name", badAssetRef.c_str(), R"({"type": "Test.Settings", "fields": {"Feeling": "Happy"}})",
         "assets/Bad.asset, field 'Feeling': expected one of \"Calm\", \"Angry\", \"Sleepy\" (Test.Mood), found \"Happy\""},
        {"broken asset: array length", badAssetRef.c_str(), R"({"type": "Test.Settings", "fields": {"Weights": [1, 2]}})",
         "assets/Bad.asset, field 'Weights': expected a list of exactly 3 of a number, found [1,2]"},
        {"broken asset: nested record", badAssetRef.c_str(),
         R"({"type": "Test.Settings", "fields": {"Ranges": [{"From": 0}, {"Form": 1}]}})",
         "assets/Bad.asset, field 'Ranges[1]': unknown field 'Form' of Test.Span (its fields: From, To)"},
        {"broken asset: missing reference", badAssetRef.c_str(),
         R"({"type": "Test.Settings", "fields": {"Next": "assets/Gone.asset"}})",
         "assets/Bad.asset, field 'Next': asset 'assets/Gone.asset' not found"},
        {"broken asset: scene reference", badAssetRef.c_str(),
         R"({"type": "Test.Settings", "fields": {"Next": {"object": 1}}})",
         "assets/Bad.asset, field 'Next': expected an asset path of Test.Settings or null, found {\"object\":1}"},
        {"not JSON", "{\"objects\": [\n  {\"id\": 1,,}\n]}", nullptr,
         "scenes/Broken.scene: not valid JSON (line 2, column 12)"},
        {"not a scene", R"([1, 2])", nullptr, "scenes/Broken.scene: expected {\"objects\": [..]}"},
        {"number overflow", R"({"objects": [{"id": 1, "name": "Hero", "position": [1e400, 0, 0]}]})", nullptr,
         "scenes/Broken.scene: number 1e400 is out of range (line 1, column 53)"},
        {"nesting too deep", deepScene.c_str(), nullptr, "scenes/Broken.scene: nested deeper than 64 levels (line 1, column 113)"},
        {"broken asset: whole number out of range", badAssetRef.c_str(), R"({"type": "Test.Settings", "fields": {"Count": 3000000000}})",
         "assets/Bad.asset, field 'Count': expected a whole number from -2147483648 to 2147483647, found 3000000000"},
        {"broken asset: number beyond float", badAssetRef.c_str(), R"({"type": "Test.Settings", "fields": {"InitialValue": 1e300}})",
         "assets/Bad.asset, field 'InitialValue': expected a number within range, found 1e+300"},
        {"broken asset: type not a text", badAssetRef.c_str(), R"({"type": 7})",
         "assets/Bad.asset, field 'type': expected a type name, found 7"},
    };
    for (const BrokenCase& c : cases) {
        // Attaches the case name to any failure reported inside this iteration, since the checks
        // below are the same lines for each row.
        SCOPED_TRACE(c.name);
        // Declared before the world, so it is destroyed after it, and the folder object outlives
        // the world that was given its path.
        EngineTest::ContentFolder content;
        // Both scenes are listed, so asking for "Broken" gets past the lookup by name and fails on
        // the content of the scene file.
        content.Write("manifest.json", R"({"scenes": ["Good", "Broken"]})");
        content.Write("scenes/Good.scene", R"({"objects": [{"id": 1, "name": "Calm", "components": [{"type": "Test.Recorder"}]}]})");
        content.Write("scenes/Broken.scene", c.scene);
        if (c.asset) content.Write("assets/Bad.asset", c.asset);
        World world(types, content.path());
        world.LoadScene("Good");
        world.Step(0.01f);
        // Drops what the good scene has logged so far. Without this, its setup and first frame
        // would show up in the check after the refusal and look like callbacks of the broken
        // scene.
        EngineTest::TheJournal().Take();
        try {
            world.LoadScene("Broken");
            // Reached only if the load returned normally. It records a failure without throwing,
            // so the remaining rows still run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            // Wrapping the text in a std::string makes this a comparison of characters; two plain
            // char pointers would be compared by address.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Nothing of the refused scene ran, and the old one goes on.
        EXPECT_EQ(EngineTest::TheJournal().Take(), std::vector<std::string>{});
        EXPECT_EQ(world.activeScene().name, "Good");
        world.Step(0.01f);
        // Exactly one frame of callbacks and no second OnSetup or OnActivate: the old object was
        // kept running, not torn down and rebuilt.
        EXPECT_EQ(EngineTest::TheJournal().Take(), (std::vector<std::string>{"Calm.OnFrame", "Calm.OnLateFrame"}));
    }
}

// Covers two moments of refusal. Faults in the manifest come out of the World constructor, while
// an unknown scene or an absent scene file is noticed only when LoadScene asks for it.
TEST_F(EngineCoreContentErrors, ABrokenManifestOrAnUnknownSceneIsRefused) {
    struct Case {
        const char* manifest;
        const char* message;
    };
    // A bare scene name is expanded to scenes/NAME.scene before its path is judged, so "../../A"
    // is reported as 'scenes/../../A.scene'. There the first ".." cancels "scenes" and the second
    // leaves the content folder. The resource path 'assets/../../fonts.asset' climbs out in the
    // same way. In the overflow row, the number starts right after the 12 characters up to the
    // bracket, at column 13.
    const Case cases[] = {
        {R"({"scenes": ["A"], "firstScene": "B"})", "manifest.json, field 'firstScene': scene 'B' is not in 'scenes'"},
        {R"({"scenes": ["A", "A"]})", "manifest.json, field 'scenes[1]': scene 'A' is listed twice"},
        {R"({"scenes": [3]})", "manifest.json, field 'scenes[0]': expected a scene name or {\"name\": .., \"path\": ..}, found 3"},
        {R"({"scenes": [], "extra": 1})", "manifest.json: unknown key 'extra' (expected scenes, firstScene, resources)"},
        {R"({"scenes": [1e400]})", "manifest.json: number 1e400 is out of range (line 1, column 13)"},
        {R"({"scenes": [{"name": "A", "file": "a.scene"}]})", "manifest.json, field 'scenes[0]': unknown key 'file' (expected name, path)"},
        {R"({"scenes": ["A"], "resources": {"Fonts": 3}})", "manifest.json, field 'resources.Fonts': expected an asset path, found 3"},
        {R"({"scenes": [{"name": "A", "path": "../elsewhere/A.scene"}]})",
         "manifest.json, field 'scenes[0]': scene path '../elsewhere/A.scene' climbs out of the content folder"},
        {R"({"scenes": ["../../A"]})", "manifest.json, field 'scenes[0]': scene path 'scenes/../../A.scene' climbs out of the content folder"},
        {R"({"scenes": [{"name": "A", "path": "/etc/A.scene"}]})",
         "manifest.json, field 'scenes[0]': scene path '/etc/A.scene' is absolute; content paths are relative to the content folder"},
        {R"({"scenes": ["A"], "resources": {"Fonts": "assets/../../fonts.asset"}})",
         "manifest.json, field 'resources.Fonts': asset path 'assets/../../fonts.asset' climbs out of the content folder"},
    };
    for (const Case& c : cases) {
        EngineTest::ContentFolder content;
        content.Write("manifest.json", c.manifest);
        try {
            // The throw has to come from this constructor. No scene file is written for these
            // cases, and none is needed for the manifest to be refused.
            World world(types, content.path());
            ADD_FAILURE() << c.manifest;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EngineTest::ContentFolder content;
    // Scene "A" is listed but its file is never written. Constructing the world must still
    // succeed, because a listed scene is not required to exist until it is loaded.
    content.Write("manifest.json", R"({"scenes": ["A"]})");
    World world(types, content.path());
    EXPECT_THROW(world.LoadScene("Nowhere"), ContentError);
    // Only one scene is listed, so index 3 is past the end. It has to give the same exception type
    // as an unknown name.
    EXPECT_THROW(world.LoadScene(3), ContentError);
    try {
        world.LoadScene("A");
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "scenes/A.scene: not found");
    }
}

// A background load reports bad content late: the request itself returns a handle, and the error
// is thrown by the Step that would have made the switch.
TEST_F(EngineCoreContentErrors, ABrokenBackgroundLoadIsRefusedFromTheFrameThatWouldSwitch) {
    EngineTest::ContentFolder content;
    content.Write("manifest.json", R"({"scenes": ["Good", "Broken"]})");
    content.Write("scenes/Good.scene", R"({"objects": [{"id": 1, "name": "Calm"}]})");
    content.Write("scenes/Broken.scene", R"({"objects": [{"id": 1, "name": "Hero", "layer": -1}]})");
    World world(types, content.path());
    world.LoadScene("Good");
    // Stands outside the try block on purpose of the check: if the request itself threw, the test
    // would fail here instead of accepting the error too early.
    std::shared_ptr<SceneLoad> load = world.LoadSceneInBackground("Broken");
    try {
        world.Step(0.01f);
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "scenes/Broken.scene: object 'Hero' (id 1), field 'layer': expected a layer number 0..31, found -1");
    }
    // A refused load never counts as done, so code that waits on the handle alone would not learn
    // of the refusal; the exception from Step carries it.
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(world.activeScene().name, "Good");
    world.Step(0.01f);  // the world goes on after the refusal
    // Two calls to Step give two frames begun, so the frame that threw is counted as well.
    EXPECT_EQ(world.time().framesBegun(), 2);
}

// Spawns one template twice, once with only a position and once with a rotation and a parent, and
// checks pose, callback order and references of the copies. A template with two roots is refused
// at the end.
TEST_F(EngineCoreContentErrors, TemplatesAreBuiltFreshAtTheGivenPoseOrTheirOwnRotation) {
    EngineTest::ContentFolder content;
    // Ids are local to the template file. Target points at the child object 2 and Partner at the
    // component's own id 5, so both must be resolved anew for each copy. The 90 degree turn on the
    // root tells a kept rotation from a replaced one.
    content.Write("templates/Lamp.template", R"({"objects": [
        {"id": 1, "name": "Lamp", "rotation": {"euler": [0, 90, 0]}, "components": [{"type": "Test.Wiring", "id": 5, "fields": {"Target": {"object": 2}, "Partner": {"component": 5}}}]},
        {"id": 2, "name": "Bulb", "parent": 1, "position": [0, 1, 0], "components": [{"type": "Test.Recorder"}]}]})");
    content.Write("templates/Pair.template", R"({"objects": [{"id": 1, "name": "A"}, {"id": 2, "name": "B"}]})");
    // No manifest is written in this test. The world must still come up, since Spawn takes the
    // template's path directly.
    World world(types, content.path());
    EngineTest::TheJournal().Take();
    GameObject& first = world.Spawn("templates/Lamp.template", {5, 0, 0});
    // An explicit zero rotation is not the same as leaving it out: it replaces the template's own
    // 90 degrees, which the first copy keeps.
    GameObject& second = world.Spawn("templates/Lamp.template", {0, 0, 0}, FromEuler({0, 0, 0}), &first.placement());
    // The journal is read without a Step in between, so setup and activation must happen inside
    // Spawn. Each object is set up and activated before its child is started, and the first copy
    // is complete before the second begins.
    EXPECT_EQ(EngineTest::TheJournal().Take(), (std::vector<std::string>{"Lamp.OnSetup", "Lamp.OnActivate", "Bulb.OnSetup", "Bulb.OnActivate", "Lamp.OnSetup", "Lamp.OnActivate", "Bulb.OnSetup", "Bulb.OnActivate"}));
    EXPECT_NEAR(first.placement().eulerAngles().y, 90.0f, 0.01f);
    // Turning about the y axis leaves the bulb's offset of (0, 1, 0) unchanged, and the lamp
    // stands at height 0, so the expected height is 1.
    EXPECT_NEAR(first.placement().Find("Bulb")->position().y, 1.0f, 1e-5f);
    EXPECT_EQ(second.placement().parent(), &first.placement());
    EXPECT_NEAR(second.placement().eulerAngles().y, 0.0f, 0.01f);
    auto* wiring = second.FindComponent<EngineTest::Wiring>();
    // Ends the test on null, because the checks below dereference the pointer.
    ASSERT_NE(wiring, nullptr);
    EXPECT_EQ(wiring->Target.Get(), &second.placement().GetChild(0)->entity()) << "references stay within the copy";
    EXPECT_EQ(wiring->Partner.Get(), wiring);
    try {
        world.Spawn("templates/Pair.template", {0, 0, 0});
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "templates/Pair.template: a template has exactly one root object, found 2");
    }
}

}  // namespace
