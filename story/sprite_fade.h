#pragma once
// Cross-fades groups of images inside an overlay on request: Fade(id) fades
// the animation's From images out and its To images in, half an alpha unit per
// second (a whole fade takes two seconds). Reached through wired responses.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace Quillfen::Story {

class SpriteFade : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SpriteFade>& t);
    static constexpr float kAlphaPerSecond = 0.5f;  ///< Fade speed of every image.

    /// One named fade between two groups of images.
    struct FadeAnimation {
        static void Describe(Engine::TypeBuilder<FadeAnimation>& t);
        std::string AnimationID;                      ///< Unique within the component; authored.
        std::vector<Engine::Ref<Engine::UI::Image>> From;  ///< Fade out; authored.
        std::vector<Engine::Ref<Engine::UI::Image>> To;    ///< Fade in; the fade ends when one of them is opaque; authored.
    };

    std::vector<FadeAnimation> Animations;         ///< Authored.
    FadeAnimation* currentAnimation = nullptr;     ///< The fade running or last run; null before any.
    bool fading = false;                           ///< A fade is running.
    std::unordered_map<std::string, FadeAnimation*> animationDict;  ///< Animations by ID, filled at start.

    void OnBegin() override;
    void OnFrame() override;

    /// Starts the animation `AnimationID`; an unknown ID is logged and changes nothing.
    void Fade(std::string AnimationID);
};

}  // namespace Quillfen::Story
