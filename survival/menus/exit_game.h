#pragma once
// Quits the application, from a wired response (the menu's and the pause panel's quit).
#include "engine/core/component.h"

namespace Quillfen {

class ExitGame final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ExitGame>& t);

    /// Asks the program to end after this frame.
    void Exit();
};

}  // namespace Quillfen
