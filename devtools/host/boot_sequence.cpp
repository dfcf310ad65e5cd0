/*
 * Ties a Game to the life of one scene object: setup builds and initialises it, the frame
 * callbacks forward to it, and a routine calls its end-of-frame step once per rendered frame.
 */
#include "devtools/host/boot_sequence.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

void BootSequence::Describe(Engine::TypeBuilder<BootSequence>& t) { t.Base<Engine::Component>(); }

BootSequence::BootSequence() = default;
BootSequence::~BootSequence() = default;

void BootSequence::OnSetup() {
    world().KeepAcrossLoads(*entity());
    m_Game = std::make_unique<Game>(world());
    m_Game->Init();
    wfeof = Engine::FrameEnd{};
    m_EndOfFrame = StartRoutine(EndOfFrameLoop());
}

// The IsRunning test prevents a second loop, which would draw each frame twice; m_Game is null
// until OnSetup has run.
void BootSequence::OnActivate() {
    // Routines stop when the object is deactivated; drawing resumes when it comes back.
    if (m_Game && !m_EndOfFrame.IsRunning()) m_EndOfFrame = StartRoutine(EndOfFrameLoop());
}

void BootSequence::OnFrame() { m_Game->Tick(); }

void BootSequence::OnLateFrame() { m_Game->LateTick(); }

void BootSequence::OnTeardown() {
    if (m_Game) m_Game->Shutdown();
}

Engine::Routine BootSequence::EndOfFrameLoop() {
    for (;;) {
        co_await wfeof;
        m_Game->EndOfFrame();
    }
}
