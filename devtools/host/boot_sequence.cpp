/*
 * Ties the tools host to a component's life: Awake builds the Game, the update callbacks forward
 * to it, and an endless routine calls its EndOfFrame.
 */
#include "devtools/host/boot_sequence.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

void BootSequence::Describe(Engine::TypeBuilder<BootSequence>& t) { t.Base<Engine::Component>(); }

BootSequence::BootSequence() = default;
BootSequence::~BootSequence() = default;

void BootSequence::Awake() {
    world().KeepAcrossLoads(*gameObject());
    m_Game = std::make_unique<Game>(world());
    m_Game->Init();
    wfeof = Engine::WaitForEndOfFrame{};
    m_EndOfFrame = StartRoutine(EndOfFrameLoop());
}

// The IsRunning test prevents a second loop beside a live one, which would call EndOfFrame twice a
// frame.
void BootSequence::OnEnable() {
    // Routines stop when the object is deactivated; drawing resumes when it comes back.
    if (m_Game && !m_EndOfFrame.IsRunning()) m_EndOfFrame = StartRoutine(EndOfFrameLoop());
}

void BootSequence::Update() { m_Game->Tick(); }

void BootSequence::LateUpdate() { m_Game->LateTick(); }

void BootSequence::OnDestroy() {
    // Still null when Awake never got as far as making the host.
    if (m_Game) m_Game->Shutdown();
}

Engine::Routine BootSequence::EndOfFrameLoop() {
    for (;;) {
        co_await wfeof;
        m_Game->EndOfFrame();
    }
}
