// quillfen-dialogue check [--content DIR] PATHS...   diagnostics of the scripts (and, with the content
//                                                    folder, their keys against its translation tables); exit 1 on errors
// quillfen-dialogue play PATHS... [--start NODE] [--content DIR [--language da]]
//                                                    plays in the terminal, options chosen by number
// A path is a script, or a folder whose every .dialogue file is taken.
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "localization/translation_tables.h"
#include "tools/dialogue/script_check.h"
#include "tools/dialogue/terminal_play.h"

namespace {

// Returns 2, so that a wrong command line can be told from a failed check or play, which returns
// 1.
int Usage() {
    std::cerr << "usage: quillfen-dialogue check [--content DIR] PATHS...\n"
                 "       quillfen-dialogue play PATHS... [--start NODE] [--content DIR [--language en|da]]\n"
                 "a path is a .dialogue file or a folder of them\n";
    return 2;
}

// An empty string means that the option was not given.
struct Arguments {
    std::string command, start, content, language;
    std::vector<std::string> paths;
};

// Gives nothing for any command line that should lead to the usage text. Options and paths may be
// mixed in any order after the command.
std::optional<Arguments> Parse(int argc, char** argv) {
    if (argc < 3) return std::nullopt;
    Arguments a;
    a.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last has no value to take; it then falls through to the test for a
        // leading "--" and is refused.
        const bool valued = i + 1 < argc;
        if (arg == "--start" && valued) a.start = argv[++i];
        else if (arg == "--content" && valued) a.content = argv[++i];
        else if (arg == "--language" && valued) a.language = argv[++i];
        else if (arg.starts_with("--")) return std::nullopt;
        else a.paths.push_back(arg);
    }
    // Options that the command would ignore are refused: check takes neither --start nor
    // --language, and play takes --language only along with --content, so "play a.dialogue
    // --language da" ends in the usage text.
    const bool check = a.command == "check" && a.start.empty() && a.language.empty();
    const bool play = a.command == "play" && (a.language.empty() || !a.content.empty());
    if (a.paths.empty() || !(check || play)) return std::nullopt;
    return a;
}

// With null tables, settings.language is left as it was constructed and no language is looked up.
int Play(const Arguments& a, const std::vector<std::string>& files, const Quillfen::Localization::TranslationTables* tables) {
    DialogueTool::PlaySettings settings;
    settings.start = a.start;
    if (tables) {
        settings.language = DialogueTool::FindLanguage(*tables, a.language.empty() ? "en" : a.language);
        if (!settings.language) {
            std::cerr << "no translation table for language '" << a.language << "' in " << tables->resourceFile() << "\n";
            return 1;
        }
    }
    std::vector<Engine::Dialogue::SourceFile> sources;
    // One unreadable file stops the play here, whereas check goes on with the files it could read.
    if (!DialogueTool::ReadScripts(files, sources, std::cerr)) return 1;
    const Engine::Dialogue::CompileResult result = DialogueTool::CompileForGame(sources);
    // Diagnostics go to the error stream, which keeps them apart from the dialogue on standard
    // output. Warnings do not stop the play; a missing program does.
    for (const Engine::Dialogue::Diagnostic& d : result.diagnostics) std::cerr << d.Text() << "\n";
    if (!result.program) return 1;
    return DialogueTool::PlayInTerminal(result.program, settings, std::cin, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> a = Parse(argc, argv);
    if (!a) return Usage();
    const std::vector<std::string> files = DialogueTool::ScriptFiles(a->paths);
    // Held here until main returns, because check and play are given just a pointer to it, null
    // when there is no --content.
    std::optional<Quillfen::Localization::TranslationTables> tables;
    if (!a->content.empty()) {
        try {
            // Reading throws when it fails; that ends the run with 1 before any script is read.
            tables = Quillfen::Localization::TranslationTables::Read(a->content);
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
    }
    if (a->command == "check") return DialogueTool::CheckScripts(files, std::cout, tables ? &*tables : nullptr);
    return Play(*a, files, tables ? &*tables : nullptr);
}
