// Timelines as content: a scene's player naming a ".timeline" file by path and
// wiring its signals, and a broken file refused through the asset database.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/asset/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/render/register_types.h"
#include "engine/timeline/register_types.h"
#include "engine/timeline/timeline_file.h"
#include "engine/timeline/timeline_player.h"
#include "tests/support/temp_dir.h"

namespace Engine {
namespace {

class Greeter : public Component {
public:
    static void Describe(TypeBuilder<Greeter>& t) {
        t.Base<Component>();
        // Makes Say reachable by name, as the scene's Response asks for it in text; without this
        // entry there would be nothing to look up.
        t.Method("Say", &Greeter::Say);
    }
    void Say(const std::string& what) { said.push_back(what); }
    std::vector<std::string> said;
};

const TypeRegistry& Types() {
    // Built on the first call and shared by the tests here; it is not deleted, so it outlives the
    // worlds made from it.
    static TypeRegistry* r = [] {
        auto* t = new TypeRegistry();
        RegisterRenderTypes(*t);
        RegisterTimelineTypes(*t);
        Register<Greeter>(*t, "Test.Greeter");
        return t;
    }();
    return *r;
}

void Write(const std::filesystem::path& file, const std::string& text) {
    // An ofstream does not create missing folders; without this the file would not open and the
    // text would be lost without an error.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class TimelineContent : public ::testing::Test {
protected:
    TimelineContent() {
        Write(dir.path() / "manifest.json", R"({"scenes": ["Cut"]})");
        Write(dir.path() / "timelines/Meet.timeline", R"({ "Duration": 2, "Tracks": [
            { "Name": "Walk", "Kind": "Transform", "Target": "Mother",
              "Keys": [ { "Time": 0, "Position": [0, 0, 0], "Rotation": [0, 0, 0] },
                        { "Time": 2, "Position": [0, 0, 6], "Rotation": [0, 0, 0] } ] },
            { "Name": "Cues", "Kind": "Signal", "Events": [ { "Time": 1, "Name": "hello" } ] } ] })");
        // This is valid JSON, but its track has no keys, so the refusal has to come from the
        // timeline's own rules and not from the JSON parser.
        Write(dir.path() / "timelines/Broken.timeline", R"({ "Duration": 2, "Tracks": [
            { "Name": "Walk", "Kind": "Transform", "Target": "Mother", "Keys": [] } ] })");
        // The ids tie the parts together: the binding points at object 2 and the response at
        // component 11, both declared further down than the fields that name them.
        Write(dir.path() / "scenes/Cut.scene", R"({"objects": [
            {"id": 1, "name": "Director", "components": [
              {"type": "Engine.TimelinePlayer", "id": 10, "fields": {
                 "Timeline": "timelines/Meet.timeline", "Bindings": [{"object": 2}], "PlayOnBegin": true,
                 "Signals": [{"Name": "hello",
                              "Response": [{"target": {"component": 11}, "method": "Say", "argument": "hi"}]}]}},
              {"type": "Test.Greeter", "id": 11}]},
            {"id": 2, "name": "Mother"}]})");
    }
    QuillfenTest::TempDir dir{"timeline-content"};
};

TEST_F(TimelineContent, ASceneNamesItsTimelineByPathAndWiresItsSignals) {
    World world(Types(), dir.path());
    // Goes before LoadScene, as the scene's Timeline field is a path that must be turned into a
    // timeline.
    RegisterTimelineLoaders(world.assets());
    world.LoadScene("Cut");
    // No Play call is needed, as PlayOnBegin is set. Twelve frames reach 1.2 s, past the signal at
    // 1 s, and further frames follow it, so a repeated signal would show up as a second "hi".
    for (int i = 0; i < 12; ++i) world.Step(0.1f);
    GameObject* mother = world.Find("Mother");
    ASSERT_NE(mother, nullptr);
    EXPECT_NEAR(mother->placement().localPosition.z, 3.6f, 1e-4f) << "1.2 s into a 6 m walk over 2 s";
    EXPECT_EQ(world.Find("Director")->FindComponent<Greeter>()->said, std::vector<std::string>{"hi"});
}

TEST_F(TimelineContent, ABrokenTimelineFileIsRefusedNamingItsPathAndTrack) {
    World world(Types(), dir.path());
    RegisterTimelineLoaders(world.assets());
    const auto loaded = world.assets().TryLoad("timelines/Broken.timeline");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.code(), ErrorCode::BadContent);
    EXPECT_EQ(loaded.error(), "timelines/Broken.timeline: track 'Walk', field 'Keys': a track holds at least one entry");
}

}  // namespace
}  // namespace Engine
