/*
 * Carries out what the engine core's tests share: one process-wide record of component moments and
 * a temporary content folder on disk. Recorders append to the same record, so lines that a test
 * does not take are still there for the next one in the process.
 */
#include "tests/engine/core/test_world.h"

#include <fstream>
#include <random>

#include "engine/reflect/describe.h"

namespace EngineTest {

Journal& TheJournal() {
    static Journal journal;
    return journal;
}

void Recorder::Note(const char* moment) {
    // A set label wins over the object's name; "?" stands in when there is no entity to ask.
    const std::string who = !label.empty() ? label : (entity() ? entity()->Name() : std::string("?"));
    TheJournal().Add(who + "." + moment);
}

void Recorder::OnPhysicsStep() {
    if (TheJournal().fixedSteps) Note("OnPhysicsStep");
}

ContentFolder::ContentFolder() {
    std::random_device seed;
    root = std::filesystem::temp_directory_path() / ("quillfen-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(root);
}

ContentFolder::~ContentFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(root, ec);
}

void ContentFolder::Write(const std::string& path, const std::string& text) const {
    const auto file = root / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace EngineTest
