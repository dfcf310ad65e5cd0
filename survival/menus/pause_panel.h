#pragma once
// The pause panel of the walk: opening it shows Panel and stops game time
// (time scale 0), closing it hides the panel and gives the time scale back.
// Leaving the scene while it is open gives the time scale back too.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Quillfen::UI {

class PausePanel final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PausePanel>& t);

    Engine::Ref<Engine::GameObject> Panel;  ///< The panel (continue, save, menu, quit), inactive while playing.

    /// Shows the panel and pauses game time; nothing when already open.
    void Open();
    /// Hides the panel and resumes game time; nothing when not open.
    void Close();
    /// Open when closed, close when open.
    void Toggle();
    bool isOpen() const { return open; }

    void OnDeactivate() override;

private:
    bool open = false;
    float timeScaleBefore = 1;  ///< Given back on closing.
};

}  // namespace Quillfen::UI
