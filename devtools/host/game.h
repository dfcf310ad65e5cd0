#pragma once
// The developer-tools host: owns the debug overlay, the console and the frame
// statistics, builds them in order and forwards the frame's moments to them.
// Not a component; BootSequence makes one and ticks it. The newest host is
// `_instance`, whose console every tool writes to.
#include <memory>
#include <string>
#include <vector>

class Console;
class DebugOverlay;
class Stats;

namespace Engine {
class World;
}

class Game {
public:
    static constexpr int k_OverlayColumns = 120;
    static constexpr int k_OverlayRows = 36;

    /// A host for the tools of `world` (its assets, input, time and quitting).
    explicit Game(Engine::World& world);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Builds overlay, console and statistics, registers "quit" and writes the banner; the
    /// statistics are shown from the start only when the world has a DeveloperMode.
    void Init();
    /// Every frame: statistics, then console input.
    void Tick();
    /// Late in the frame: the console draws, then the overlay uploads (drops, when the frame is not drawn).
    void LateTick();
    /// After the frame has been rendered: the overlay draws, when the frame is drawn.
    void EndOfFrame();
    /// Shuts the overlay down and drops the tools.
    void Shutdown();
    /// "quit": says goodbye and asks the world to quit.
    void CmdQuit(const std::vector<std::string>& args);
    /// A screen that nothing may be drawn over (the death screen) shows, or no longer does: while
    /// covered the overlay is drawn only when the console is open (a developer asked for it).
    void SetOverlayCovered(bool covered) { m_OverlayCovered = covered; }
    bool overlayCovered() const { return m_OverlayCovered; }

    static Game* _instance;  ///< The live host.
    /// The console of the live host (only between Init and Shutdown).
    static Console& console() { return *_instance->m_Console; }

    DebugOverlay* debugOverlay() const { return m_DebugOverlay.get(); }
    Console* hostConsole() const { return m_Console.get(); }
    Stats* stats() const { return m_Stats.get(); }

private:
    /// False while the world's renderer skips its frames (headless runs between screenshots).
    bool FrameIsDrawn() const;
    /// The overlay is drawn this frame: the frame is drawn, and nothing covers the overlay or the console is open.
    bool OverlayShows() const;

    Engine::World& m_World;
    std::unique_ptr<DebugOverlay> m_DebugOverlay;
    std::unique_ptr<Console> m_Console;
    std::unique_ptr<Stats> m_Stats;
    bool m_OverlayCovered = false;  ///< See SetOverlayCovered.
    bool m_ConsoleCaptures = false;  ///< The console holds the pointer (set and released only as it opens and closes).
};
