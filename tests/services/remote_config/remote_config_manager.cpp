/*
 * Runs a RemoteConfigManager in a real world and observes the client it drives: when fetches
 * complete, and which URL and user ID the client ends up with. The manager hands both to the
 * client while waking, before any frame is stepped, so a test has to add the client to the world
 * before it adds the manager. Fetching itself starts with the first frame.
 */
#include "services/remote_config/remote_config_manager.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/net/remote_config_client.h"
#include "engine/reflect/type_info.h"
#include "services/registration/register_types.h"
#include "services/telemetry/logger.h"
#include "tests/engine/net/fetch_recorder.h"
#include "tests/support/temp_data_dir.h"

namespace {

using Quillfen::RemoteConfigManager;
using Engine::Net::RemoteConfigClient;

// The fixture is its own fetch listener and notes the frame in which each completion is reported,
// so a test can compare the whole schedule at once.
class RemoteConfigManagerTest : public ::testing::Test, public Engine::Net::IConfigFetchListener {
protected:
    RemoteConfigManagerTest() { Quillfen::RegisterServicesTypes(registry); }

    void OnConfigFetched(const Engine::Net::ConfigResponse&) override {
        fetchFrames.push_back(world.time().framesBegun());
    }

    /// A manager on an object, `configure`d before it wakes.
    RemoteConfigManager& AddManager(const std::function<void(RemoteConfigManager&)>& configure = {}) {
        Engine::GameObject& object = world.CreateGameObject("RemoteConfig");
        // Switched off before the component is added, because a ConfigUrl set after waking would
        // come too late to reach the client.
        object.SetActive(false);
        auto& manager = object.AddComponent<RemoteConfigManager>();
        if (configure) configure(manager);
        object.SetActive(true);
        return manager;
    }

    // The order matters: the world is built from the registry and the data folder, so both must
    // come before it, and they also outlive it.
    QuillfenTest::TempDataDir data;
    Engine::TypeRegistry registry;
    Engine::World world{registry, data.path()};
    std::vector<std::int64_t> fetchFrames;
};

TEST_F(RemoteConfigManagerTest, FetchesInTheFirstFrameAndThenEveryUpdateFrequencyOfRealTimeEvenWhenPaused) {
    RemoteConfigClient client;
    world.AddSystem(client);
    auto subscription = client.Subscribe(*this);
    AddManager();
    EXPECT_EQ(client.customUserID(), Quillfen::Telemetry::Logger::SessionID());
    world.time().gameSpeed = 0;
    // Frame n begins at (n - 1) * 0.5 s, so the default interval of 2 s is four frames: 1, 5, 9.
    // Game time stands still at speed 0, so only real time can bring the later fetches.
    for (int frame = 0; frame < 12; ++frame) world.Step(0.5f);  // 0, 0.5, ... 5.5 s of real time
    EXPECT_EQ(fetchFrames, (std::vector<std::int64_t>{1, 5, 9}));  // at 0, 2 and 4 s
}

TEST_F(RemoteConfigManagerTest, TheContentUrlIsUsedOnlyWhenTheProgramGaveNone) {
    for (const char* programUrl : {"", "http://127.0.0.1:9/from-flag"}) {
        RemoteConfigClient client(QuillfenTest::FromUrl(programUrl));
        world.AddSystem(client);
        AddManager([](RemoteConfigManager& m) { m.ConfigUrl = "http://127.0.0.1:9/from-content"; });
        EXPECT_EQ(client.url(), *programUrl ? programUrl : "http://127.0.0.1:9/from-content");
        // The client ends with this round while the world lives on in the fixture, so it is taken
        // out before the next round adds its own.
        world.RemoveSystem(client);
    }
}

TEST_F(RemoteConfigManagerTest, WithoutAClientTheManagerSaysSoAndFetchesNothing) {
    // Captures from before the manager exists, so the message is caught whether it is logged on
    // waking or in the first frame.
    Engine::CapturingLogSink log;
    AddManager();
    world.Step(0.5f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no remote configuration client is registered"));
}

TEST_F(RemoteConfigManagerTest, TheAttributeRecordsAreDescribed) {
    const Engine::TypeInfo* app = registry.Find<RemoteConfigManager::AppAttributes>();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->FieldNames(), "Level, AppVersion");
    ASSERT_NE(registry.Find<RemoteConfigManager::UserAttributes>(), nullptr);
    // The names are compared as one string, so adding, renaming or reordering a described field
    // fails here.
    EXPECT_EQ(registry.Find<RemoteConfigManager>()->FieldNames(), "UpdateFrequency, timer, ConfigUrl");
}

}  // namespace
