/*
 * Finds the dialogue scripts under a folder, compiles them as one program and reads the keys with
 * their places back from it. Read failures and compile errors go to faults, warnings are left out.
 */
#include "tools/dialogue/script_keys.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/dialogue/script_check.h"

namespace DialogueTool {

namespace fs = std::filesystem;

void CollectScriptKeys(const fs::path& contentRoot, std::vector<ScriptKey>& keys, std::vector<std::string>& faults) {
    std::vector<fs::path> files;
    if (fs::is_directory(contentRoot))
        for (const auto& entry : fs::recursive_directory_iterator(contentRoot))
            if (entry.is_regular_file() && entry.path().extension() == ".dialogue") files.push_back(entry.path());
    if (files.empty()) return;
    // Directory iteration has no fixed order; sorting keeps keys and faults the same from run to
    // run.
    std::sort(files.begin(), files.end());

    std::vector<Engine::Dialogue::SourceFile> sources;
    for (const fs::path& file : files) {
        // Relative and with forward slashes, so a place reads the same wherever the content folder
        // lies.
        const std::string name = file.lexically_relative(contentRoot).generic_string();
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            faults.push_back(name + ": cannot read the script");
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        sources.push_back({name, text.str()});
    }
    const Engine::Dialogue::CompileResult result = CompileForGame(sources);
    for (const Engine::Dialogue::Diagnostic& d : result.diagnostics)
        if (d.severity == Engine::Dialogue::Diagnostic::Severity::Error) faults.push_back(d.Text());
    // Without a program there are no keys at all, not even from scripts that had no errors.
    if (!result.program) return;
    const Engine::Dialogue::Program& program = *result.program;
    // use.file is an index into program.files.
    for (const Engine::Dialogue::KeyUse& use : program.keys)
        keys.push_back({std::string(program.Text(use.text)), program.files[use.file] + ":" + std::to_string(use.line) +
                                                                 ":" + std::to_string(use.column)});
}

}  // namespace DialogueTool
