/*
 * Copies a motion search's last choice into two text elements once per frame. The search and
 * either text may be missing; what is missing is skipped.
 */
#include "animation/mo_ma_ui.h"

#include "animation/mixamo_motion_data.h"
#include "animation/motion_matching.h"
#include "core/save/float_text.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text.h"

namespace Quillfen::MotionMatching {

void MoMaUI::Describe(Engine::TypeBuilder<MoMaUI>& t) {
    t.Base<Engine::Component>();
    t.Field("MoMa", &MoMaUI::MoMa);
    t.Field("FrameCost", &MoMaUI::FrameCost);
    t.Field("ClipInfo", &MoMaUI::ClipInfo);
}

void MoMaUI::OnFrame() {
    const MotionMatching* search = MoMa.Get();
    if (!search) return;
    if (Engine::UI::Text* info = ClipInfo.Get()) {
        // The clip may be null, which leaves the name blank. The search keeps its last choice
        // between searches, so the text holds steady until a new one is made.
        const MixamoMotionData* clip = search->TargetClip.Get();
        info->text = "Clip: " + (clip ? clip->Name() : std::string()) + ", Frame:" + FloatText(search->ChosenFrame);
    }
    if (Engine::UI::Text* costs = FrameCost.Get())
        costs->text = "F: " + FloatText(search->ChoseFrameCost) + "\nP: " + FloatText(search->ChosenPose) +
                      "\n T: " + FloatText(search->ChosenTrajectory);
}

}  // namespace Quillfen::MotionMatching
