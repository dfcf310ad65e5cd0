// The distance from the player to the "Bridge" as a global game parameter.
#include "audio/reactive/audio_distance_to_pallisade.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {
namespace {

class DistanceToPallisadeTest : public GameAudioFixture {};

TEST_F(DistanceToPallisadeTest, TheParameterIsTheStraightLineDistanceEveryFrame) {
    // The player stands 3 away along x and 4 along z, so the straight line between them is exactly
    // 5.
    Object("Bridge", {1, 0, 1});
    Engine::GameObject& player = Object("Mother", {4, 0, 5});
    auto slot = Slot(&player);
    Add<Quillfen::Audio::AudioDistanceToPallisade>("Distance", [&](auto& d) {
        d.RTPC = "Distance";
        d.PlayerObject = slot;
    });
    float distance = -1;
    Frame();
    ASSERT_TRUE(sound->GetGameParameter("Distance", distance));
    EXPECT_FLOAT_EQ(distance, 5);
    // Straight above the bridge x and z match, so the 12 comes from height alone, which a distance
    // along the ground would miss. The new value also proves that the parameter follows the player
    // after the first frame.
    player.placement().SetPosition({1, 12, 1});
    Frame();
    ASSERT_TRUE(sound->GetGameParameter("Distance", distance));
    EXPECT_FLOAT_EQ(distance, 12);
}

}  // namespace
}  // namespace GameAudioTest
