/*
 * Checks the remote settings client from request to listener. FetchConfigs starts a request,
 * DeliverCompleted reports its result to the subscribers, and the values come from the server,
 * else from the cache file, else from the defaults. The origin and status in each report tell
 * these apart. Without a URL the report comes inside FetchConfigs itself. A good answer is written
 * to the cache and a failed one leaves the cache alone, so later failures and later clients can
 * fall back on it.
 */
#include "engine/net/remote_config_client.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/net/config_cache.h"
#include "tests/engine/net/fetch_recorder.h"
#include "tests/engine/net/hostile_server.h"
#include "tests/support/temp_data_dir.h"
#include "tools/configserver/config_server.h"

namespace {

using namespace Engine::Net;
using QuillfenTest::FetchRecorder;
using QuillfenTest::FromUrl;
using Quillfen::Tools::ConfigServer;

constexpr const char* kSettings = R"({"settings": {"Camera Pitch": 30, "Camera Offset X": 10.5}})";
constexpr const char* kUser = "{}";
// Attributes are passed as JSON text and come out as nested objects in the request body.
constexpr const char* kApp = R"({"Level":0,"AppVersion":""})";

// Each test gets its own data directory, so a cache file written by one test is not found by the
// next.
class RemoteConfigClientTest : public ::testing::Test {
protected:
    /// A development server on a free port of 127.0.0.1, serving `settings.json`; it stops by itself after a minute.
    std::unique_ptr<ConfigServer> StartServer(const char* settings = kSettings) {
        data.Write("settings.json", settings);
        auto server = std::make_unique<ConfigServer>(ConfigServer::Options{data.path() / "settings.json", 0, "/config", 60});
        std::string error;
        EXPECT_TRUE(server->Start(error)) << error;
        return server;
    }

    // The client finds its cache file in here without being given a path, so a test prepares the
    // cache by writing "remote_config.json" before it creates the client.
    QuillfenTest::TempDataDir data;
};

// The first client finds no cache and reports the defaults. The second is created after a cache
// file was written and reports that instead. Status None marks both as not having asked a server.
TEST_F(RemoteConfigClientTest, WithoutAUrlEveryFetchCompletesAtOnceFromTheDefaultsOrTheCache) {
    {
        RemoteConfigClient client;
        FetchRecorder recorder(client);
        EXPECT_TRUE(client.FetchConfigs(kUser, kApp));
        // No WaitForNext here: the record must be present as soon as FetchConfigs returns.
        ASSERT_EQ(recorder.fetches.size(), 1u);
        EXPECT_EQ(recorder.fetches[0].origin, ConfigOrigin::Default);
        EXPECT_EQ(recorder.fetches[0].status, ConfigRequestStatus::None);
        // -1 is what the recorder stores when the values have no "Camera Pitch".
        EXPECT_EQ(recorder.fetches[0].cameraPitch, -1);
        EXPECT_FALSE(client.fetching());
    }
    data.Write("remote_config.json", R"({"settings": {"Camera Pitch": 12}})");
    RemoteConfigClient client;
    EXPECT_EQ(client.cacheFile(), data.path() / "remote_config.json");
    FetchRecorder recorder(client);
    EXPECT_TRUE(client.FetchConfigs(kUser, kApp));
    EXPECT_TRUE(client.FetchConfigs(kUser, kApp));
    ASSERT_EQ(recorder.fetches.size(), 2u);
    EXPECT_EQ(recorder.fetches[1].origin, ConfigOrigin::Cached);
    EXPECT_EQ(recorder.fetches[1].status, ConfigRequestStatus::None);
    EXPECT_EQ(recorder.fetches[1].cameraPitch, 12);
}

// Follows one good fetch all the way: nothing reported at first, a second request turned down
// while the first runs, then the report, the body the server received and the cache file.
TEST_F(RemoteConfigClientTest, AFetchRunsOffTheMainThreadSendsTheIdentityAndKeepsTheResultInTheCache) {
    auto server = StartServer();
    RemoteConfigClient client(FromUrl(server->url()));
    client.SetCustomUserID("0f8fad5b-d9cb-469f-a165-70867728950e");
    FetchRecorder recorder(client);
    ASSERT_TRUE(client.FetchConfigs(kUser, kApp));
    EXPECT_TRUE(recorder.fetches.empty());  // reported at a later frame, never inside the request
    EXPECT_TRUE(client.fetching());
    EXPECT_FALSE(client.FetchConfigs(kUser, kApp));  // one request at a time
    ASSERT_TRUE(recorder.WaitForNext());
    EXPECT_EQ(recorder.fetches[0].origin, ConfigOrigin::Remote);
    EXPECT_EQ(recorder.fetches[0].status, ConfigRequestStatus::Success);
    EXPECT_EQ(recorder.fetches[0].cameraPitch, 30);
    EXPECT_FLOAT_EQ(client.appConfig().GetFloat("Camera Offset X"), 10.5f);
    // The request turned down above must not have reached the server.
    EXPECT_EQ(server->RequestCount(), 1);

    // Both sides are parsed before comparing, so key order and spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(server->LastRequestBody()),
              nlohmann::json::parse(R"({"userId": "0f8fad5b-d9cb-469f-a165-70867728950e",
                  "userAttributes": {}, "appAttributes": {"Level": 0, "AppVersion": ""}})"));
    Engine::Result<ConfigValues> cached = ReadCache(client.cacheFile());
    ASSERT_TRUE(cached) << cached.error();
    EXPECT_EQ(cached->GetInt("Camera Pitch"), 30);
}

// One good fetch fills the cache, then the server stops. Two failing fetches must both report the
// cached values along with the error, but only the first may log a warning.
TEST_F(RemoteConfigClientTest, AServerThatIsDownFallsBackToTheLastGoodResultAndIsReportedOnce) {
    auto server = StartServer();
    const std::string url = server->url();
    RemoteConfigClient client(FromUrl(url));
    FetchRecorder recorder(client);
    ASSERT_TRUE(client.FetchConfigs(kUser, kApp));
    ASSERT_TRUE(recorder.WaitForNext());
    server->Stop();

    // Starts capturing after the good fetch, so the count of one below covers the two failures
    // alone.
    Engine::CapturingLogSink log;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(client.FetchConfigs(kUser, kApp));
        ASSERT_TRUE(recorder.WaitForNext());
    }
    ASSERT_EQ(recorder.fetches.size(), 3u);
    // Index 0 is the good fetch; 1 and 2 are those made after the stop.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(recorder.fetches[i].origin, ConfigOrigin::Cached);
        EXPECT_EQ(recorder.fetches[i].status, ConfigRequestStatus::Failed);
        EXPECT_EQ(recorder.fetches[i].cameraPitch, 30);
        EXPECT_EQ(recorder.fetches[i].error, url + ": could not connect (is the server running?)");
    }
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "using the cached settings"));

    // A new run finds the cache the earlier one left.
    RemoteConfigClient nextRun(FromUrl(url));
    // This client has fetched nothing itself, so a pitch of 30 can only come from the file.
    FetchRecorder nextRecorder(nextRun);
    ASSERT_TRUE(nextRun.FetchConfigs(kUser, kApp));
    ASSERT_TRUE(nextRecorder.WaitForNext());
    EXPECT_EQ(nextRecorder.fetches[0].origin, ConfigOrigin::Cached);
    EXPECT_EQ(nextRecorder.fetches[0].cameraPitch, 30);
}

// Each case fails in another place: the content of the answer, the HTTP status, the connection,
// the address. With no cache to fall back on, all must report the defaults and must not create a
// cache file.
TEST_F(RemoteConfigClientTest, FailuresWithoutACacheLeaveTheDefaultsAndKeepTheCacheUntouched) {
    struct Case {
        const char* what;
        std::function<std::string(ConfigServer*)> url;  ///< Where the client fetches from.
        const char* served;                             ///< What the server serves.
        std::string error;                              ///< How the reported error ends.
    };
    const Case cases[] = {
        {"not settings", [](ConfigServer* s) { return s->url(); }, R"({"values": 1})",
         ", field 'settings': expected an object, found null"},
        {"a path not served", [](ConfigServer* s) { return s->url() + "/other"; }, kSettings,
         ": the server answered 404"},
        {"no server", [](ConfigServer*) { return std::string("http://127.0.0.1:1/config"); }, kSettings, ""},
        {"another scheme", [](ConfigServer*) { return std::string("ftp://127.0.0.1/config"); }, kSettings,
         ": the address must begin with http:// or https://"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto server = StartServer(c.served);
        RemoteConfigClient client(FromUrl(c.url(server.get())));
        FetchRecorder recorder(client);
        ASSERT_TRUE(client.FetchConfigs(kUser, kApp));
        ASSERT_TRUE(recorder.WaitForNext());
        EXPECT_EQ(recorder.fetches[0].origin, ConfigOrigin::Default);
        EXPECT_EQ(recorder.fetches[0].status, ConfigRequestStatus::Failed);
        // rfind with position 0 looks only at the start, so this asks whether the error begins
        // with the client's URL.
        EXPECT_EQ(recorder.fetches[0].error.rfind(client.url(), 0), 0u) << recorder.fetches[0].error;
        EXPECT_TRUE(recorder.fetches[0].error.ends_with(c.error)) << recorder.fetches[0].error;
        EXPECT_FALSE(std::filesystem::exists(client.cacheFile()));
    }
}

// A cache that cannot be parsed costs a warning with the file and position, and the client then
// works as if there were none.
TEST_F(RemoteConfigClientTest, ABrokenCacheFileIsReportedAndPassedOver) {
    data.Write("remote_config.json", "{ broken");
    // Must exist before the client, which reads the cache while it is being constructed.
    Engine::CapturingLogSink log;
    RemoteConfigClient client;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, (data.path() / "remote_config.json").string() +
                                                            ": not valid JSON (line 1, column 3)"));
    FetchRecorder recorder(client);
    client.FetchConfigs(kUser, kApp);
    ASSERT_EQ(recorder.fetches.size(), 1u);
    EXPECT_EQ(recorder.fetches[0].origin, ConfigOrigin::Default);
}

// Ending a subscription stops the reports to that listener only. A subscription that outlives its
// client becomes inactive, and resetting it then must do no harm.
TEST_F(RemoteConfigClientTest, ListenersAreToldUntilTheirSubscriptionEndsEvenAfterTheClientIsGone) {
    struct Counter final : IConfigFetchListener {
        void OnConfigFetched(const ConfigResponse&) override { ++count; }
        int count = 0;
    } first, second;
    FetchSubscription keepsAfterClient;
    {
        RemoteConfigClient client;
        FetchSubscription a = client.Subscribe(first);
        keepsAfterClient = client.Subscribe(second);
        client.FetchConfigs(kUser, kApp);
        // The first listener has heard one fetch by now and misses the next, hence the counts 1
        // and 2 below.
        a.Reset();
        EXPECT_FALSE(a.active());
        client.FetchConfigs(kUser, kApp);
        EXPECT_TRUE(keepsAfterClient.active());
    }
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 2);
    // The client was destroyed at the end of the block, which must have ended the subscription
    // without a call to Reset.
    EXPECT_FALSE(keepsAfterClient.active());
    keepsAfterClient.Reset();
}

// Each answer breaks a limit, so the fetch fails and the cached pitch of 12 is reported.
TEST_F(RemoteConfigClientTest, AnAnswerTooSlowOrTooLargeFailsAndLeavesTheCache) {
    QuillfenTest::HostileServer server;
    struct Case {
        const char* path;
        std::string error;
    };
    const Case cases[] = {
        {"/slow", "/slow: no whole answer within 0.5 s"},
        {"/huge", "/huge: the answer is larger than 65536 bytes"},
        {"/huge-chunked", "/huge-chunked: the answer is larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        data.Write("remote_config.json", R"({"settings": {"Camera Pitch": 12}})");
        RemoteConfigClient::Options options = FromUrl(server.url(c.path));
        // The limit for a single read is set far above the total, so it is the overall deadline of
        // 0.5 s that ends the slow answer.
        options.limits.readSeconds = 30;
        options.limits.totalSeconds = 0.5f;
        options.limits.maxBodyBytes = 64 * 1024;
        RemoteConfigClient client(options);
        FetchRecorder recorder(client);
        ASSERT_TRUE(client.FetchConfigs(kUser, kApp));
        ASSERT_TRUE(recorder.WaitForNext()) << c.path;
        EXPECT_EQ(recorder.fetches[0].status, ConfigRequestStatus::Failed) << c.path;
        // Cuts the path off the expected text: "/slow: no whole answer" becomes ": no whole
        // answer", which then follows the full URL.
        EXPECT_EQ(recorder.fetches[0].error, server.url(c.path) + c.error.substr(c.error.find(':'))) << c.path;
        EXPECT_EQ(recorder.fetches[0].cameraPitch, 12) << c.path;
    }
}

// Destroys the client in mid-request, once against a server that never answers and once against
// one that keeps sending bytes. A cancel has to break both kinds of wait. Nothing is asserted
// afterwards: a cancel that did not work would show as a long hang.
TEST_F(RemoteConfigClientTest, QuittingCancelsARequestToASilentServer) {
    QuillfenTest::SilentServer silent;
    QuillfenTest::HostileServer slow;
    for (const std::string& url : {silent.url(), slow.url("/slow")}) {
        RemoteConfigClient::Options options = FromUrl(url);
        options.limits.readSeconds = 600;
        options.limits.totalSeconds = 600;
        auto client = std::make_unique<RemoteConfigClient>(options);
        ASSERT_TRUE(client->FetchConfigs(kUser, kApp));
        EXPECT_TRUE(client->fetching());
        client.reset();  // would wait for ten minutes without the cancel
    }
}

// 1e39 is valid JSON but larger than a float can hold, so the whole answer is refused. The older
// cache is used instead and must still hold 12 afterwards.
TEST_F(RemoteConfigClientTest, ANumberBeyondAFloatIsRefusedAndNeverCached) {
    auto server = StartServer(R"({"settings": {"Camera Pitch": 1e39}})");
    data.Write("remote_config.json", R"({"settings": {"Camera Pitch": 12}})");
    Engine::CapturingLogSink log;
    RemoteConfigClient client(FromUrl(server->url()));
    FetchRecorder recorder(client);
    ASSERT_TRUE(client.FetchConfigs(kUser, kApp));
    ASSERT_TRUE(recorder.WaitForNext());
    EXPECT_EQ(recorder.fetches[0].status, ConfigRequestStatus::Failed);
    EXPECT_EQ(recorder.fetches[0].origin, ConfigOrigin::Cached);
    EXPECT_EQ(recorder.fetches[0].cameraPitch, 12);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "field 'settings.Camera Pitch': 1e+39 is beyond the range of a number setting"));
    // Read from disk again, since the reported value alone would not show whether the file had
    // been overwritten.
    EXPECT_EQ(ReadCache(client.cacheFile())->GetFloat("Camera Pitch"), 12);
}

// Puts a directory where the cache file belongs. The client must warn while it is constructed and
// go on with the defaults.
TEST_F(RemoteConfigClientTest, ACachePathThatIsADirectoryIsPassedOverWithAWarning) {
    std::filesystem::create_directories(data.path() / "remote_config.json");
    Engine::CapturingLogSink log;
    RemoteConfigClient client;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             (data.path() / "remote_config.json").string() + ": is not a file; it is passed over"));
    FetchRecorder recorder(client);
    client.FetchConfigs(kUser, kApp);
    ASSERT_EQ(recorder.fetches.size(), 1u);
    EXPECT_EQ(recorder.fetches[0].origin, ConfigOrigin::Default);
}

}  // namespace
