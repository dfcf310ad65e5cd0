// --watch as a platform module: the content folder is watched while the game
// runs and every changed file the game uses is read again (ContentReloader).
// A file that fails is told in the log, in the console and over the game,
// where the message stays until that file reloads or a while has passed.
#include <algorithm>
#include <chrono>
#include <memory>

#include "app/app_services.h"
#include "devtools/console/console.h"
#include "devtools/host/game.h"
#include "devtools/overlay/debug_overlay.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/watch/content_reloader.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

class WatchModule final : public AppModule {
public:
    void Attach(World& world) override {
        auto watcher = FileWatcher::Open(world.assets().contentRoot());
        if (!watcher) {
            Log::Error("--watch: " + watcher.error());
            return;
        }
        // A scan of the whole folder costs more than a frame should; polling looks twice a second.
        interval = (*watcher)->method() == WatchMethod::Poll ? std::chrono::milliseconds(500) : Clock::duration::zero();
        reloader = std::make_unique<ContentReloader>(world, std::move(*watcher));
    }

    void EndFrame(World& world) override {
        if (!reloader) return;
        if (!told) {  // once the first frame has run, so the start scene's files are read
            Log::Info("--watch: watching " + world.assets().contentRoot().string() + " for changes");
            told = true;
        }
        const auto now = Clock::now();
        if (now >= nextLook) {
            nextLook = now + interval;
            for (const ContentReloader::Outcome& outcome : reloader->Poll()) Tell(outcome, now);
        }
        if (!note.empty() && now < noteUntil) {
            if (DebugOverlay::instance) ShowNote(*DebugOverlay::instance);
        }
    }

private:
    /// The note on a dark band across the top rows, one overlay row per line of it.
    void ShowNote(DebugOverlay& overlay) const {
        const std::string_view text(note);
        const std::size_t width = Game::k_OverlayColumns - 2;
        const std::size_t rows = std::min<std::size_t>((text.size() + width - 1) / width, 4);
        overlay._DrawRect(0.5f, 1, static_cast<float>(Game::k_OverlayColumns) - 1, static_cast<float>(rows),
                          Color{0.08f, 0.02f, 0.02f, 0.85f});
        DebugOverlay::SetColor(Color{1.0f, 0.45f, 0.4f, 1.0f});
        for (std::size_t row = 0; row < rows; ++row)
            DebugOverlay::Write(1, static_cast<float>(row + 1), "{0}", text.substr(row * width, width));
    }

    void Tell(const ContentReloader::Outcome& outcome, Clock::time_point now) {
        if (outcome.status) {
            if (outcome.file == noteFile) note.clear();
            return;
        }
        note = outcome.status.error();
        noteFile = outcome.file;
        noteUntil = now + std::chrono::seconds(20);
        if (Game::_instance && Game::_instance->hostConsole())
            Game::console().Write("^F44{0}\n", std::string_view(note));
    }

    std::unique_ptr<ContentReloader> reloader;
    bool told = false;  ///< "watching" has been logged.
    Clock::duration interval{};
    Clock::time_point nextLook{};
    std::string note;      ///< The last failure, shown over the game.
    std::string noteFile;  ///< The file it is about.
    Clock::time_point noteUntil{};
};

}  // namespace

void AddWatchModules(AppServices& services) {
    services.modules.push_back([](const AppOptions& o) -> std::unique_ptr<AppModule> {
        return o.watch ? std::make_unique<WatchModule>() : nullptr;
    });
}

}  // namespace Engine
