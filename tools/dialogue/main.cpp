// quillfen-dialogue check [--content DIR] FILES...  diagnostics of the scripts (and, with the content
//                                                  folder, keys missing from its translation tables); exit 1 on errors
// quillfen-dialogue play FILE... --start NODE  plays in the terminal, options chosen by number
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "localization/translation_tables.h"
#include "tools/dialogue/script_check.h"
#include "tools/dialogue/terminal_play.h"

namespace {

// Runs one of two commands on a set of dialogue scripts: check prints their diagnostics, play
// compiles them and hands the program to the terminal player. main first sorts the arguments into
// files, start and content, then judges from which of them are set whether the command makes
// sense. A combination that does not fit ends in the usage text and exit code 2.
int Usage() {
    std::cerr << "usage: quillfen-dialogue check [--content DIR] FILES...\n"
                 "       quillfen-dialogue play FILE... --start NODE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    std::vector<std::string> files;
    std::string start, content;
    // Options and files may come in any order. A trailing --start has no value, fails its own test
    // and is caught by the "--" branch.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--start" && i + 1 < argc) start = argv[++i];
        else if (arg == "--content" && i + 1 < argc) content = argv[++i];
        else if (arg.starts_with("--")) return Usage();
        else files.push_back(arg);
    }
    if (files.empty()) return Usage();
    if (command == "check" && start.empty()) {
        if (content.empty()) return DialogueTool::CheckScripts(files, std::cout);
        try {
            const auto tables = Quillfen::Localization::TranslationTables::Read(content);
            return DialogueTool::CheckScripts(files, std::cout, &tables);
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
    }
    // An unknown command and check with --start also get this far; only play with a start node and
    // no --content goes on.
    if (command != "play" || start.empty() || !content.empty()) return Usage();
    std::vector<Engine::Dialogue::SourceFile> sources;
    if (!DialogueTool::ReadScripts(files, sources, std::cerr)) return 1;
    const Engine::Dialogue::CompileResult result = DialogueTool::CompileForGame(sources);
    // Warnings are shown too but do not stop play; only a missing program does.
    for (const Engine::Dialogue::Diagnostic& d : result.diagnostics) std::cerr << d.Text() << "\n";
    if (!result.program) return 1;
    return DialogueTool::PlayInTerminal(result.program, start, std::cin, std::cout);
}
