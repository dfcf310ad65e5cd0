#pragma once
// The way back: Escape on a desktop, and the Back button on a phone (which
// arrives as the same key), goes one screen back. A screen lists its ways
// back from the innermost out: each press performs the first entry whose
// WhenActive object is active (an entry without one always applies), and only
// that one, so an open panel closes before the screen under it goes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/reflect/response.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Quillfen::UI {

class BackKey final : public Engine::Component {
public:
    /// One way back.
    struct Way {
        static void Describe(Engine::TypeBuilder<Way>& t);
        Engine::Ref<Engine::GameObject> WhenActive;  ///< Applies while this is active in the hierarchy; none: always.
        Engine::Response Response;                   ///< What going back does then.
    };

    static void Describe(Engine::TypeBuilder<BackKey>& t);

    std::vector<Way> Ways;  ///< Innermost first.

    void OnFrame() override;
    /// Performs the first way that applies; nothing when none does.
    void GoBack();
};

}  // namespace Quillfen::UI
