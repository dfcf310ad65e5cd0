/*
 * Turns paths into script files, reads them, compiles them together and reports what is wrong.
 * CheckScripts runs the whole chain: ReadScripts, CompileForGame and, when there are tables and a
 * program came out, CheckKeys, whose findings are merged with the compiler's before printing.
 * CheckKeys compares each key use with each language table and leaves the comparison of values and
 * placeholders to CheckValues. The same reading and compiling steps also serve callers that want
 * the program or the diagnostics without the printed summary.
 */
#include "tools/dialogue/script_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/dialogue/function_library.h"
#include "engine/dialogue/presenter.h"
#include "localization/placeholders.h"
#include "localization/translation_tables.h"
#include "story/dialog_functions.h"
#include "tools/dialogue/stand_in_functions.h"

namespace DialogueTool {

using namespace Engine::Dialogue;
namespace fs = std::filesystem;

std::vector<std::string> ScriptFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code ec;
        // Whatever is not a folder is passed on as a file, even a path that does not exist;
        // ReadScripts reports it when it fails to open.
        if (!fs::is_directory(path, ec)) {
            files.push_back(path);
            continue;
        }
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(path, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".dialogue") found.push_back(entry.path().string());
        // Directory iteration has no fixed order, so each folder's scripts are sorted by path; the
        // folders and files themselves stay in the order they were given.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

// Goes on after a failure so that each unreadable file is named in one run. The sources then hold
// the files that could be read, even when the result is false.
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
    // Anything the functions write goes into this stream and is dropped with it; they are
    // registered here for compiling.
    std::ostringstream ignored;
    StandInFunctions functions(ignored);
    FunctionLibrary library;
    functions.RegisterInto(library);
    Quillfen::Story::DeclareReservedVariables(library);
    CompileOptions options;
    // The options hold a pointer to the local library, which must be filled before Compile is
    // called and stay alive during the call.
    options.library = &library;
    options.speakerEndings.assign(kSpeakerEndings.begin(), kSpeakerEndings.end());
    return Compile(sources, options);
}

namespace {

using Quillfen::Localization::TranslationTables;

// Places a finding at the key in the script and not in the translation table, whose file name goes
// into the message instead. The file in a key use is an index into the program's file list.
Diagnostic At(const Program& program, const KeyUse& use, Diagnostic::Severity severity, DiagnosticCode code, std::string message) {
    return {severity, code, program.files[use.file], static_cast<int>(use.line), static_cast<int>(use.column), std::move(message)};
}

/// A line's values against one table's text of its key.
void CheckValues(const Program& program, const KeyUse& use, const std::string& file, std::string_view text,
                 std::vector<Diagnostic>& out) {
    const std::string_view key = program.Text(use.text);
    std::vector<Quillfen::Localization::Placeholder> placeholders;
    if (auto error = Quillfen::Localization::ReadPlaceholders(text, placeholders)) {
        out.push_back(At(program, use, Diagnostic::Severity::Error, DiagnosticCode::UnknownPlaceholder,
                         "the translation of '" + std::string(key) + "' in " + file + " is malformed: " + *error));
        // Without a readable set of placeholders a comparison would mean little, so a malformed
        // text gives this one error and no more.
        return;
    }
    std::vector<std::string_view> given;
    for (std::uint32_t name : use.values) given.push_back(program.Text(name));
    // Compared in both directions. For the text "{count} of {total}" and a line that gives count
    // and mood, this loop reports total as an error, and the one below reports mood as a warning.
    for (const std::string& name : Quillfen::Localization::PlaceholderNames(text))
        if (std::find(given.begin(), given.end(), name) == given.end())
            out.push_back(At(program, use, Diagnostic::Severity::Error, DiagnosticCode::UnknownPlaceholder,
                             "the translation of '" + std::string(key) + "' in " + file + " shows {" + name +
                                 "}, which the line does not give (write: " + std::string(key) + " {" + name + " = ...})"));
    const std::vector<std::string> shown = Quillfen::Localization::PlaceholderNames(text);
    for (std::string_view name : given)
        if (std::find(shown.begin(), shown.end(), name) == shown.end())
            out.push_back(At(program, use, Diagnostic::Severity::Warning, DiagnosticCode::UnusedValue,
                             "the line gives '" + std::string(name) + "', which the translation of '" + std::string(key) +
                                 "' in " + file + " does not show"));
}

}  // namespace

std::vector<Diagnostic> CheckKeys(const Program& program, const TranslationTables& tables) {
    // One map for each table, at the same index as in tables.tables(), which the loop below relies
    // on to name the file. The maps hold views and not copies, so the tables must stay unchanged
    // while they are in use.
    std::vector<std::map<std::string_view, std::string_view>> texts;
    for (const TranslationTables::Table& table : tables.tables()) {
        auto& byKey = texts.emplace_back();
        // When an id occurs twice in a table, try_emplace keeps the first entry, so that is the
        // text checked.
        for (const auto& entry : table.entries) byKey.try_emplace(entry.Id, entry.Value);
    }
    std::vector<Diagnostic> out;
    for (const KeyUse& use : program.keys) {
        const std::string_view key = program.Text(use.text);
        // Each language is judged by itself: a key missing from two tables gives two errors at the
        // same place.
        for (std::size_t t = 0; t < texts.size(); ++t) {
            const std::string& file = tables.tables()[t].file;
            auto it = texts[t].find(key);
            if (it == texts[t].end())
                out.push_back(At(program, use, Diagnostic::Severity::Error, DiagnosticCode::MissingTranslation,
                                 "translation key '" + std::string(key) + "' is missing from " + file));
            else
                CheckValues(program, use, file, it->second, out);
        }
    }
    return out;
}

int CheckScripts(const std::vector<std::string>& files, std::ostream& out, const TranslationTables* tables) {
    std::vector<SourceFile> sources;
    // A failed read does not stop the check, but it is remembered and makes the result 1 even if
    // the remaining scripts have no errors.
    const bool read = ReadScripts(files, sources, out);
    CompileResult result = CompileForGame(sources);
    // The keys come from the compiled program, so when none came out there are only the compiler's
    // diagnostics to show.
    if (tables && result.program) {
        std::vector<Diagnostic> keys = CheckKeys(*result.program, *tables);
        result.diagnostics.insert(result.diagnostics.end(), keys.begin(), keys.end());
        // The key findings were appended after the compiler's; sorting puts both in order of their
        // place in the scripts.
        SortByPlace(result.diagnostics);
    }
    int errors = 0, warnings = 0;
    for (const Diagnostic& d : result.diagnostics) {
        out << d.Text() << "\n";
        // Whatever is not an error counts as a warning here.
        ++(d.severity == Diagnostic::Severity::Error ? errors : warnings);
    }
    // Counts the scripts that were read, so an unreadable file is not among them.
    out << sources.size() << (sources.size() == 1 ? " script: " : " scripts: ") << errors
        << (errors == 1 ? " error, " : " errors, ") << warnings << (warnings == 1 ? " warning\n" : " warnings\n");
    // Warnings alone still give 0.
    return read && errors == 0 ? 0 : 1;
}

}  // namespace DialogueTool
