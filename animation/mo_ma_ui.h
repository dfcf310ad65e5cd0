#pragma once
// An on-screen read-out of a motion search's last choice: the chosen clip and
// frame, and its total, pose and trajectory costs.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
template <class T> class TypeBuilder;
namespace UI { class Text; }
}  // namespace Engine

namespace Quillfen::MotionMatching {

class MotionMatching;

class MoMaUI : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<MoMaUI>& t);

    Engine::Ref<MotionMatching> MoMa;          ///< The search read.
    Engine::Ref<Engine::UI::Text> FrameCost;   ///< Shows "F: <total>\nP: <pose>\n T: <trajectory>".
    Engine::Ref<Engine::UI::Text> ClipInfo;    ///< Shows "Clip: <name>, Frame:<frame>".

    void OnFrame() override;
};

}  // namespace Quillfen::MotionMatching
