/*
 * Checks how timeline text turns into a timeline, and how bad text is refused. One test reads a
 * cut holding a track of each kind and follows the fields and the event schedule that come out.
 * The table of broken texts then runs each one through ParseTimeline and compares the whole
 * message, not a part of it. The wording is thus part of what is tested: changing a message in the
 * parser means changing its case here.
 */
#include "engine/timeline/timeline_file.h"

#include <string>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace Engine {
namespace {

TEST(TimelineFile, ReadsEveryKindOfTrackAndSchedulesEventsAcrossTracksInTimeOrder) {
    const auto t = ReadTimelineText(R"({ "Duration": 4, "Tracks": [
        { "Name": "Walk", "Kind": "Transform", "Target": "Mother",
          "Keys": [ { "Time": 0, "Position": [0, 0, 0], "Rotation": [0, 0, 0] },
                    { "Time": 2, "Position": [4, 0, 2], "Rotation": [0, 90, 0] } ] },
        { "Name": "Shot", "Kind": "Camera", "Target": "Cam",
          "Keys": [ { "Time": 1, "Position": [0, 2, -5], "Rotation": [10, 0, 0], "FieldOfView": 35 } ] },
        { "Name": "Wave", "Kind": "Clip", "Target": "Mother", "Events": [ { "Time": 3, "Name": "Wave", "Speed": 0.5 } ] },
        { "Name": "Fire", "Kind": "Activation", "Target": "Campfire", "Spans": [ { "From": 1, "To": 3 } ] },
        { "Name": "Gasp", "Kind": "Audio", "Target": "Mother", "Events": [ { "Time": 2, "Name": "Play_Gasp" } ] },
        { "Name": "Cues", "Kind": "Signal", "Events": [ { "Time": 1, "Name": "A" }, { "Time": 2, "Name": "B" } ] } ] })",
                                    "cut.timeline");
    EXPECT_FLOAT_EQ(t->duration, 4);
    // Stops the test if a track is missing, as the lines below index up to tracks[5].
    ASSERT_EQ(t->tracks.size(), 6u);
    EXPECT_EQ(t->tracks[0].kind, TrackKind::Transform);
    EXPECT_EQ(t->tracks[0].target, "Mother");
    // Turns a vector and compares the result, not the quaternions, since a quaternion and its
    // negative stand for the same rotation.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(t->tracks[0].keys[1].rotation * Vector3(0, 0, 1), Vector3(1, 0, 0), 1e-5f)))
        << "Rotation is Euler degrees: 90 about y turns +z to +x";
    EXPECT_FLOAT_EQ(t->tracks[1].keys[0].fieldOfView, 35);
    EXPECT_FLOAT_EQ(t->tracks[2].events[0].speed, 0.5f);
    EXPECT_FLOAT_EQ(t->tracks[3].spans[0].to, 3);
    // The Cues track gives no Target in its text; that reads as an empty name and not as an error,
    // because signals drive no object.
    EXPECT_TRUE(t->tracks[5].target.empty());

    std::vector<std::pair<float, std::string>> order;
    // A schedule entry holds indices, not names: one picks the track, the other the event in that
    // track's list. Wave stands third among the tracks but comes last here because of its 3 s;
    // Play_Gasp and B share 2 s and keep the order of their tracks.
    for (const ScheduledEvent& e : t->schedule) order.emplace_back(e.time, t->tracks[e.track].events[e.event].name);
    const std::vector<std::pair<float, std::string>> expected{{1, "A"}, {2, "Play_Gasp"}, {2, "B"}, {3, "Wave"}};
    EXPECT_EQ(order, expected) << "by time; equal times in file order";
}

// The fields are plain pointers, so the texts must outlive the run: literals do, and so do the two
// strings built at namespace scope below.
struct Broken {
    const char* what;
    const char* text;
    const char* message;  ///< The whole message, place first.
};

class BrokenTimeline : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenTimeline, IsRefusedNamingFileTrackAndField) {
    const auto result = ParseTimeline(GetParam().text, "cut.timeline");
    ASSERT_FALSE(result) << GetParam().what;
    EXPECT_EQ(result.code(), ErrorCode::BadContent);
    EXPECT_EQ(result.error(), GetParam().message);
}

// The fields besides Time that the keys of the next two texts share, so that those texts differ
// just in their times.
constexpr const char* kKey = R"("Position": [0, 0, 0], "Rotation": [0, 0, 0])";

// Both times lie inside the 4 s, so the order is the single fault: 2 comes after 3. The message
// gives the index of the later entry, Keys[1].
const std::string kTwoKeys = std::string(R"({ "Duration": 4, "Tracks": [ { "Name": "Walk", "Kind": "Transform", "Target": "M", "Keys": [
    { "Time": 3, )") + kKey + R"( }, { "Time": 2, )" + kKey + " } ] } ] }";
// One key at 5 s in a timeline of 4 s; with a single key the order rule cannot be what refuses it.
const std::string kLateKey = std::string(R"({ "Duration": 4, "Tracks": [ { "Name": "Walk", "Kind": "Transform", "Target": "M", "Keys": [
    { "Time": 5, )") + kKey + " } ] } ] }";

// A missing field is reported as null. The JSON error points just past the text, which has 14
// characters, hence column 15. A track without a name is given by its index, Tracks[0], and by
// name once it has one. Some cases also fix the order of the checks: the audio track without a
// target and the signal with one have empty Events too, yet the message is about Target. Keys on
// an Activation track are likewise refused as the wrong list, though the list is empty as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTimeline,
    ::testing::Values(
        Broken{"not JSON", "{ \"Duration\": ", "cut.timeline: not valid JSON (line 1, column 15)"},
        Broken{"no duration", R"({ "Tracks": [] })", "cut.timeline, field 'Duration': expected seconds, found null"},
        Broken{"zero duration", R"({ "Duration": 0, "Tracks": [] })",
               "cut.timeline, field 'Duration': a timeline lasts longer than 0 seconds"},
        Broken{"unknown key", R"({ "Duration": 1, "Tracks": [], "Loop": true })",
               "cut.timeline: unknown key 'Loop' (expected Duration, Tracks)"},
        Broken{"nameless track", R"({ "Duration": 1, "Tracks": [ { "Kind": "Signal" } ] })",
               "cut.timeline: Tracks[0], field 'Name': expected a track name, found null"},
        Broken{"unknown kind", R"({ "Duration": 1, "Tracks": [ { "Name": "Cues", "Kind": "Sound" } ] })",
               "cut.timeline: track 'Cues', field 'Kind': expected Transform, Camera, Clip, Activation, Audio or "
               "Signal, found \"Sound\""},
        Broken{"keys out of order", kTwoKeys.c_str(),
               "cut.timeline: track 'Walk', field 'Keys[1].Time': keys go forward in time (2 after 3)"},
        Broken{"key after the end", kLateKey.c_str(),
               "cut.timeline: track 'Walk', field 'Keys[0].Time': 5 s is after the timeline's end (4 s)"},
        Broken{"no target", R"({ "Duration": 1, "Tracks": [ { "Name": "Gasp", "Kind": "Audio", "Events": [] } ] })",
               "cut.timeline: track 'Gasp', field 'Target': expected the name of a scene object, found null"},
        Broken{"empty events",
               R"({ "Duration": 1, "Tracks": [ { "Name": "Cues", "Kind": "Signal", "Events": [] } ] })",
               "cut.timeline: track 'Cues', field 'Events': a track holds at least one entry"},
        Broken{"list of another kind",
               R"({ "Duration": 1, "Tracks": [ { "Name": "Fire", "Kind": "Activation", "Target": "F", "Keys": [] } ] })",
               "cut.timeline: track 'Fire', field 'Keys': this kind of track takes Spans, not Keys"},
        Broken{"backward span",
               R"({ "Duration": 4, "Tracks": [ { "Name": "Fire", "Kind": "Activation", "Target": "F",
                    "Spans": [ { "From": 2, "To": 1 } ] } ] })",
               "cut.timeline: track 'Fire', field 'Spans[0]': a span ends after it begins"},
        Broken{"overlapping spans",
               R"({ "Duration": 4, "Tracks": [ { "Name": "Fire", "Kind": "Activation", "Target": "F",
                    "Spans": [ { "From": 0, "To": 2 }, { "From": 1, "To": 3 } ] } ] })",
               "cut.timeline: track 'Fire', field 'Spans[1]': spans are in order and do not overlap"},
        Broken{"negative time",
               R"({ "Duration": 4, "Tracks": [ { "Name": "Cues", "Kind": "Signal", "Events": [ { "Time": -1, "Name": "A" } ] } ] })",
               "cut.timeline: track 'Cues', field 'Events[0].Time': expected seconds from 0 to 3600, found -1"},
        Broken{"short vector",
               R"({ "Duration": 4, "Tracks": [ { "Name": "Walk", "Kind": "Transform", "Target": "M",
                    "Keys": [ { "Time": 0, "Position": [0, 0], "Rotation": [0, 0, 0] } ] } ] })",
               "cut.timeline: track 'Walk', field 'Keys[0].Position': expected a list of 3 numbers, found [0,0]"},
        Broken{"camera key without field of view",
               R"({ "Duration": 4, "Tracks": [ { "Name": "Shot", "Kind": "Camera", "Target": "C",
                    "Keys": [ { "Time": 0, "Position": [0, 0, 0], "Rotation": [0, 0, 0] } ] } ] })",
               "cut.timeline: track 'Shot', field 'Keys[0].FieldOfView': expected degrees, found null"},
        Broken{"signal with a target",
               R"({ "Duration": 4, "Tracks": [ { "Name": "Cues", "Kind": "Signal", "Target": "M", "Events": [] } ] })",
               "cut.timeline: track 'Cues', field 'Target': a Signal track drives no object; its signals go to the "
               "player's responses"},
        Broken{"two tracks of one name",
               R"({ "Duration": 4, "Tracks": [ { "Name": "Cues", "Kind": "Signal", "Events": [ { "Time": 0, "Name": "A" } ] },
                                               { "Name": "Cues", "Kind": "Signal", "Events": [ { "Time": 0, "Name": "B" } ] } ] })",
               "cut.timeline: track 'Cues': a second track of this name"},
        Broken{"negative clip speed",
               R"({ "Duration": 4, "Tracks": [ { "Name": "Wave", "Kind": "Clip", "Target": "M",
                    "Events": [ { "Time": 0, "Name": "Wave", "Speed": -1 } ] } ] })",
               "cut.timeline: track 'Wave', field 'Events[0].Speed': expected a playback speed from 0 to 100, found -1"}),
    [](const ::testing::TestParamInfo<Broken>& info) {
        std::string name;
        // GoogleTest takes just letters, digits and underscores in these names, so "no duration"
        // becomes no_duration. The names must also be unique, so two labels that differ in
        // punctuation alone would clash. The cast matters because isalnum is undefined for
        // negative char values.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
}  // namespace Engine
