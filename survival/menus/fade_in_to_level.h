#pragma once
// Fades an overlay to black and then loads a scene of the build list once:
// when activated the overlay turns clear black, shows and loadNextSceneEvent is
// raised; each frame its alpha rises by at most frame time / fadeTime; at full
// black the scene LevelIndex loads in the background, replacing the current scenes.
#include <memory>

#include "core/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_load.h"
#include "engine/ui/image.h"

namespace Quillfen::UI {

class FadeInToLevel final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<FadeInToLevel>& t);

    int LevelIndex = 2;                                   ///< Build index of the scene to load.
    Engine::Ref<Engine::GameObject> fadeOverlay;          ///< Full-screen object with an Image.
    Engine::Ref<Events::GameEvent> loadNextSceneEvent;    ///< Raised as the fade begins; optional.
    float fadeTime = 1;                                   ///< Seconds to full black, above 0.

    void OnActivate() override;
    void OnFrame() override;

    /// The fade's image, taken from fadeOverlay at activation.
    Engine::UI::Image* image() const { return fadeImage.Get(); }
    /// The load once it began (it begins once per activation), else null.
    const std::shared_ptr<Engine::SceneLoad>& levelLoad() const { return load; }

private:
    Engine::Routine LoadLevel(int index);

    Engine::Ref<Engine::UI::Image> fadeImage;    ///< The overlay's image.
    bool loading = false;                        ///< The load began; stays set.
    std::shared_ptr<Engine::SceneLoad> load;     ///< The background load.
};

}  // namespace Quillfen::UI
