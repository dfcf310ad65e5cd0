#include "devtools/host/game.h"

#include "devtools/console/console.h"
#include "devtools/host/developer_mode.h"
#include "devtools/overlay/debug_overlay.h"
#include "devtools/stats/stats.h"
#include "engine/core/world.h"
#include "engine/render/gpu.h"
#include "engine/render/render_system.h"

Game* Game::_instance = nullptr;

Game::Game(Engine::World& world) : m_World(world) {}

Game::~Game() {
    if (_instance == this) _instance = nullptr;
}

void Game::Init() {
    _instance = this;
    m_DebugOverlay = std::make_unique<DebugOverlay>();
    m_DebugOverlay->Init(k_OverlayColumns, k_OverlayRows, m_World.assets());
    m_Console = std::make_unique<Console>();
    m_Console->Init();
    m_Console->AddCommand("quit", [this](const std::vector<std::string>& args) { CmdQuit(args); }, "Quit game");
    m_Stats = std::make_unique<Stats>();
    m_Stats->Init(*m_Console);
    // A player's run shows nothing of the tools until the console asks for it.
    m_Stats->SetLevel(m_World.GetSystem<DeveloperMode>() ? 1 : 0);
    m_Console->Write("^FFFGame initialized^F44.^4F4.^44F.\n");
}

void Game::Tick() {
    if (!m_Console) return;
    const Engine::Time& time = m_World.time();
    m_Stats->TickUpdate({time.framesBegun(), time.realFrameSeconds(), m_World.input().touchCount(),
                         Engine::Gpu::ScreenSize()});
    m_Console->TickUpdate(m_World.input());
    // While open, the console takes the input: taps no longer reach the game. The pointer is
    // taken and given back only as the console opens and closes, so another tool may hold it.
    if (m_Console->isOpen() != m_ConsoleCaptures) {
        m_ConsoleCaptures = m_Console->isOpen();
        m_World.input().CapturePointer(m_ConsoleCaptures);
    }
}

// A world without a RenderSystem counts as drawn.
bool Game::FrameIsDrawn() const {
    const Engine::RenderSystem* renderer = m_World.GetSystem<Engine::RenderSystem>();
    return !renderer || renderer->drawEnabled;
}

bool Game::OverlayShows() const { return FrameIsDrawn() && (!m_OverlayCovered || (m_Console && m_Console->isOpen())); }

void Game::LateTick() {
    if (!m_Console) return;
    m_Console->TickLateUpdate(m_World.time().realFrameSeconds());
    // A frame nobody sees uploads nothing: headless runs between screenshots stay flat and fast.
    if (OverlayShows()) m_DebugOverlay->TickLateUpdate();
    else m_DebugOverlay->DropFrame();
}

void Game::EndOfFrame() {
    if (m_DebugOverlay && OverlayShows()) m_DebugOverlay->Render();
}

void Game::Shutdown() {
    // Tick stops updating the capture once the console is gone, so an open console would otherwise
    // leave the pointer captured.
    if (m_Console && m_Console->isOpen()) m_World.input().CapturePointer(false);
    if (m_DebugOverlay) m_DebugOverlay->Shutdown();
    // Released in reverse order of building, as the statistics were given the console.
    m_Stats.reset();
    m_Console.reset();
    m_DebugOverlay.reset();
    // An older host going away leaves a newer one in place.
    if (_instance == this) _instance = nullptr;
}

void Game::CmdQuit(const std::vector<std::string>&) {
    m_Console->Write("Goodbye\n");
    m_World.Quit();
}
