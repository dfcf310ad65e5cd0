/*
 * Walks a content folder in sorted order, loads each file the engine has a loader for and builds
 * each scene and template in a world made from the manifest, gathering failures into one report.
 * Checker wraps each load and turns both exceptions and logged errors into problems with a line
 * number where one can be found. Dialogue scripts are then compiled together in a separate pass. A
 * final sort brings the findings of both passes together by file, and Describe turns one problem
 * into a printable line.
 */
#include "tools/content/content_check.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/game_types.h"
#include "engine/audio/register_types.h"
#include "engine/content/content_error.h"
#include "engine/content/json_file.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/register_types.h"
#include "engine/scene/scene_builder.h"
#include "engine/ui/register_types.h"
#include "tools/content/error_line.h"
#include "tools/dialogue/script_check.h"

namespace ContentTool {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every regular file under `root`, relative, sorted.
std::vector<std::string> FilesUnder(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

void RegisterLoaders(Engine::AssetDatabase& assets) {
    Engine::RegisterRenderLoaders(assets);
    Engine::RegisterUILoaders(assets);
    Engine::Audio::RegisterAudioLoaders(assets);
    Engine::RegisterGameLoaders(assets);
}

// Holds references to the folder path and the report, so both must outlive it.
class Checker {
public:
    Checker(const std::filesystem::path& r, CheckReport& out) : root(r), report(out) {}

    /// Runs `load` for `file`, turning what it throws or logs as an error into problems of `file`.
    template <class Load>
    void Check(const std::string& file, Load&& load) {
        ++report.filesChecked;
        // Set up before the load runs, so that errors which are logged instead of thrown are
        // caught too.
        Engine::CapturingLogSink logged;
        try {
            load();
        } catch (const std::exception& e) {
            // An exception ends the load of this one file only; what was logged before it is still
            // added below, after the exception's own message.
            Add(file, e.what());
        }
        for (const Engine::LogEntry& entry : logged.Entries())
            if (entry.level == Engine::LogLevel::Error) Add(file, entry.message);
    }

    void Add(const std::string& file, const std::string& message) {
        report.problems.push_back({file, ErrorLine(message, ReadText(root / file)), message});
    }

private:
    const std::filesystem::path& root;
    CheckReport& report;
};

void CheckScripts(const std::filesystem::path& root, const std::vector<std::string>& files, CheckReport& report) {
    std::vector<Engine::Dialogue::SourceFile> sources;
    for (const std::string& file : files)
        if (std::filesystem::path(file).extension() == ".dialogue") sources.push_back({file, ReadText(root / file)});
    // A folder without scripts is fine and adds no problem.
    if (sources.empty()) return;
    for (const Engine::Dialogue::Diagnostic& d : DialogueTool::CompileForGame(sources).diagnostics)
        if (d.severity == Engine::Dialogue::Diagnostic::Severity::Error)
            report.problems.push_back({d.file, d.line, d.message});
}

}  // namespace

CheckReport CheckContentFolder(const Engine::TypeRegistry& types, const std::filesystem::path& root) {
    CheckReport report;
    Checker checker(root, report);
    const std::vector<std::string> files = FilesUnder(root);
    std::unique_ptr<Engine::World> world;
    // If the constructor throws, Check records why and world stays null, so a broken manifest
    // yields its own error as well as the general one below; a missing manifest yields just the
    // latter.
    if (std::filesystem::exists(root / "manifest.json"))
        checker.Check("manifest.json", [&] { world = std::make_unique<Engine::World>(types, root); });
    if (!world) {
        checker.Add("manifest.json", "manifest.json: missing or broken; scenes and templates are not checked");
    }
    // Lets the plain asset files be checked even when there is no world to own a database.
    Engine::AssetDatabase standalone(types, root);
    Engine::AssetDatabase& assets = world ? world->assets() : standalone;
    RegisterLoaders(assets);
    for (const std::string& file : files) {
        const std::string extension = std::filesystem::path(file).extension().string();
        // These need a world to be built in, so without one they are passed over and not counted
        // as checked.
        if (extension == ".scene" || extension == ".template") {
            if (!world) continue;
            checker.Check(file, [&] {
                Engine::SceneBuilder(*world, file).Build(Engine::ReadJsonFile(root / file, file));
            });
        } else if (assets.CanLoad(extension)) {
            checker.Check(file, [&] { assets.Load(file); });
        }
    }
    CheckScripts(root, files, report);
    // Script errors were appended last, so sorting moves them next to the other problems of their
    // file; a stable sort keeps the order found within each file.
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const Problem& a, const Problem& b) { return a.file < b.file; });
    return report;
}

std::string Describe(const Problem& problem) {
    std::string message = problem.message;
    // Loaders start their messages with the file; say it once, with the line.
    for (const char* separator : {": ", ", "})
        if (message.rfind(problem.file + separator, 0) == 0) {
            message = message.substr(problem.file.size() + 2);
            break;
        }
    const std::string place = problem.line > 0 ? problem.file + ":" + std::to_string(problem.line) : problem.file;
    return place + ": " + message;
}

}  // namespace ContentTool
