/*
 * Checks the camera that trails a target: how it moves, where its offset comes from, and which
 * remote settings it accepts. The offset can come from the scene placement, a saved game or remote
 * settings, and the tests pin down which one wins. Settings travel from a RemoteConfigClient,
 * added to the world as a system, to the follow component, with RemoteConfigManager starting the
 * fetch in the first frame. The first group of tests uses defaults or a cached file, the second a
 * local config server. A client must be removed from the world before it is destroyed.
 */
#include "player/camera_follow.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "services/remote_config/remote_config_manager.h"
#include "tests/player/player_world.h"
#include "tools/configserver/config_server.h"

namespace {

using Engine::Vector3;
using Quillfen::Player::CameraFollow;
using Engine::Net::RemoteConfigClient;

// With a follow speed of 5 this frame time gives a fraction of 5 * 0.02 = 0.1 per step, which the
// expected positions are worked out from.
constexpr float kDt = 0.02f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance) << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class CameraFollowTest : public ::testing::Test {
protected:
    /// The follow camera on the main camera's object, trailing `target`, made (and woken) now.
    CameraFollow& AddFollow(Engine::GameObject& on, float followSpeed = 5) {
        // The object is off while the component is added, so target, speed and save manager are
        // all set before it wakes; a saved game is applied on waking and needs the save manager by
        // then.
        on.SetActive(false);
        auto& follow = on.AddComponent<CameraFollow>();
        follow.Target = target;
        follow.FollowSpeed = followSpeed;
        follow.SaveManager = field.saveManager;
        on.SetActive(true);
        return follow;
    }

    /// Steps frames until the client has reported its request; false after 10 seconds.
    bool StepUntilFetched(RemoteConfigClient& client) {
        // The step comes before the check because the first fetch only starts inside a frame;
        // checking first would report success before any request was made. 2000 rounds of 5 ms
        // make the 10 seconds.
        for (int i = 0; i < 2000; ++i) {
            field.world.Step(kDt);
            if (!client.fetching()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    void WriteSettings(const std::string& file, const std::string& settings) {
        std::ofstream(field.folder / file) << settings;
    }

    // The members below are initialised from `field`, so it has to stay the first one declared.
    QuillfenTest::PlayerWorld field;
    Engine::World& world = field.world;
    Engine::GameObject* target = &world.CreateGameObject("PlayerController");
    Engine::GameObject& eye = *field.camera->entity();
};

TEST_F(CameraFollowTest, TheCameraCoversFollowSpeedTimesFrameTimeOfTheRemainingDistance) {
    eye.placement().SetPosition({0, 10, -10});
    target->placement().SetPosition({0, 0, 0});
    auto& follow = AddFollow(eye, 5);
    // The first frame takes the offset as camera minus target, (0, 10, -10) - (0, 0, 0), so the
    // camera is already in place and does not move.
    world.Step(kDt);
    ExpectNear(follow.Offset, {0, 10, -10});  // from the scene placement
    ExpectNear(eye.placement().position(), {0, 10, -10});

    target->placement().SetPosition({10, 0, 0});
    // The target point is now x = 10. The first step covers 0.1 of 10 and reaches 1; the next
    // covers 0.1 of the remaining 9 and reaches 1.9.
    world.Step(kDt);
    ExpectNear(eye.placement().position(), {1, 10, -10});  // 10% of the way
    world.Step(kDt);
    ExpectNear(eye.placement().position(), {1.9f, 10, -10});

    // 60 * 0.02 = 1.2, which is held to 1; unclamped, the camera would overshoot x = 10.
    follow.FollowSpeed = 60;  // a fraction of 1 or more lands on the target point
    world.Step(kDt);
    ExpectNear(eye.placement().position(), {10, 10, -10});
    const Vector3 before = eye.placement().localEulerAngles();
    world.Step(kDt);
    ExpectNear(eye.placement().localEulerAngles(), before);  // following never turns the camera
}

TEST_F(CameraFollowTest, ASavedGamePlacesTheCameraAndItsOffsetBeforeTheFirstFrame) {
    eye.placement().SetPosition({3, 20, -4});
    auto& saved = AddFollow(eye);
    world.Step(kDt);
    // The offset is set by hand to a value the scene placement would not give, so the later check
    // can tell a loaded offset from a computed one.
    saved.Offset = {1, 2, 3};
    field.saveManager->SaveCurrentState("Auto");
    world.Destroy(saved);
    world.Step(kDt);

    // A new manager loads the slot, so the values come from what was saved and not from the old
    // manager's state. It must be in place before AddFollow, which hands it to the component.
    field.saveManager = field.NewSaveManager();
    field.saveManager->Load("Auto");
    eye.placement().SetPosition({0, 50, 0});
    auto& follow = AddFollow(eye);
    ExpectNear(eye.placement().position(), {3, 20, -4});  // at creation
    ExpectNear(follow.Offset, {1, 2, 3});
    world.Step(kDt);
    ExpectNear(follow.Offset, {1, 2, 3});  // start leaves a loaded offset alone
}

TEST_F(CameraFollowTest, TheBuiltInDefaultsSetOffsetAndPitchEvenOverASavedOffset) {
    RemoteConfigClient client;  // no URL and no cache: the defaults
    world.AddSystem(client);
    eye.placement().SetLocalEulerAngles({60, 30, 5});
    auto& follow = AddFollow(eye);
    // Set after waking, this stands for a loaded offset, which the defaults must replace in the
    // first frame.
    follow.Offset = {1, 2, 3};
    world.CreateGameObject("RemoteConfig").AddComponent<Quillfen::RemoteConfigManager>();
    world.Step(kDt);
    ExpectNear(follow.Offset, CameraFollow::kDefaultOffset);
    // Only the pitch is replaced; the yaw of 30 and the roll of 5 stay.
    ExpectNear(eye.placement().localEulerAngles(), {22.41f, 30, 5}, 1e-3f);
    // The client is a local and dies before the fixture's world, so the world must let go of it
    // first.
    world.RemoveSystem(client);
}

TEST_F(CameraFollowTest, CachedSettingsApplyTheirOffsetAndPitchAndAbsentKeysTheirDefaults) {
    // Camera Offset Y is left out on purpose, so 25.6 in the expected offset is the default for
    // that key alone.
    WriteSettings("remote_config.json", R"({"settings": {"Camera Offset X": 5, "Camera Offset Z": -8, "Camera Pitch": 40}})");
    RemoteConfigClient client;
    world.AddSystem(client);
    auto& follow = AddFollow(eye);
    world.CreateGameObject("RemoteConfig").AddComponent<Quillfen::RemoteConfigManager>();
    world.Step(kDt);
    ExpectNear(follow.Offset, {5, 25.6f, -8});
    EXPECT_NEAR(eye.placement().localEulerAngles().x, 40, 1e-3f);
    world.RemoveSystem(client);
}

TEST_F(CameraFollowTest, APitchThatWouldTurnTheViewPastStraightUpOrDownIsRefused) {
    // One value just above 90, one well below -90, and one that is huge but still fits a float.
    // Each is logged as an error and the default pitch is used in its place.
    for (const char* pitch : {"90.5", "-120", "3e38"}) {
        WriteSettings("remote_config.json", std::string(R"({"settings": {"Camera Pitch": )") + pitch + "}}");
        Engine::CapturingLogSink log;
        RemoteConfigClient client;
        world.AddSystem(client);
        AddFollow(eye);
        world.CreateGameObject("RemoteConfig").AddComponent<Quillfen::RemoteConfigManager>();
        world.Step(kDt);
        EXPECT_NEAR(eye.placement().localEulerAngles().x, CameraFollow::kDefaultPitch, 1e-3f) << pitch;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Camera Pitch")) << pitch;
        world.RemoveSystem(client);
    }
}

TEST_F(CameraFollowTest, WhileInactiveTheCameraHearsNoFetches) {
    RemoteConfigClient client;
    world.AddSystem(client);
    auto& follow = AddFollow(eye);
    eye.SetActive(false);
    // With no URL the fetch is answered inside the call, so no frame is needed. None has run since
    // the component was added, so the offset is still zero and any change must come from the
    // fetch.
    client.FetchConfigs("{}", "{}");
    EXPECT_EQ(follow.Offset, Vector3(0, 0, 0));
    eye.SetActive(true);
    client.FetchConfigs("{}", "{}");
    ExpectNear(follow.Offset, CameraFollow::kDefaultOffset);
    world.RemoveSystem(client);
}

TEST(VectorText, WritesTwoDecimalsPerComponent) {
    EXPECT_EQ(Quillfen::Player::VectorText({2000, 0, -17.2f}), "(2000.00, 0.00, -17.20)");
    EXPECT_EQ(Quillfen::Player::VectorText({54.876f, 25.6f, 0.004f}), "(54.88, 25.60, 0.00)");
}

class CameraWithServerTest : public CameraFollowTest {
protected:
    void SetUp() override {
        // The starting pitch of 10 differs from the served and the default one, so a check can
        // tell whether settings were applied. The follow speed of 0 given below keeps the camera
        // from moving.
        eye.placement().SetPosition({0, 0, 0});  // the scene gives an offset of (0, 0, 0)
        eye.placement().SetLocalEulerAngles({10, 0, 0});
        Serve(R"({"settings": {"Camera Offset X": 54.87, "Camera Offset Y": 25.6, "Camera Offset Z": -17.2,
                               "Camera Pitch": 35}})");
        server = std::make_unique<Quillfen::Tools::ConfigServer>(
            Quillfen::Tools::ConfigServer::Options{field.folder / "served.json", 0, "/config", 60});
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        RemoteConfigClient::Options options;
        // The address is asked for only after Start has succeeded.
        options.url = server->url();
        client = std::make_unique<RemoteConfigClient>(options);
        world.AddSystem(*client);
        follow = &AddFollow(eye, 0);
        // The first fetch in the first frame; the tests ask for any later one themselves.
        world.CreateGameObject("RemoteConfig").AddComponent<Quillfen::RemoteConfigManager>().UpdateFrequency = 1000;
    }
    // The client is destroyed before the base fixture's world, so it is taken out of the world
    // here.
    void TearDown() override { world.RemoveSystem(*client); }

    void Serve(const std::string& settings) { WriteSettings("served.json", settings); }

    std::unique_ptr<Quillfen::Tools::ConfigServer> server;
    std::unique_ptr<RemoteConfigClient> client;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraWithServerTest, ARemoteOffsetAndPitchAreApplied) {
    ASSERT_TRUE(StepUntilFetched(*client));
    ExpectNear(follow->Offset, {54.87f, 25.6f, -17.2f});  // about 63 from (0, 0, 0): accepted
    EXPECT_NEAR(eye.placement().localEulerAngles().x, 35, 1e-3f);
}

TEST_F(CameraWithServerTest, AnOffsetMoreThan1000AwayIsRefusedWithTheExactText) {
    // The file is replaced after the server has started but before the first frame asks for it, so
    // the server has to read it per request.
    Serve(R"({"settings": {"Camera Offset X": 2000.7, "Camera Pitch": 80}})");
    Engine::CapturingLogSink log;
    ASSERT_TRUE(StepUntilFetched(*client));
    EXPECT_EQ(follow->Offset, Vector3(0, 0, 0));
    // The refusal covers the whole set: the pitch of 80 would be valid by itself, yet the camera
    // keeps its 10.
    EXPECT_NEAR(eye.placement().localEulerAngles().x, 10, 1e-3f);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Error);
    // The keys left out show different fallbacks: the float version fills Y and Z with the default
    // offset, the int version with 0. 2000.7 is cut to 2000, not rounded.
    EXPECT_EQ(log.Entries()[0].message,
              "To big offset change, remote config must be breaking "
              "(float version: (2000.70, 25.60, -17.20)) (int version: 2000 0 0)");
}

TEST_F(CameraWithServerTest, AServerThatIsDownFallsBackToTheCachedSettings) {
    // This fetch must finish before the server stops, because it is what fills the cache.
    ASSERT_TRUE(StepUntilFetched(*client));
    server->Stop();
    // Offset and pitch are moved away from the served values, so finding them again proves that
    // the cached settings were applied anew.
    follow->Offset = {1, 1, 1};
    eye.placement().SetLocalEulerAngles({10, 0, 0});
    // True only means that the request was started; that the server is gone shows while the frames
    // run.
    ASSERT_TRUE(client->FetchConfigs("{}", "{}"));
    ASSERT_TRUE(StepUntilFetched(*client));
    ExpectNear(follow->Offset, {54.87f, 25.6f, -17.2f});
    EXPECT_NEAR(eye.placement().localEulerAngles().x, 35, 1e-3f);
}

}  // namespace
