#pragma once
// The remote configuration client: fetches the settings document from a
// server, keeps the last good result in a cache file, and tells its listeners
// about every completed fetch, with where the values now in effect come from.
//
// It is a frame system: the program makes one, registers it with the World,
// and components find it with world().GetSystem<RemoteConfigClient>(). The
// request runs on the client's own worker thread and never blocks a frame;
// its completion is reported on the main thread at the next BeforeFrame. With no
// URL every fetch completes at once (inside FetchConfigs) from the cache or the
// built-in defaults.
//
// Request: POST <url> with the JSON body
//   {"userId": "<custom user id>", "userAttributes": {...}, "appAttributes": {...}}
// Answer: a settings document (see config_values.h).
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/system.h"
#include "engine/net/config_response.h"
#include "engine/net/config_values.h"
#include "engine/net/http_fetch.h"

namespace Engine::Net {

/// A listener's registration; ends when reset or destroyed, also after the client is gone.
class FetchSubscription {
public:
    FetchSubscription() = default;
    FetchSubscription(FetchSubscription&& other) noexcept;
    FetchSubscription& operator=(FetchSubscription&& other) noexcept;
    ~FetchSubscription() { Reset(); }

    void Reset();
    bool active() const { return !list.expired(); }

private:
    friend class RemoteConfigClient;
    using List = std::vector<IConfigFetchListener*>;
    std::weak_ptr<List> list;
    IConfigFetchListener* listener = nullptr;
};

class RemoteConfigClient final : public Engine::System {
public:
    struct Options {
        std::string url;                  ///< Where the settings come from; empty for none (the --remote-config flag).
        std::filesystem::path cacheFile;  ///< Empty for DefaultCacheFile().
        HttpLimits limits;                ///< Limits of one request.
    };

    /// Reads the cache file (a broken one is logged as a warning and passed over).
    explicit RemoteConfigClient(Options options = {});
    ~RemoteConfigClient() override;  ///< Cancels a request in flight and waits for its worker to end.
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    void SetCustomUserID(std::string id) { userId = std::move(id); }
    const std::string& customUserID() const { return userId; }
    void SetUrl(std::string newUrl) { options.url = std::move(newUrl); }
    const std::string& url() const { return options.url; }
    const std::filesystem::path& cacheFile() const { return options.cacheFile; }

    /// Asks for the settings, sending the user identifier and the two attribute
    /// records (JSON objects). Refused (false) while a request is still in flight.
    bool FetchConfigs(std::string_view userAttributesJson, std::string_view appAttributesJson);
    /// A request was sent and its completion not yet reported.
    bool fetching() const { return inFlight; }

    /// The values in effect: the last good result, or none before there is one.
    const ConfigValues& appConfig() const { return current; }

    /// Listeners are told, most recently subscribed first, on the main thread.
    [[nodiscard]] FetchSubscription Subscribe(IConfigFetchListener& listener);

    void BeforeFrame(Engine::World& world) override;
    /// Reports a completed request, if any (BeforeFrame does this every frame).
    void DeliverCompleted();

private:
    struct Job {
        std::string url, body;
        std::filesystem::path cacheFile;
        HttpLimits limits;
    };
    struct Outcome {
        std::optional<ConfigValues> values;  ///< Fetched and usable.
        std::string error;                   ///< Why not, when not.
        std::string warning;                 ///< Something to tell even so (left-out values, a cache not written).
    };

    void RunWorker();
    Outcome Perform(const Job& job);
    void Complete(ConfigRequestStatus status, std::string error);

    Options options;
    std::string userId;
    ConfigValues current;
    bool haveCache = false;
    bool inFlight = false;
    std::string lastError;
    std::shared_ptr<FetchSubscription::List> listeners = std::make_shared<FetchSubscription::List>();

    // Shared with the worker thread, under `mutex`.
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<Job> job;
    std::optional<Outcome> finished;
    bool stopping = false;
    HttpCancel cancel;  ///< Ends a request in flight when the client goes.
    std::thread worker;
};

}  // namespace Engine::Net
