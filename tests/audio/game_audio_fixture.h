#pragma once
// The sound engine as a system of a world whose objects carry the game's sound
// components, a bank of tones that tell apart what was played, and measures of
// the render: a tone's level is read at its own frequency.
#include <memory>
#include <string>
#include <vector>

#include "core/data/float_variable.h"
#include "core/data/game_event_set.h"
#include "core/data/game_object_variable.h"
#include "core/events/game_event.h"
#include "engine/core/game_object.h"
#include "tests/engine/audio/audio_fixture.h"

namespace GameAudioTest {

/// Level in dBFS of a `hz` sine in the left channel over [from, to) seconds (floor -96.3).
double ToneDb(const std::vector<float>& rendered, double hz, double from, double to);

/// Texts a marker response wrote, and calls that came with their own argument.
class Transcript : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Transcript>& t);
    std::vector<std::string> lines;
    void Write(std::string text) { lines.push_back(std::move(text)); }
    void Tick() { lines.push_back("tick"); }
};

class GameAudioFixture : public AudioTest::AudioFixture {
protected:
    GameAudioFixture();
    ~GameAudioFixture() override;

    /// Steps the world one frame of `seconds` and renders the same time offline.
    std::vector<float> Frame(double seconds = 0.02);
    /// Frames of 20 ms over `seconds`, their renders joined.
    std::vector<float> Frames(double seconds);
    /// A new inactive object with T, set up by `setUp`, then activated.
    template <class T, class SetUp>
    T& Add(const std::string& name, SetUp&& setUp) {
        Engine::GameObject& object = world->CreateGameObject(name);
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        setUp(component);
        object.SetActive(true);
        return component;
    }

    /// Assets made here live as long as the fixture (references to them do not own).
    std::shared_ptr<Quillfen::Events::GameEvent> Event(const std::string& name);
    std::shared_ptr<Quillfen::Data::GameObjectVariable> Slot(const Engine::GameObject* object);
    std::shared_ptr<Quillfen::Data::FloatVariable> Value(float initial);
    /// Keeps `asset` alive for the fixture's life and returns it.
    template <class T>
    std::shared_ptr<T> Keep(std::shared_ptr<T> asset) {
        kept.push_back(asset);
        return asset;
    }

private:
    std::vector<std::shared_ptr<void>> kept;
};

/// The tones bank: "Play_<hz>" plays a looping sine of that frequency at -6 dBFS
/// on the effects bus ("Play_Short_<hz>": 0.3 s, once); see the .cpp for the rest.
inline constexpr double kToneDb = -6.0206;

}  // namespace GameAudioTest
