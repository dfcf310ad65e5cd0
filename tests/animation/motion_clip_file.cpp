/*
 * Checks that a motion clip written to bytes reads back equal, and that damaged bytes are refused
 * with an Engine::ContentError giving the file name and the fault. Damage is made in two ways:
 * Written lets a case change the clip before it is written, or the case patches or cuts the
 * finished bytes at offsets taken from FeaturesAt and TrackAt. The first way needs WriteMotionClip
 * to write a faulty clip just as it stands, since the refusal is expected from the reader.
 */
#include "animation/motion_clip_file.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "animation_world.h"
#include "engine/content/content_error.h"

namespace QuillfenTest {
namespace {

using Quillfen::MotionMatching::LoadMotionClip;
using Quillfen::MotionMatching::ReadMotionClip;
using Quillfen::MotionMatching::WriteMotionClip;

TEST(MotionClipFile, AClipReadsBackAsItWasWritten) {
    auto clip = SyntheticClip(5);
    clip->FeatureVectors[3].Cooldown = 0.25f;
    clip->FeatureVectors[3].RootPosition = {1, 2, 3};
    auto read = ReadMotionClip(WriteMotionClip(*clip), "clip.moclip");
    ASSERT_EQ(read->Timestamp, clip->Timestamp);
    // ASSERT and not EXPECT, because the lines below index up to frame 4 and would read past the
    // end of a shorter result.
    ASSERT_EQ(read->FeatureVectors.size(), 5u);
    EXPECT_EQ(read->FeatureVectors[3].Cooldown, 0.25f);
    EXPECT_EQ(read->FeatureVectors[3].RootPosition, Engine::Vector3(1, 2, 3));
    EXPECT_EQ(read->FeatureVectors[0].IsFootstep, true);
    EXPECT_EQ(read->FeatureVectors[1].IsFootstep, false);
    // The pose in the feature record is compared with the bone array of the same frame, so this
    // rests on SyntheticClip giving both the same hand rotation.
    EXPECT_EQ(read->FeatureVectors[4].Pose.RightHand.Rotations, clip->RightHand[4].Rotations);
    for (int t = 0; t < MixamoMotionData::kTrackCount; ++t)
        for (int f = 0; f < 5; ++f) {
            EXPECT_EQ(read->Track(t)[f].Rotations, clip->Track(t)[f].Rotations) << MixamoMotionData::TrackName(t);
            EXPECT_EQ(read->Track(t)[f].Positions, clip->Track(t)[f].Positions);
        }
}

// Byte offsets of a written clip of n frames, for damaging it.
constexpr std::size_t kHeader = 8 + 4;
// Bytes per entry. A track entry takes 28, and four more records of that size stand once between
// the timestamps and the features, whatever n is.
constexpr std::size_t kRecord = 28, kFeature = 184;
// Offset of the feature count; the records start 4 bytes later. For 3 frames: 12 + 4 + 12 + 112 =
// 140, so the records begin at 144, 328 and 512.
std::size_t FeaturesAt(std::size_t n) { return kHeader + 4 + 4 * n + 4 * kRecord; }
// Offset of a track's own entry count, given that all tracks before it have n entries. For 3
// frames and track 4: 140 + 4 + 552 + 4 * 88 = 1048, the count the reader reports as LeftFoot's.
std::size_t TrackAt(std::size_t n, int track) { return FeaturesAt(n) + 4 + kFeature * n + track * (4 + kRecord * n); }

// Writes in the machine's own byte order. The four bytes from at must already exist in b.
void PutU32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); }
void PutF32(std::vector<unsigned char>& b, std::size_t at, float v) { std::memcpy(&b[at], &v, 4); }

// bytes is a function, so each input is built inside the loop's try block and not when the table
// is made. message need only be a part of the error text.
struct Broken {
    const char* name;
    std::function<std::vector<unsigned char>()> bytes;
    const char* message;
};

// change runs before writing, so the counts in the file agree with the altered arrays. Patching
// the bytes afterwards is what makes a count disagree with the data behind it. An empty change
// leaves the synthetic clip as it is.
std::vector<unsigned char> Written(int frames, const std::function<void(MixamoMotionData&)>& change = {}) {
    auto clip = SyntheticClip(frames);
    if (change) change(*clip);
    return WriteMotionClip(*clip);
}

TEST(MotionClipFile, BrokenFilesAreRefusedWithTheFileAndTheFault) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Broken cases[] = {
        {"empty", [] { return std::vector<unsigned char>(); }, "truncated at byte 0 while reading the file's signature"},
        {"not a clip", [] { auto b = Written(3); b[0] = 'X'; return b; }, "not a motion clip file"},
        {"a later version", [] { auto b = Written(3); PutU32(b, 8, 2); return b; }, "version 2 is not one this program reads"},
        {"cut in the header", [] { auto b = Written(3); b.resize(10); return b; }, "truncated at byte 10 while reading the version"},
        {"cut in the features", [] { auto b = Written(3); b.resize(FeaturesAt(3) + 100); return b; }, "truncated"},
        {"cut in the last bone array", [] { auto b = Written(3); b.pop_back(); return b; }, "truncated"},
        {"bytes after the end", [] { auto b = Written(3); b.push_back(0); return b; }, "1 bytes follow the end of the data"},
        {"a length past the file", [] { auto b = Written(3); PutU32(b, TrackAt(3, 4), 0x7fffffff); return b; },
         "LeftFoot claims 2147483647 entries"},
        {"no frames", [] { return Written(2, [](MixamoMotionData& c) {
             // All arrays are emptied together, because a count that differs from Timestamp's is
             // another fault with its own message.
             c.Timestamp.clear(); c.FeatureVectors.clear();
             for (int t = 0; t < MixamoMotionData::kTrackCount; ++t) c.Track(t).clear(); }); },
         "has 0 frames; a clip needs at least two"},
        {"one frame", [] { return Written(1); }, "has 1 frame; a clip needs at least two"},
        {"fewer feature records", [] { return Written(3, [](MixamoMotionData& c) { c.FeatureVectors.pop_back(); }); },
         "FeatureVectors has 2 entries but Timestamp has 3"},
        {"a longer bone array", [] { return Written(3, [](MixamoMotionData& c) { c.RightHand.push_back(c.RightHand[0]); }); },
         "RightHand has 4 entries but Timestamp has 3"},
        {"a shorter root", [] { return Written(3, [](MixamoMotionData& c) { c.Root.pop_back(); }); },
         "Root has 2 entries but Timestamp has 3"},
        {"a time that is not a number", [&] { return Written(3, [&](MixamoMotionData& c) { c.Timestamp[1] = nan; }); },
         "Timestamp holds a number that is not finite"},
        {"an endless velocity", [&] { return Written(3, [&](MixamoMotionData& c) { c.FeatureVectors[2].Velocity.y = inf; }); },
         "FeatureVectors frame 2 holds a number that is not finite"},
        {"a rotation that is not a number", [&] { return Written(3, [&](MixamoMotionData& c) { c.Neck[1].Rotations.w = nan; }); },
         "Neck frame 1 holds a number that is not finite"},
        {"a short rotation", [] { return Written(3, [](MixamoMotionData& c) { c.Head[2].Rotations *= 0.5f; }); },
         "Head frame 2: rotation is far from unit length (length 0.5"},
        {"a zero rotation", [] { return Written(3, [](MixamoMotionData& c) { c.Hips[0].Rotations = {0, 0, 0, 0}; }); },
         "Hips frame 0: rotation is far from unit length (length 0"},
        {"a long pose rotation", [] { return Written(3, [](MixamoMotionData& c) {
             // Only the pose inside the feature record is stretched. The LeftHand track keeps its
             // length, so the message has to come from the feature check.
             c.FeatureVectors[1].Pose.LeftHand.Rotations *= 1.5f; }); },
         "FeatureVectors frame 1 pose LeftHand: rotation is far from unit length"},
        {"a footstep flag of 2", [] { auto b = Written(3); PutU32(b, FeaturesAt(3) + 4 + kFeature + 4, 2); return b; },
         "FeatureVectors frame 1: IsFootstep is 2, not 0 or 1"},
        {"a timestamp count past the file", [] { auto b = Written(3); PutU32(b, kHeader, 1000000); return b; },
         "Timestamp claims 1000000 entries"},
    };
    for (const Broken& k : cases) {
        try {
            (void)ReadMotionClip(k.bytes(), "assets/animation/Broken.moclip");
            // Reached only when nothing was thrown. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << k.name << ": accepted";
        } catch (const Engine::ContentError& e) {
            const std::string m = e.what();
            // rfind with position 0 can match only at the very start, so this asks whether the
            // message begins with the path.
            EXPECT_EQ(m.rfind("assets/animation/Broken.moclip: ", 0), 0u) << k.name << ": " << m;
            EXPECT_NE(m.find(k.message), std::string::npos) << k.name << ": " << m;
        }
    }
    // Slightly off unit length, as stored floats are, is accepted.
    auto nearly = Written(3, [](MixamoMotionData& c) { c.Head[2].Rotations *= 1.004f; });
    // Lengths 0.5 and 1.5 are refused above while 1.004 passes, so the reader's tolerance lies
    // between those.
    EXPECT_NO_THROW((void)ReadMotionClip(nearly, "nearly.moclip"));
    PutF32(nearly, kHeader + 4, 0.5f);  // a first timestamp of any value is fine
    EXPECT_NO_THROW((void)ReadMotionClip(nearly, "nearly.moclip"));
}

TEST(MotionClipFile, AMissingFileIsNamed) {
    try {
        (void)LoadMotionClip("/nonexistent/Walk.moclip");
        ADD_FAILURE();
    } catch (const Engine::ContentError& e) {
        // The whole text is compared, so the path must appear as it was passed and nothing may
        // follow the reason.
        EXPECT_EQ(std::string(e.what()), "/nonexistent/Walk.moclip: cannot be read");
    }
}

}  // namespace
}  // namespace QuillfenTest
