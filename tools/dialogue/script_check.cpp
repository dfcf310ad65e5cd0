/*
 * Loads script files, compiles them as one set and prints what the compiler reports.
 * CompileForGame also serves the terminal player and the key collector, so they all judge scripts
 * by the same functions and speaker endings.
 */
#include "tools/dialogue/script_check.h"

#include <fstream>
#include <sstream>

#include "engine/dialogue/function_library.h"
#include "engine/dialogue/presenter.h"
#include "tools/dialogue/stand_in_functions.h"

namespace DialogueTool {

using namespace Engine::Dialogue;

bool ReadScripts(const std::vector<std::string>& files, std::vector<SourceFile>& sources, std::ostream& errors) {
    bool ok = true;
    for (const std::string& name : files) {
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            errors << name << ": error: cannot read the file\n";
            // Carries on so that one run names each unreadable file; sources then holds only those
            // that could be read.
            ok = false;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        sources.push_back({name, text.str()});
    }
    return ok;
}

CompileResult CompileForGame(const std::vector<SourceFile>& sources) {
    // Compiling needs the functions registered, not their effects, so anything they printed would
    // land here and be dropped.
    std::ostringstream ignored;
    StandInFunctions functions(ignored);
    FunctionLibrary library;
    functions.RegisterInto(library);
    CompileOptions options;
    options.library = &library;
    options.speakerEndings.assign(kSpeakerEndings.begin(), kSpeakerEndings.end());
    return Compile(sources, options);
}

int CheckScripts(const std::vector<std::string>& files, std::ostream& out) {
    std::vector<SourceFile> sources;
    const bool read = ReadScripts(files, sources, out);
    const CompileResult result = CompileForGame(sources);
    int errors = 0, warnings = 0;
    for (const Diagnostic& d : result.diagnostics) {
        out << d.Text() << "\n";
        ++(d.severity == Diagnostic::Severity::Error ? errors : warnings);
    }
    out << sources.size() << (sources.size() == 1 ? " script: " : " scripts: ") << errors
        << (errors == 1 ? " error, " : " errors, ") << warnings << (warnings == 1 ? " warning\n" : " warnings\n");
    // read is tested as well because an unreadable file is not in the error count.
    return read && errors == 0 ? 0 : 1;
}

}  // namespace DialogueTool
