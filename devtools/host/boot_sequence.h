#pragma once
// The one scene component of the developer tools: survives scene loads, makes
// the tools host when created and forwards every frame, late frame and end of
// the rendered frame to it.
#include <memory>

#include "devtools/host/game.h"
#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace Engine {
template <class T> class TypeBuilder;
}

class BootSequence : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<BootSequence>& t);
    BootSequence();
    ~BootSequence() override;

    void OnSetup() override;
    void OnActivate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnTeardown() override;

    std::unique_ptr<Game> m_Game;     ///< The host, owned.
    Engine::FrameEnd wfeof;           ///< Awaited again by every turn of the end-of-frame routine.

private:
    Engine::Routine EndOfFrameLoop();
    Engine::RoutineHandle m_EndOfFrame;
};
