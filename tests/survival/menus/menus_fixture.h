#pragma once
// A content folder with a build list of three scenes ("Menu", "Between" and
// "Game", whose object counts the times it was built), a world playing "Menu"
// with the game's types, and the sound engine rendered offline with a bank of
// two sounds told apart by their side: "Play_Intro" sounds only on the left,
// "Play_Scene1" only on the right, 0.3 s each.
#include <fstream>
#include <string>

#include "engine/audio/register_types.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "survival/register_types.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/inventory/save_store_fixture.h"

namespace MenusTest {

inline constexpr float kFrame = 0.25f;  ///< Exact in binary, so fades add up exactly.

/// Counts how many times the "Game" scene was built (its object woke).
class Arrival final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Arrival>& t) { t.Base<Engine::Component>(); }
    static inline int built = 0;
    void OnSetup() override { ++built; }
};

class MenusFixture : public AudioTest::AudioFixture {
protected:
    MenusFixture() {
        std::ofstream(root() / "manifest.json") << R"({"scenes": ["Menu", "Between", "Game"]})";
        std::filesystem::create_directories(root() / "scenes");
        std::ofstream(root() / "scenes/Menu.scene") << R"({"objects": []})";
        std::ofstream(root() / "scenes/Between.scene") << R"({"objects": []})";
        std::ofstream(root() / "scenes/Game.scene")
            << R"({"objects": [{"id": 1, "name": "Arrived", "components": [{"type": "MenusTest.Arrival"}]}]})";
        QuillfenTest::RegisterInventoryTestTypes(types);
        Quillfen::RegisterSurvivalTypes(types);
        Engine::Register<Arrival>(types, "MenusTest.Arrival");
        world = std::make_unique<Engine::World>(types, root());
        Engine::Audio::RegisterAudioLoaders(world->assets());
        Arrival::built = 0;
        world->LoadScene("Menu");
        AudioTest::WriteSound(root() / "intro.wav", OneSide(0));
        AudioTest::WriteSound(root() / "scene1.wav", OneSide(1));
        EXPECT_TRUE(LoadBank("menus", R"({"sounds": [{"name": "Intro", "file": "intro.wav"},
                                                       {"name": "Scene1", "file": "scene1.wav"}],
                                          "events": [{"name": "Play_Intro", "actions": [{"play": "Intro"}]},
                                                     {"name": "Play_Scene1", "actions": [{"play": "Scene1"}]}]})"));
        world->AddSystem(*sound);
    }
    ~MenusFixture() override { world->RemoveSystem(*sound); }

    /// A stereo 440 Hz tone of 0.3 s on channel `side` (0 left, 1 right) only.
    static AudioTest::Tone OneSide(int side) {
        const AudioTest::Tone mono = AudioTest::Sine(0.3, 0.5, 440);
        AudioTest::Tone stereo;
        stereo.channels = 2;
        for (float sample : mono.samples) {
            stereo.samples.push_back(side == 0 ? sample : 0.0f);
            stereo.samples.push_back(side == 1 ? sample : 0.0f);
        }
        return stereo;
    }
    /// Whether channel `side` sounded in `heard`.
    static bool Sounded(const std::vector<float>& heard, int side) {
        return AudioTest::PeakDb(heard, side, 0, 10) > -40;
    }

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
    /// An object that starts inactive.
    Engine::GameObject& Hidden(const std::string& name) {
        Engine::GameObject& object = world->CreateGameObject(name);
        object.SetActive(false);
        return object;
    }
    /// `count` frames of kFrame, with the sound they make rendered and returned.
    std::vector<float> Frames(int count) {
        std::vector<float> heard;
        for (int i = 0; i < count; ++i) {
            world->Step(kFrame);
            std::vector<float> part = Render(kFrame);
            heard.insert(heard.end(), part.begin(), part.end());
        }
        return heard;
    }
};

}  // namespace MenusTest
