// --watch as a platform module: the content folder is watched while the game
// runs and every changed file the game uses is read again (ContentReloader).
// A file that fails is told in the log, in the console and over the game,
// where the message stays until that file reloads or a while has passed.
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
        Log::Info("--watch: watching " + world.assets().contentRoot().string() + " for changes");
    }

    void EndFrame(World&) override {
        if (!reloader) return;
        const auto now = Clock::now();
        if (now >= nextLook) {
            nextLook = now + interval;
            for (const ContentReloader::Outcome& outcome : reloader->Poll()) Tell(outcome, now);
        }
        if (!note.empty() && now < noteUntil) {
            DebugOverlay::SetColor(Color{1.0f, 0.35f, 0.3f, 1.0f});
            // One overlay row holds a line of the message; long ones take the rows below.
            const std::string_view text(note);
            const std::size_t width = Game::k_OverlayColumns - 2;
            for (std::size_t at = 0, row = 1; at < text.size() && row < 6; at += width, ++row)
                DebugOverlay::Write(1, static_cast<float>(row), "{0}", text.substr(at, width));
        }
    }

private:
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
