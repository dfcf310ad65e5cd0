#pragma once
// Records every completed fetch a remote configuration client reports, and
// waits (bounded) for the next one by delivering completions as frames would.
#include <chrono>
#include <thread>
#include <vector>

#include "engine/net/remote_config_client.h"

namespace QuillfenTest {

struct FetchRecord {
    Engine::Net::ConfigOrigin origin;         ///< As reported.
    Engine::Net::ConfigRequestStatus status;  ///< As reported.
    std::string error;                                   ///< As reported.
    float cameraPitch;                                   ///< "Camera Pitch" of the values reported (-1 absent).
};

/// Client options that fetch from `url`.
inline Engine::Net::RemoteConfigClient::Options FromUrl(std::string url) {
    Engine::Net::RemoteConfigClient::Options options;
    options.url = std::move(url);
    return options;
}

class FetchRecorder final : public Engine::Net::IConfigFetchListener {
public:
    explicit FetchRecorder(Engine::Net::RemoteConfigClient& c) : client(c), subscription(c.Subscribe(*this)) {}

    void OnConfigFetched(const Engine::Net::ConfigResponse& r) override {
        fetches.push_back({r.requestOrigin, r.status, r.error, r.config->GetFloat("Camera Pitch", -1)});
    }

    /// Delivers completions until a new one is reported; false after 10 seconds without.
    bool WaitForNext() {
        const std::size_t before = fetches.size();
        for (int i = 0; i < 2000 && fetches.size() == before; ++i) {
            client.DeliverCompleted();
            if (fetches.size() == before) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return fetches.size() > before;
    }

    Engine::Net::RemoteConfigClient& client;
    Engine::Net::FetchSubscription subscription;
    std::vector<FetchRecord> fetches;
};

}  // namespace QuillfenTest
