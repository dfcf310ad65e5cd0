/*
 * Runs the position recorder in a stepped world and reads back what it writes: which axes are
 * sampled and when, how SendTrace cuts the samples into JSON lines, and when destroying the object
 * sends a trace. The fixture ties a temporary data directory, a type registry and a world
 * together, and finished traces are read from position_traces.jsonl in that directory. The tests
 * outside the fixture need no world: they check the JSON text of a hand-filled trace, the log left
 * by a failed write, and the axis mask as authored in JSON.
 */
#include "services/telemetry/position_telemetry.h"

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"
#include "services/registration/register_types.h"
#include "services/telemetry/trace_file.h"
#include "tests/support/temp_data_dir.h"

namespace {

using Quillfen::Telemetry::PositionTelemetry;
using Quillfen::Telemetry::RecordAxis;

class PositionTelemetryTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the types are registered after the world was
    // given the registry, but before a test adds its first component.
    PositionTelemetryTest() { Quillfen::RegisterServicesTypes(registry); }

    /// The finished traces written so far, one parsed record per line.
    std::vector<nlohmann::ordered_json> Traces() const {
        // A record broken over two lines makes parse throw and so fails the test. ordered_json
        // keeps the keys in file order, which the key check in the SendTrace test relies on.
        std::vector<nlohmann::ordered_json> out;
        std::istringstream lines(data.Read("position_traces.jsonl"));
        for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }

    // The order matters: the world is built from the registry and the directory's path, so both
    // come first, and with destruction in reverse order they also outlive it.
    QuillfenTest::TempDataDir data;
    Engine::TypeRegistry registry;
    Engine::World world{registry, data.path()};
};

// PosTrace is one flat list without separators: with three axes flagged, three floats make a
// sample; with one axis, a single float does.
struct FormatCase {
    int format;                 ///< positionFormat as authored.
    std::vector<float> trace;   ///< PosTrace after the samples of frames 2 and 5.
};

TEST_F(PositionTelemetryTest, SamplesTheFlaggedAxesInTheSecondFrameAndThenEveryFrequencyOfRealTime) {
    const FormatCase cases[] = {
        {7, {2, 20, 200, 5, 50, 500}},
        {5, {2, 200, 5, 500}},
        {2, {20, 50}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE("positionFormat " + std::to_string(c.format));
        Engine::GameObject& object = world.CreateGameObject("Traced" + std::to_string(c.format));
        auto& telemetry = object.AddComponent<PositionTelemetry>();
        // At 0.25 s a frame, 0.5 s after the sample of frame 2 is frame 4, yet the next sample
        // comes in frame 5: the interval has to be exceeded, not just reached.
        telemetry.traceFrequency = 0.5f;
        telemetry.positionFormat = static_cast<RecordAxis>(c.format);
        world.time().gameSpeed = 0;  // paused game time does not stop the sampling
        for (int frame = 1; frame <= 6; ++frame) {
            // Set before the step, so a value tells its axis and its frame: 500 is z in frame 5.
            object.placement().SetPosition({float(frame), 10.0f * frame, 100.0f * frame});
            world.Step(0.25f);
        }
        EXPECT_EQ(telemetry.tracer.PosTrace, c.trace);
        EXPECT_EQ(static_cast<int>(telemetry.tracer.Format), c.format);
        world.Destroy(object);
        world.Step(0.25f);
    }
}

TEST_F(PositionTelemetryTest, SendTraceAppendsTheTraceAsOneJsonLineAndBeginsAnother) {
    Engine::GameObject& object = world.CreateGameObject("Mother \"M\"");
    object.placement().SetPosition({1.5f, 2, -3});
    auto& telemetry = object.AddComponent<PositionTelemetry>();
    telemetry.traceFrequency = 0.25f;
    for (int frame = 1; frame <= 3; ++frame) {
        world.Step(0.25f);
        // Moved after the step, so frame 1 still sees the start position and frame 2 is the first
        // to see (4, 5, 6).
        object.placement().SetPosition({4, 5, 6});
    }
    telemetry.SendTrace();
    // The sampling interval runs on across a send, so this single step, frame 4, already gives the
    // second trace its sample.
    world.Step(0.25f);
    telemetry.SendTrace();

    const std::vector<nlohmann::ordered_json> traces = Traces();
    ASSERT_EQ(traces.size(), 2u);
    const nlohmann::ordered_json& first = traces[0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : first.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ObjectName", "Scene", "Frequency", "Format", "StartPos", "StartTime",
                                               "PosTrace"}));
    EXPECT_EQ(first["ObjectName"], "Mother \"M\"");
    EXPECT_EQ(first["Scene"], world.activeScene().name);
    EXPECT_EQ(first["Frequency"], 0.25);
    // The test sets no format, so 5, x and z, is the component's default.
    EXPECT_EQ(first["Format"], 5);
    EXPECT_EQ(first["StartPos"], (nlohmann::ordered_json{{"x", 1.5}, {"y", 2}, {"z", -3}}));
    EXPECT_GE(first["StartTime"].get<double>(), 0.0);
    // One sample, in frame 2 (x and z); the next falls due in frame 4, after the send.
    EXPECT_EQ(first["PosTrace"], (nlohmann::ordered_json{4, 6}));

    const nlohmann::ordered_json& second = traces[1];
    // A new trace starts from where the object stands by then, not from the first trace's start.
    EXPECT_EQ(second["StartPos"], (nlohmann::ordered_json{{"x", 4}, {"y", 5}, {"z", 6}}));
    EXPECT_EQ(second["PosTrace"], (nlohmann::ordered_json{4, 6}));
    EXPECT_GE(second["StartTime"].get<double>(), first["StartTime"].get<double>());
}

TEST_F(PositionTelemetryTest, ATraceIsSentOnDestroyOnlyWhenAsked) {
    for (bool send : {false, true}) {
        Engine::GameObject& object = world.CreateGameObject(send ? "Sent" : "Kept");
        object.AddComponent<PositionTelemetry>().sendTraceOnDestroy = send;
        world.Step(0.25f);
        world.Destroy(object);
        world.Step(0.25f);
    }
    const std::vector<nlohmann::ordered_json> traces = Traces();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0]["ObjectName"], "Sent");
}

TEST(TraceLogJson, WritesNumbersInShortestFormAndNonFiniteValuesAsNull) {
    Quillfen::Telemetry::TraceLog trace;
    // The line break has to be escaped, or the record would spread over two lines of the trace
    // file.
    trace.ObjectName = "Kid\n";
    trace.Scene = "Game";
    trace.Frequency = 2;
    trace.Format = RecordAxis::X | RecordAxis::Y | RecordAxis::Z;
    // Floats take the fewest digits that read back as the same float: 0.1f gives 0.1, not the
    // longer digits of its value as a double.
    trace.StartPos = {0.1f, -0.0f, 1e-7f};
    trace.StartTime = 12.5f;
    trace.PosTrace = {0.3f, std::numeric_limits<float>::quiet_NaN(), 1e20f};
    EXPECT_EQ(Quillfen::Telemetry::TraceLogJson(trace),
              R"({"ObjectName":"Kid\n","Scene":"Game","Frequency":2,"Format":7,)"
              R"("StartPos":{"x":0.1,"y":-0,"z":1e-07},"StartTime":12.5,"PosTrace":[0.3,null,1e+20]})");
}

TEST(TraceFile, AFileThatCannotBeWrittenIsLoggedWithTheTrace) {
    QuillfenTest::TempDataDir data;
    std::filesystem::create_directories(Quillfen::Telemetry::TraceFilePath());  // a directory where the file goes
    Engine::CapturingLogSink log;
    EXPECT_FALSE(Quillfen::Telemetry::AppendTraceLine(R"({"ObjectName":"x"})"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, Quillfen::Telemetry::TraceFilePath().string()));
    // The log carries the whole line, so a trace that missed the file can still be taken from
    // there.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, R"({"ObjectName":"x"})"));
}

TEST(RecordAxisField, IsAuthoredAsANumberOrAListOfAxisNames) {
    Engine::TypeRegistry registry;
    Quillfen::RegisterServicesTypes(registry);
    const Engine::TypeInfo* type = registry.Find<PositionTelemetry>();
    ASSERT_NE(type, nullptr);
    const Engine::FieldInfo* field = type->FindField("positionFormat");
    ASSERT_NE(field, nullptr);

    // The axis field refers to no asset or object, so the resolvers can return empty references.
    struct Context final : Engine::ReadContext {
        std::string Where() const override { return "scene.scene: object 'Mother', field 'positionFormat'"; }
        Engine::Ref<Engine::Object> ResolveAsset(const Engine::Json&, const Engine::TypeInfo*) override { return {}; }
        Engine::Ref<Engine::Object> ResolveObject(const Engine::Json&) override { return {}; }
        Engine::Ref<Engine::Object> ResolveComponent(const Engine::Json&) override { return {}; }
    } ctx;
    // Names in a list are combined as bits, not added: Y given twice stays 2 rather than becoming
    // 4.
    const std::pair<const char*, int> good[] = {{"7", 7}, {"2", 2}, {R"(["X","Z"])", 5}, {"[]", 0}, {R"(["Y","Y"])", 2}};
    for (const auto& [json, flags] : good) {
        RecordAxis value{};
        field->codec->Read(&value, Engine::Json::parse(json), ctx);
        EXPECT_EQ(static_cast<int>(value), flags) << json;
        Engine::Json written;
        field->codec->Write(&value, written);
        // Whichever form was read, a number is written back: the list of X and Z comes out as 5.
        EXPECT_EQ(written, flags);
    }
    // Three axis bits reach at most 7, so 8 is refused, as are a negative or fractional number, an
    // unknown axis and a name outside a list.
    for (const char* json : {"8", "-1", R"(["W"])", R"("X")", "1.5"}) {
        RecordAxis value{};
        EXPECT_THROW(field->codec->Read(&value, Engine::Json::parse(json), ctx), Engine::ContentError) << json;
    }
}

}  // namespace
