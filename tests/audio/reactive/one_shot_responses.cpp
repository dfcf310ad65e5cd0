// The scene-specific ambience responses and the hammer's one-shot.
#include <fstream>

#include <gtest/gtest.h>

#include "audio/reactive/audio_ambience_controller.h"
#include "audio/reactive/audio_metal_hammer_emitter.h"
#include "engine/reflect/type_info.h"
#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {
namespace {

using namespace Quillfen::Audio;

// Both tests observe components through their reflected responses: a response is wired to write a
// word into a Transcript, so the transcript's lines show which responses ran and in what order.
class OneShotResponsesTest : public GameAudioFixture {
protected:
    // Finds the transcript's reflected "Write" method and returns a response with that one call
    // and `text` as its argument. The response keeps the address of the method entry, so the loop
    // must bind by reference; the address of a copy would dangle.
    Engine::Response WriteTo(Transcript& transcript, const std::string& text) {
        for (const Engine::MethodInfo& m : transcript.Type()->methods)
            if (m.name == "Write") return Engine::Response{{{Engine::Ref<Engine::Object>(&transcript), &m, text}}};
        // ADD_FAILURE marks the test as failed without leaving the function, so an empty response
        // still has to be returned.
        ADD_FAILURE() << "no Write";
        return {};
    }
};

TEST_F(OneShotResponsesTest, TheHammerStartsOnce) {
    Transcript& heard = Add<Transcript>("Heard", [](Transcript&) {});
    AudioMetalHammerEmitter& hammer =
        Add<AudioMetalHammerEmitter>("Smithy", [&](AudioMetalHammerEmitter& h) { h.PlayHammerSound = WriteTo(heard, "hammer"); });
    hammer.PlayHammerSounds();
    hammer.PlayHammerSounds();
    EXPECT_EQ(heard.lines, std::vector<std::string>{"hammer"});
    EXPECT_TRUE(hammer.soundHasBeenStarted);
}

TEST_F(OneShotResponsesTest, TheAmbienceFollowsTheSceneItStartedIn) {
    std::filesystem::create_directories(root() / "scenes");
    std::ofstream(root() / "manifest.json")
        << R"({"scenes": [{"name": "DailyBuildScene", "path": "scenes/a.scene"}, {"name": "House Scene", "path": "scenes/a.scene"},
                          {"name": "Game", "path": "scenes/a.scene"}]})";
    // The directory has to exist first, since ofstream creates none. Each temporary stream closes
    // at the end of its statement, so the files are complete before a world reads them.
    std::ofstream(root() / "scenes/a.scene") << R"({"objects": []})";
    // `afterRequest` is the whole transcript, not just what the request added: DailyBuildScene
    // goes from {"daily"} to {"daily", "village"}.
    struct Case {
        const char* scene;
        std::vector<std::string> atStart, afterRequest;
    } cases[] = {
        {"DailyBuildScene", {"daily"}, {"daily", "village"}},
        {"House Scene", {}, {}},  // the tutorial starts the village ambience itself
        {"Game", {}, {"village"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Engine::World scenes(types, root());
        scenes.LoadScene(c.scene);
        Engine::GameObject& object = scenes.CreateGameObject("Ambience");
        // Inactive while it is built, so both responses are wired before the controller becomes
        // active.
        object.SetActive(false);
        Transcript& heard = object.AddComponent<Transcript>();
        auto& ambience = object.AddComponent<AudioAmbienceController>();
        ambience.StartDailyBuildScene = WriteTo(heard, "daily");
        ambience.StartVillageAmbienceWithoutTutorial = WriteTo(heard, "village");
        object.SetActive(true);
        scenes.Step(0.02f);
        EXPECT_EQ(ambience.currentScene, c.scene);
        EXPECT_EQ(heard.lines, c.atStart);
        ambience.StartVillageAmbience();
        EXPECT_EQ(heard.lines, c.afterRequest);
    }
}

}  // namespace
}  // namespace GameAudioTest
