#pragma once
// Described types the engine core's tests load from content.
#include <array>
#include <string>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/math/math.h"
#include "engine/reflect/response.h"
#include "tests/engine/core/test_world.h"

namespace EngineTest {

enum class Mood : std::uint8_t { Calm, Angry, Sleepy };

/// A plain record nested in other types.
struct Span {
    float From = 0;  ///< Start.
    float To = 1;    ///< End.
    static void Describe(Engine::TypeBuilder<Span>& t);
};

/// An asset with one field of every kind a codec reads.
class Settings : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<Settings>& t);
    void OnAfterLoad() override { Value = InitialValue; ++afterLoads; }
    void OnBeforeUnload() override { ++beforeUnloads; }

    float InitialValue = 0;                   ///< Copied to Value after loading.
    float Value = 0;                          ///< Run-time value.
    int Count = 0;                            ///< A whole number.
    bool Flag = false;                        ///< A bool.
    std::string Title;                        ///< A text.
    Engine::Vector2 Size{0, 0};               ///< A 2D vector.
    Engine::Vector3 Offset{0, 0, 0};          ///< A 3D vector.
    Engine::Quaternion Turn{1, 0, 0, 0};      ///< A rotation.
    Engine::Color Tint;                       ///< A colour.
    Mood Feeling = Mood::Calm;                ///< An enum.
    std::vector<int> Steps;                   ///< A list.
    std::array<float, 3> Weights{};           ///< A fixed array.
    Span Range;                               ///< A nested record.
    std::vector<Span> Ranges;                 ///< A list of records.
    Engine::Ref<Settings> Next;               ///< Another asset.

    int afterLoads = 0;
    int beforeUnloads = 0;
    int calls = 0;
    std::string lastText;
    void Bump() { ++calls; }
    void SetTitle(const std::string& title) { lastText = title; }
};

/// A component that refers to objects, components and assets and has wired operations.
class Wiring : public Recorder {
public:
    static void Describe(Engine::TypeBuilder<Wiring>& t);

    float Speed = 1;                                ///< A number.
    Engine::Ref<Engine::GameObject> Target;         ///< A scene object.
    Engine::Ref<Wiring> Partner;                    ///< A component.
    Engine::Ref<Settings> Config;                   ///< An asset.
    Engine::Response OnPoke;                        ///< Wired calls.

    std::vector<std::string> log;                   ///< What the operations received.
    void Ping() { log.push_back("Ping"); }
    void SetFlag(bool v) { log.push_back(std::string("SetFlag ") + (v ? "true" : "false")); }
    void SetCount(int v) { log.push_back("SetCount " + std::to_string(v)); }
    void SetSpeed(float v) { Speed = v; log.push_back("SetSpeed"); }
    void Say(std::string v) { log.push_back("Say " + v); }
    void Follow(Engine::Ref<Engine::GameObject> v) { log.push_back("Follow " + (v ? v->Name() : std::string("nobody"))); }
    int Query() const { return 7; }
};

}  // namespace EngineTest
