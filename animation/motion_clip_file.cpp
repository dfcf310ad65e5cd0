/*
 * Turns the bytes of a motion clip file into a MixamoMotionData and back. Reading is one forward
 * pass through a single BinaryReader: signature, version, timestamps, pose, features and bone
 * tracks, checked as they arrive, with the Timestamp count as the length the other arrays are held
 * to. Once the bytes are used up, the search frames are built from the finished clip.
 * WriteMotionClip puts out the same fields in the same order, so the two functions have to change
 * together, along with the version.
 */
#include "animation/motion_clip_file.h"

#include <cmath>
#include <cstring>

#include "animation/mixamo_motion_data.h"
#include "engine/content/binary_reader.h"

namespace Quillfen::MotionMatching {
namespace {

constexpr char kMagic[8] = {'Q', 'F', 'M', 'O', 'C', 'L', 'I', 'P'};
constexpr std::size_t kBoneRecordBytes = 7 * 4;
// On-disk size of one feature entry: 12 for ID, IsFootstep and Cooldown, 52 for root, velocity and
// direction, 112 for four bone records of 28, and 8 for FlatDirection, 184 bytes in all. It has to
// follow changes to the loop in ReadMotionClip.
constexpr std::size_t kFeatureBytes = 3 * 4 + (3 + 4 + 3 + 3) * 4 + 4 * kBoneRecordBytes + 2 * 4;

const char* const kPoseBones[4] = {"LeftFoot", "RightFoot", "LeftHand", "RightHand"};

std::string At(const std::string& array, std::size_t frame) { return array + " frame " + std::to_string(frame); }

// Checks without normalising, so a length of 1.005 passes and is kept as it is, while 1.02 fails.
// The components must be known to be finite first: a NaN length would compare false here and slip
// through.
void CheckRotation(Engine::BinaryReader& in, const float* q, const std::string& where) {
    float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (std::abs(length - 1) > kRotationTolerance)
        in.Fail(where + ": rotation is far from unit length (length " + std::to_string(length) + ")");
}

void ReadVector(Engine::BinaryReader& in, float* out, int n, const std::string& what) { in.ReadFinite(out, n, what); }

Engine::Quaternion ReadRotation(Engine::BinaryReader& in, const std::string& what) {
    float q[4];
    in.ReadFinite(q, 4, what);
    CheckRotation(in, q, what);
    // The file stores x, y, z, w, while the constructor takes w first.
    return Engine::Quaternion(q[3], q[0], q[1], q[2]);
}

MotionDataBoneRecord ReadBone(Engine::BinaryReader& in, const std::string& what) {
    MotionDataBoneRecord r;
    ReadVector(in, &r.Positions.x, 3, what);
    r.Rotations = ReadRotation(in, what);
    return r;
}

MoMaPose ReadPose(Engine::BinaryReader& in, const std::string& what) {
    MoMaPose p;
    MotionDataBoneRecord* slots[4] = {&p.LeftFoot, &p.RightFoot, &p.LeftHand, &p.RightHand};
    for (int i = 0; i < 4; ++i) *slots[i] = ReadBone(in, what + " pose " + kPoseBones[i]);
    return p;
}

void CheckLength(Engine::BinaryReader& in, const char* array, std::size_t length, std::size_t frames) {
    if (length != frames)
        in.Fail(std::string(array) + " has " + std::to_string(length) + " entries but Timestamp has " +
                std::to_string(frames));
}

class Writer {
public:
    // Copies the value's raw memory, so its type sets the width in the file (counts are cast to 32
    // bits for this) and the byte order is the host's. The overloads below win for vectors,
    // rotations and records, which keeps a rotation's x, y, z, w order independent of its memory
    // layout.
    template <class T>
    void Put(T value) {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
    void Put(Engine::Vector3 v) { Put(v.x), Put(v.y), Put(v.z); }
    void Put(Engine::Vector2 v) { Put(v.x), Put(v.y); }
    void Put(Engine::Quaternion q) { Put(q.x), Put(q.y), Put(q.z), Put(q.w); }
    void Put(const MotionDataBoneRecord& r) { Put(r.Positions), Put(r.Rotations); }
    void Put(const MoMaPose& p) { Put(p.LeftFoot), Put(p.RightFoot), Put(p.LeftHand), Put(p.RightHand); }
    std::vector<unsigned char> bytes;
};

}  // namespace

std::shared_ptr<MixamoMotionData> ReadMotionClip(std::vector<unsigned char> data, const std::string& name) {
    Engine::BinaryReader in(std::move(data), name);
    const unsigned char* magic = in.Take(sizeof(kMagic), "the file's signature");
    if (std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) in.Fail("not a motion clip file");
    auto version = in.Read<std::uint32_t>("the version");
    if (version != kMotionClipVersion)
        in.Fail("version " + std::to_string(version) + " is not one this program reads (" +
                std::to_string(kMotionClipVersion) + ")");

    auto clip = std::make_shared<MixamoMotionData>();
    const std::uint32_t frames = in.ReadCount(4, "Timestamp");
    if (frames < 2)
        in.Fail("has " + std::to_string(frames) + " frame" + (frames == 1 ? "" : "s") +
                "; a clip needs at least two");
    clip->Timestamp.resize(frames);
    in.ReadFinite(clip->Timestamp.data(), frames, "Timestamp");
    clip->Pose = ReadPose(in, "the clip's");

    const std::uint32_t features = in.ReadCount(kFeatureBytes, "FeatureVectors");
    // The length is checked before the resize, so a count that disagrees with Timestamp never
    // sizes the array.
    CheckLength(in, "FeatureVectors", features, frames);
    clip->FeatureVectors.resize(features);
    for (std::size_t f = 0; f < features; ++f) {
        Features& v = clip->FeatureVectors[f];
        const std::string where = At("FeatureVectors", f);
        v.ID = in.Read<std::int32_t>(where.c_str());
        auto footstep = in.Read<std::uint32_t>(where.c_str());
        if (footstep > 1) in.Fail(where + ": IsFootstep is " + std::to_string(footstep) + ", not 0 or 1");
        v.IsFootstep = footstep == 1;
        in.ReadFinite(&v.Cooldown, 1, where);
        ReadVector(in, &v.RootPosition.x, 3, where);
        v.RootRotation = ReadRotation(in, where + " RootRotation");
        ReadVector(in, &v.Velocity.x, 3, where);
        ReadVector(in, &v.Direction.x, 3, where);
        v.Pose = ReadPose(in, where);
        ReadVector(in, &v.FlatDirection.x, 2, where);
    }
    for (int t = 0; t < MixamoMotionData::kTrackCount; ++t) {
        const char* track = MixamoMotionData::TrackName(t);
        const std::uint32_t length = in.ReadCount(kBoneRecordBytes, track);
        CheckLength(in, track, length, frames);
        BoneTrack& records = clip->Track(t);
        records.resize(length);
        for (std::size_t f = 0; f < length; ++f) records[f] = ReadBone(in, At(track, f));
    }
    in.ExpectEnd();
    // Needs the whole clip in place; MotionMatching scores candidates from these packed frames,
    // not from FeatureVectors.
    clip->BuildSearchFrames();
    return clip;
}

std::shared_ptr<MixamoMotionData> LoadMotionClip(const std::filesystem::path& file) {
    return ReadMotionClip(Engine::ReadFileBytes(file, file.generic_string()), file.generic_string());
}

// Writes each array's own length unchecked, so a clip whose arrays differ in length gives a file
// that ReadMotionClip refuses.
std::vector<unsigned char> WriteMotionClip(const MixamoMotionData& clip) {
    Writer w;
    w.bytes.insert(w.bytes.end(), kMagic, kMagic + sizeof(kMagic));
    w.Put(kMotionClipVersion);
    w.Put(static_cast<std::uint32_t>(clip.Timestamp.size()));
    for (float t : clip.Timestamp) w.Put(t);
    w.Put(clip.Pose);
    w.Put(static_cast<std::uint32_t>(clip.FeatureVectors.size()));
    for (const Features& v : clip.FeatureVectors) {
        w.Put(v.ID);
        w.Put(static_cast<std::uint32_t>(v.IsFootstep ? 1 : 0));
        w.Put(v.Cooldown);
        w.Put(v.RootPosition), w.Put(v.RootRotation), w.Put(v.Velocity), w.Put(v.Direction);
        w.Put(v.Pose);
        w.Put(v.FlatDirection);
    }
    for (int t = 0; t < MixamoMotionData::kTrackCount; ++t) {
        const BoneTrack& records = clip.Track(t);
        w.Put(static_cast<std::uint32_t>(records.size()));
        for (const MotionDataBoneRecord& r : records) w.Put(r);
    }
    // A member of a local is not moved implicitly on return, so without std::move the whole buffer
    // would be copied.
    return std::move(w.bytes);
}

}  // namespace Quillfen::MotionMatching
