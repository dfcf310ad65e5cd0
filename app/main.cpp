// quillfen: plays the game from a content folder (see --help).
#include <iostream>
#include <stdexcept>

#include "app/app_run.h"
#include "app/game_types.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/log/repeat_summary.h"
#include "engine/reflect/type_info.h"

namespace {
/// The scenes --scene takes, for --help; none when the content folder cannot be read.
std::vector<std::string> SceneNames(const std::string& content) {
    try {
        return Engine::Manifest::Load(content).scenes;
    } catch (const std::exception&) {
        return {};
    }
}
}  // namespace

int main(int argc, char** argv) {
    Engine::AppOptions options;
    try {
        options = Engine::ParseOptions(argc, argv);
    } catch (const Engine::UsageError& e) {
        std::cerr << "quillfen: " << e.what() << '\n';
        return Engine::kExitUsage;
    }
    if (options.help) {
        std::cout << Engine::UsageText(SceneNames(options.content));
        return Engine::kExitOk;
    }
    // Static: in a browser the frames run on after main's stack frame is gone.
    static Engine::TerminalLogSink terminal;
    static Engine::RepeatSummarySink log(terminal);  // a flood of like messages is told in one line
    Engine::Log::Attach(&log);
    static Engine::TypeRegistry types;
    Engine::RegisterGameTypes(types);
    static Engine::AppServices services;
    Engine::AddPlatformModules(services);
    const int status = Engine::RunApp(options, types, services, std::cerr);
    Engine::Log::Detach(&log);
    return status;
}
