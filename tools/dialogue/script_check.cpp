#include "tools/dialogue/script_check.h"

#include <fstream>
#include <sstream>

#include "engine/dialogue/function_library.h"
#include "engine/dialogue/presenter.h"
#include "localization/translation_tables.h"
#include "tools/dialogue/stand_in_functions.h"

namespace DialogueTool {

using namespace Engine::Dialogue;

bool ReadScripts(const std::vector<std::string>& files, std::vector<SourceFile>& sources, std::ostream& errors) {
    bool ok = true;
    for (const std::string& name : files) {
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            errors << name << ": error: cannot read the file\n";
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
    std::ostringstream ignored;
    StandInFunctions functions(ignored);
    FunctionLibrary library;
    functions.RegisterInto(library);
    CompileOptions options;
    options.library = &library;
    options.speakerEndings.assign(kSpeakerEndings.begin(), kSpeakerEndings.end());
    return Compile(sources, options);
}

namespace {

/// Every key of `program` that a language lacks, as an error at the key's place.
void MissingKeys(const Program& program, const Quillfen::Localization::TranslationTables& tables,
                 std::vector<Diagnostic>& out) {
    for (const KeyUse& use : program.keys) {
        const std::string_view key = program.Text(use.text);
        for (const std::string& file : tables.FilesMissing(key)) {
            Diagnostic d;
            d.severity = Diagnostic::Severity::Error;
            d.file = program.files[use.file];
            d.line = use.line;
            d.column = use.column;
            d.message = "translation key '" + std::string(key) + "' is missing from " + file;
            out.push_back(std::move(d));
        }
    }
}

}  // namespace

int CheckScripts(const std::vector<std::string>& files, std::ostream& out,
                 const Quillfen::Localization::TranslationTables* tables) {
    std::vector<SourceFile> sources;
    const bool read = ReadScripts(files, sources, out);
    CompileResult result = CompileForGame(sources);
    if (tables && result.program) MissingKeys(*result.program, *tables, result.diagnostics);
    int errors = 0, warnings = 0;
    for (const Diagnostic& d : result.diagnostics) {
        out << d.Text() << "\n";
        ++(d.severity == Diagnostic::Severity::Error ? errors : warnings);
    }
    out << sources.size() << (sources.size() == 1 ? " script: " : " scripts: ") << errors
        << (errors == 1 ? " error, " : " errors, ") << warnings << (warnings == 1 ? " warning\n" : " warnings\n");
    return read && errors == 0 ? 0 : 1;
}

}  // namespace DialogueTool
