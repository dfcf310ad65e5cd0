#pragma once
// Shared by the engine core's tests: a registry with the test types, a world
// over a content folder, and a component that writes down every moment.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"

namespace EngineTest {

/// Moments in the order they happened: "Name.OnSetup", "Name.OnFrame", ...
struct Journal {
    std::vector<std::string> lines;
    bool fixedSteps = false;  ///< OnPhysicsStep is written only when set.
    void Add(const std::string& line) { lines.push_back(line); }
    /// Lines since the last Take, then forgets them.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

Journal& TheJournal();

/// Writes each moment to TheJournal() as "<object name>.<Moment>".
class Recorder : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Recorder>& t);
    void OnSetup() override { Note("OnSetup"); }
    void OnActivate() override { Note("OnActivate"); }
    void OnBegin() override { Note("OnBegin"); }
    void OnPhysicsStep() override;
    void OnFrame() override { Note("OnFrame"); }
    void OnLateFrame() override { Note("OnLateFrame"); }
    void OnDeactivate() override { Note("OnDeactivate"); }
    void OnTeardown() override { Note("OnTeardown"); }
    std::string label;  ///< Written instead of the object's name when set.

protected:
    void Note(const char* moment);
};

/// A folder of content files written by the test, removed afterwards.
class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    void Write(const std::string& path, const std::string& text) const;
    const std::filesystem::path& path() const { return root; }

private:
    std::filesystem::path root;
};

/// Registers the test types (Test.Recorder, ...) on top of the engine's.
void RegisterTestTypes(Engine::TypeRegistry& registry);

}  // namespace EngineTest
