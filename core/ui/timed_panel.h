#pragma once
// A panel shown for a while: Show activates it and (re)starts the wait, Tick
// hides it once the wait is over. The notes and message boxes of the HUD share
// it; their component ticks it every frame.
#include "engine/core/game_object.h"

namespace Quillfen::UI {

class TimedPanel {
public:
    /// Activates `panel` (when there is one) for `seconds`; a new call restarts the wait.
    void Show(Engine::GameObject* panel, float seconds) {
        if (panel) panel->SetActive(true);
        hideIn = seconds;
    }
    /// Counts `dt` seconds off the wait and deactivates `panel` when it runs out.
    void Tick(Engine::GameObject* panel, float dt) {
        if (hideIn <= 0) return;
        hideIn -= dt;
        if (hideIn > 0) return;
        hideIn = 0;
        if (panel) panel->SetActive(false);
    }
    /// Whether the panel is being shown (its wait has not run out).
    bool showing() const { return hideIn > 0; }

private:
    float hideIn = 0;  ///< Seconds left before the panel is hidden; 0 when nothing is shown.
};

}  // namespace Quillfen::UI
