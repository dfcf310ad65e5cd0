/*
 * Gives a clip's bone arrays two numberings and turns its feature records into the columns the
 * search reads. Both numberings are tables of member pointers, so Item and Track reach the same
 * vectors by different indices and copy nothing. BuildSearchFrames reads FeatureVectors, so it has
 * to run after they are filled and again after they change. The field registrations of the bone
 * record, pose and feature types are here too.
 */
#include "animation/mixamo_motion_data.h"

#include <stdexcept>

#include "core/events/game_event.h"
#include "engine/reflect/describe.h"

namespace Quillfen::MotionMatching {
namespace {

using Track = BoneTrack MixamoMotionData::*;

// File order, which is the order the fields are declared in.
constexpr Track kFileOrder[MixamoMotionData::kTrackCount] = {
    &MixamoMotionData::Root,         &MixamoMotionData::Hips,         &MixamoMotionData::LeftUpLeg,
    &MixamoMotionData::LeftLeg,      &MixamoMotionData::LeftFoot,     &MixamoMotionData::RightUpLeg,
    &MixamoMotionData::RightLeg,     &MixamoMotionData::RightFoot,    &MixamoMotionData::Spine,
    &MixamoMotionData::Spine1,       &MixamoMotionData::Spine2,       &MixamoMotionData::LeftShoulder,
    &MixamoMotionData::LeftArm,      &MixamoMotionData::LeftForeArm,  &MixamoMotionData::LeftHand,
    &MixamoMotionData::Neck,         &MixamoMotionData::Head,         &MixamoMotionData::RightShoulder,
    &MixamoMotionData::RightArm,     &MixamoMotionData::RightForeArm, &MixamoMotionData::RightHand,
};

// Runs parallel to kFileOrder: entry 4 is LeftFoot in both. A bone moved in one table must move in
// the other, or TrackName labels the wrong array.
constexpr const char* kTrackNames[MixamoMotionData::kTrackCount] = {
    "Root",   "Hips",   "LeftUpLeg",    "LeftLeg", "LeftFoot",  "RightUpLeg",  "RightLeg",
    "RightFoot", "Spine", "Spine1",     "Spine2",  "LeftShoulder", "LeftArm", "LeftForeArm",
    "LeftHand", "Neck",  "Head",        "RightShoulder", "RightArm", "RightForeArm", "RightHand",
};

// Indexer order: the skeleton's bones from the hips up, then legs and arms in pairs.
constexpr Track kIndexOrder[MixamoMotionData::kIndexedBones] = {
    &MixamoMotionData::Hips,        &MixamoMotionData::Spine,         &MixamoMotionData::Spine1,
    &MixamoMotionData::Spine2,      &MixamoMotionData::Neck,          &MixamoMotionData::Head,
    &MixamoMotionData::LeftUpLeg,   &MixamoMotionData::RightUpLeg,    &MixamoMotionData::LeftLeg,
    &MixamoMotionData::RightLeg,    &MixamoMotionData::LeftFoot,      &MixamoMotionData::RightFoot,
    &MixamoMotionData::LeftShoulder, &MixamoMotionData::RightShoulder, &MixamoMotionData::LeftArm,
    &MixamoMotionData::RightArm,    &MixamoMotionData::LeftForeArm,   &MixamoMotionData::RightForeArm,
    &MixamoMotionData::LeftHand,    &MixamoMotionData::RightHand,
};

}  // namespace

void MotionDataBoneRecord::Describe(Engine::TypeBuilder<MotionDataBoneRecord>& t) {
    t.Field("Positions", &MotionDataBoneRecord::Positions);
    t.Field("Rotations", &MotionDataBoneRecord::Rotations);
}

void MoMaPose::Describe(Engine::TypeBuilder<MoMaPose>& t) {
    t.Field("LeftFoot", &MoMaPose::LeftFoot);
    t.Field("RightFoot", &MoMaPose::RightFoot);
    t.Field("LeftHand", &MoMaPose::LeftHand);
    t.Field("RightHand", &MoMaPose::RightHand);
}

void Features::Describe(Engine::TypeBuilder<Features>& t) {
    t.Field("ID", &Features::ID);
    t.Field("IsFootstep", &Features::IsFootstep);
    t.Field("Cooldown", &Features::Cooldown);
    t.Field("AnimationEvent", &Features::AnimationEvent);
    t.Field("RootPosition", &Features::RootPosition);
    t.Field("RootRotation", &Features::RootRotation);
    t.Field("Velocity", &Features::Velocity);
    t.Field("Direction", &Features::Direction);
    t.Field("Pose", &Features::Pose);
    t.Field("FlatDirection", &Features::FlatDirection);
}

// Clips come only from checked clip files, so no field is authored in JSON.
void MixamoMotionData::Describe(Engine::TypeBuilder<MixamoMotionData>& t) { t.Base<Engine::Asset>(); }

// Looks up kIndexOrder, not the file order: Item(8) is LeftLeg, while Track(8) is Spine. The index
// is signed, so both ends are checked.
const BoneTrack& MixamoMotionData::Item(std::int32_t index) const {
    if (index < 0 || index >= kIndexedBones) throw std::out_of_range("Mr. skeleton is out of bones");
    return this->*kIndexOrder[index];
}

// at() throws std::out_of_range for a frame past the records. The reference lasts only until
// FeatureVectors is resized or destroyed.
const MoMaPose& MixamoMotionData::GetCurrentPose(std::uint32_t frame) const { return FeatureVectors.at(frame).Pose; }

// Each call resizes and overwrites all the columns. HasSearchFrames compares lengths only, so
// records edited in place need another call before the columns show the edit.
void MixamoMotionData::BuildSearchFrames() {
    SearchColumns& c = SearchFrames;
    const std::size_t n = FeatureVectors.size();
    for (auto* column : {&c.flatX, &c.flatZ, &c.velocityX, &c.velocityY, &c.velocityZ}) column->resize(n);
    for (auto& column : c.pose) column.resize(n);
    for (std::size_t f = 0; f < n; ++f) {
        const Features& v = FeatureVectors[f];
        c.flatX[f] = v.FlatDirection.x, c.flatZ[f] = v.FlatDirection.y;
        // A velocity of (3, 0, 4) is stored as (0.6, 0, 0.8): the direction reaches the columns,
        // the speed does not.
        const Engine::Vector3 u = SearchDirection(v.Velocity);
        c.velocityX[f] = u.x, c.velocityY[f] = u.y, c.velocityZ[f] = u.z;
        // Hands come before feet here, unlike in MoMaPose::Describe. The slot number decides the
        // column, so this order must stay the one SearchColumns documents.
        const MotionDataBoneRecord* slots[4] = {&v.Pose.LeftHand, &v.Pose.RightHand, &v.Pose.LeftFoot, &v.Pose.RightFoot};
        for (int i = 0; i < 4; ++i) {
            const Engine::Quaternion& q = slots[i]->Rotations;
            // The left foot is slot 2, so its z goes to column 4 * 2 + 2 = 10; the right foot's w
            // fills the last one, 15.
            c.pose[4 * i][f] = q.x, c.pose[4 * i + 1][f] = q.y, c.pose[4 * i + 2][f] = q.z, c.pose[4 * i + 3][f] = q.w;
        }
    }
}

// The index must be 0 to 20; it goes to the table without a range check.
BoneTrack& MixamoMotionData::Track(int fileOrder) { return this->*kFileOrder[fileOrder]; }
const BoneTrack& MixamoMotionData::Track(int fileOrder) const { return this->*kFileOrder[fileOrder]; }
const char* MixamoMotionData::TrackName(int fileOrder) { return kTrackNames[fileOrder]; }

}  // namespace Quillfen::MotionMatching
