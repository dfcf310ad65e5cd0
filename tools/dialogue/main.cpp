// quillfen-dialogue check FILES...            diagnostics of the scripts; exit 1 on errors
// quillfen-dialogue play FILE... --start NODE  plays in the terminal, options chosen by number
#include <iostream>
#include <string>
#include <vector>

#include "tools/dialogue/script_check.h"
#include "tools/dialogue/terminal_play.h"

namespace {

int Usage() {
    std::cerr << "usage: quillfen-dialogue check FILES...\n"
                 "       quillfen-dialogue play FILE... --start NODE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    std::vector<std::string> files;
    std::string start;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--start" && i + 1 < argc) start = argv[++i];
        else if (arg.starts_with("--")) return Usage();
        else files.push_back(arg);
    }
    if (files.empty()) return Usage();
    if (command == "check" && start.empty()) return DialogueTool::CheckScripts(files, std::cout);
    if (command != "play" || start.empty()) return Usage();
    std::vector<Engine::Dialogue::SourceFile> sources;
    if (!DialogueTool::ReadScripts(files, sources, std::cerr)) return 1;
    const Engine::Dialogue::CompileResult result = DialogueTool::CompileForGame(sources);
    for (const Engine::Dialogue::Diagnostic& d : result.diagnostics) std::cerr << d.Text() << "\n";
    if (!result.program) return 1;
    return DialogueTool::PlayInTerminal(result.program, start, std::cin, std::cout);
}
