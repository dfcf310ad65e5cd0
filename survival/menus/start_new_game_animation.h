#pragma once
// The new-game picture sequence, shown one step at a time from the sequence's
// timing (NewGameAnimationStep): the intro, three pictures, then black while
// the game scene (build index 2) loads in the background.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_load.h"

namespace Quillfen::UI {

class StartNewGameAnimation final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<StartNewGameAnimation>& t);

    /// Build index of the scene the sequence leads into.
    static constexpr int kGameSceneIndex = 2;
    /// Seconds a picture stays under the next one before it is destroyed.
    static constexpr float kOverlapSeconds = 0.5f;

    Engine::Ref<Engine::GameObject> Intro;   ///< The opening picture.
    Engine::Ref<Engine::GameObject> Scene1;  ///< First picture.
    Engine::Ref<Engine::GameObject> Scene2;  ///< Second picture.
    Engine::Ref<Engine::GameObject> Scene3;  ///< Third picture.
    Engine::Ref<Engine::GameObject> Black;   ///< Covers everything while the game loads.
    std::string IntroSoundEvent;             ///< Sound event posted with the intro (bank name).
    std::string Scene1SoundEvent;            ///< Sound event posted with the first picture.

    /// Shows step `index`: 0 the intro, 1..3 the pictures, -1 black and the game's load; others nothing.
    void PlayAnimation(int index);
    /// The game scene's background load once step -1 began it, else null.
    const std::shared_ptr<Engine::SceneLoad>& gameLoad() const { return load; }

private:
    void Show(const Engine::Ref<Engine::GameObject>& next, const Engine::Ref<Engine::GameObject>& previous);
    void PostSound(const std::string& event);
    std::shared_ptr<Engine::SceneLoad> load;  ///< The game scene's load; null before -1 or when it failed.
    bool loadBegun = false;                   ///< Step -1 came: a second one loads nothing.
};

}  // namespace Quillfen::UI
