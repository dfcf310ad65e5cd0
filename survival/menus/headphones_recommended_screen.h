#pragma once
// The first screen: asks for 60 frames a second, keeps the screen awake, and
// shows the headphones note that fits whether a headset is plugged in (asked of
// the platform plug-in).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Quillfen::Polish {

class HeadphonesRecommendedScreen final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<HeadphonesRecommendedScreen>& t);

    Engine::Ref<Engine::GameObject> ifHeadphones;    ///< Shown when a headset is plugged in.
    Engine::Ref<Engine::GameObject> ifNoHeadphones;  ///< Shown otherwise.

    void OnBegin() override;
};

}  // namespace Quillfen::Polish
