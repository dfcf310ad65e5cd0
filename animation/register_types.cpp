/*
 * Makes the motion matching types and the motion clip files known to the engine. The types go into
 * the registry that main fills before RunApp builds the world, and the clip loader goes into that
 * world's asset database when the game content module attaches, ahead of the first scene.
 */
#include "animation/register_types.h"

#include "animation/animation_preview.h"
#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "animation/mo_ma_ui.h"
#include "animation/motion_clip_file.h"
#include "animation/motion_matching.h"
#include "animation/walk_or_stand.h"
#include "engine/asset/asset_database.h"
#include "engine/reflect/describe.h"

namespace Quillfen {

void RegisterAnimationTypes(Engine::TypeRegistry& r) {
    using namespace MotionMatching;
    Engine::Register<MotionDataBoneRecord>(r, "Quillfen.MotionMatching.MotionDataBoneRecord");
    Engine::Register<MoMaPose>(r, "Quillfen.MotionMatching.MoMaPose");
    Engine::Register<Features>(r, "Quillfen.MotionMatching.Features");
    Engine::Register<MixamoMotionData>(r, "Quillfen.MotionMatching.MixamoMotionData");
    Engine::Register<MoMaAnimator>(r, "Quillfen.MotionMatching.MoMaAnimator");
    Engine::Register<AnimationPreview>(r, "Quillfen.MotionMatching.AnimationPreview");
    // Spelled out in full because the using directive above makes the bare name ambiguous between
    // the namespace and the class inside it.
    Engine::Register<Quillfen::MotionMatching::MotionMatching>(r, "Quillfen.MotionMatching.MotionMatching");
    Engine::Register<MoMaUI>(r, "Quillfen.MotionMatching.MoMaUI");
    Engine::Register<WalkOrStand>(r, "Quillfen.MotionMatching.WalkOrStand");
}

void RegisterAnimationLoaders(Engine::AssetDatabase& assets) {
    assets.RegisterLoader(".moclip", [](const std::filesystem::path& file, Engine::AssetDatabase&) {
        return std::shared_ptr<Engine::Asset>(MotionMatching::LoadMotionClip(file));
    });
}

}  // namespace Quillfen
