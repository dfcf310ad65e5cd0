// quillfen: plays the game from a content folder (see --help).
#include <iostream>
#include <stdexcept>

#include "app/app_run.h"
#include "app/game_types.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"

int main(int argc, char** argv) {
    Engine::AppOptions options;
    try {
        options = Engine::ParseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "quillfen: " << e.what() << '\n';
        return Engine::kExitUsage;
    }
    if (options.help) {
        std::cout << Engine::UsageText();
        return Engine::kExitOk;
    }
    Engine::TerminalLogSink terminal;
    Engine::Log::Attach(&terminal);
    Engine::TypeRegistry types;
    Engine::RegisterGameTypes(types);
    Engine::AppServices services;
    Engine::AddPlatformModules(services);
    const int status = Engine::RunApp(options, types, services, std::cerr);
    Engine::Log::Detach(&terminal);
    return status;
}
