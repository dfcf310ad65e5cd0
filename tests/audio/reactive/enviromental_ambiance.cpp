// The blend-zone map under the player as four global game parameters.
#include "audio/reactive/enviromental_ambiance.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/texture2d.h"
#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {
namespace {

using Quillfen::Audio::EnviromentalAmbiance;

class EnviromentalAmbianceTest : public GameAudioFixture {
protected:
    // A 4 × 2 map over a 40 × 20 m box centred on (10, 0, 0): x from −10 to 30, z from −10 to 10.
    EnviromentalAmbiance& Zones(Engine::GameObject& player) {
        player.tag = "Player";
        map = Keep(std::make_shared<Engine::Texture2D>());
        std::vector<std::uint8_t> rgba(4 * 2 * 4);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                std::uint8_t* p = &rgba[static_cast<std::size_t>((y * 4 + x) * 4)];
                p[0] = static_cast<std::uint8_t>(x * 85);   // red rises to the east
                p[1] = y == 0 ? 255 : 0;  // green: the top row of the picture, the far (+z) edge
                p[2] = 51;
                p[3] = 255;
            }
        map->SetPixels(4, 2, rgba);
        Engine::GameObject& box = world->CreateGameObject("Zones");
        box.SetActive(false);
        box.placement().SetPosition({10, 0, 0});
        box.placement().localScale = {40, 5, 20};
        auto& zones = box.AddComponent<EnviromentalAmbiance>();
        zones.BlendZones = map;
        zones.RedChannel = "Red";
        zones.GreenChannel = "Green";
        zones.BlueChannel = "Blue";
        zones.AlphaChannel = "Alpha";
        box.SetActive(true);
        return zones;
    }
    float Read(const char* name) {
        float v = -1;
        EXPECT_TRUE(sound->GetGameParameter(name, v));
        return v;
    }
    std::shared_ptr<Engine::Texture2D> map;
};

TEST_F(EnviromentalAmbianceTest, ThePlayersPlaceIsRoundedToAPixelHalvesToEven) {
    Engine::GameObject& player = Object("Mother");
    EnviromentalAmbiance& zones = Zones(player);
    Frame();
    EXPECT_EQ(zones.min, Engine::Vector3(-10, -2.5f, -10));
    struct Case {
        float x, z;
        int u, w;
    } cases[] = {
        {-10, -10, 0, 0},  // the lower corner
        {30, 10, 4, 2},    // the far corner: one past the last pixel
        {-5, -10, 0, 0},   // u = 0.5 rounds to 0
        {5, -5, 2, 0},     // u = 1.5 rounds to 2, w = 0.5 to 0
        {15, 5, 2, 2},     // u = 2.5 rounds to 2, w = 1.5 to 2
        {0.2f, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const auto pixel = zones.PixelAt(c.x, c.z);
        EXPECT_EQ(pixel.x, c.u) << c.x << ", " << c.z;
        EXPECT_EQ(pixel.y, c.w) << c.x << ", " << c.z;
    }
}

TEST_F(EnviromentalAmbianceTest, ThePixelUnderThePlayerSetsTheFourChannels) {
    Engine::GameObject& player = Object("Mother", {0.2f, 0, -10});  // pixel (1, 0): bottom row
    Zones(player);
    Frame();
    EXPECT_NEAR(Read("Red"), 85 / 255.0f, 1e-6);
    EXPECT_EQ(Read("Green"), 0);
    EXPECT_NEAR(Read("Blue"), 0.2f, 1e-6);
    EXPECT_EQ(Read("Alpha"), 1);
    player.placement().SetPosition({30, 0, 10});  // past the far corner: the edge pixel, clamped
    Frame();
    EXPECT_EQ(Read("Red"), 1);
    EXPECT_EQ(Read("Green"), 1);
}

}  // namespace
}  // namespace GameAudioTest
