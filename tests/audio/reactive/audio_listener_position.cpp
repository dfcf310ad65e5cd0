// The listener object turned about x by the camera's roll only.
#include "audio/reactive/audio_listener_position.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {
namespace {

class ListenerPositionTest : public GameAudioFixture {};

TEST_F(ListenerPositionTest, TheCamerasRollBecomesATurnAboutX) {
    Engine::GameObject& camera = Object("Main Camera");
    camera.tag = "ViewCamera";
    camera.AddComponent<Engine::Camera>();
    auto& listener = Add<Quillfen::Audio::AudioListenerPosition>("Listener", [](auto&) {});
    // Pitch and yaw vary along with the roll, so a listener that copied them would fail the zero
    // checks on y and z. Only the third number may come through, as 30, 0 and 300 about x.
    for (Engine::Vector3 euler : {Engine::Vector3(20, 140, 30), Engine::Vector3(0, 0, 0), Engine::Vector3(10, 270, 300)}) {
        camera.placement().SetRotation(Engine::FromEuler(euler));
        Frame();
        const Engine::Vector3 got = listener.placement().eulerAngles();
        EXPECT_NEAR(got.x, euler.z, 1e-2) << euler.z;
        // Shifting by 1 around the modulo turns an angle just under a full turn, such as 359.999,
        // into -0.001, so it counts as near zero.
        EXPECT_NEAR(std::fmod(got.y + 1, 360) - 1, 0, 1e-2);
        EXPECT_NEAR(std::fmod(got.z + 1, 360) - 1, 0, 1e-2);
    }
}

}  // namespace
}  // namespace GameAudioTest
