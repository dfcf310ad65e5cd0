#pragma once
// Records every completed fetch a remote configuration client reports, and
// waits (bounded) for the next one by delivering completions as frames would.
#include <chrono>
#include <thread>
#include <vector>

#include "services/remote_config/remote_config_client.h"

namespace QuillfenTest {

struct FetchRecord {
    Quillfen::RemoteConfig::ConfigOrigin origin;         ///< As reported.
    Quillfen::RemoteConfig::ConfigRequestStatus status;  ///< As reported.
    std::string error;                                   ///< As reported.
    float cameraPitch;                                   ///< "Camera Pitch" of the values reported (-1 absent).
};

/// Client options that fetch from `url`.
inline Quillfen::RemoteConfig::RemoteConfigClient::Options FromUrl(std::string url) {
    Quillfen::RemoteConfig::RemoteConfigClient::Options options;
    options.url = std::move(url);
    return options;
}

class FetchRecorder final : public Quillfen::RemoteConfig::IConfigFetchListener {
public:
    explicit FetchRecorder(Quillfen::RemoteConfig::RemoteConfigClient& c) : client(c), subscription(c.Subscribe(*this)) {}

    void OnConfigFetched(const Quillfen::RemoteConfig::ConfigResponse& r) override {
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

    Quillfen::RemoteConfig::RemoteConfigClient& client;
    Quillfen::RemoteConfig::FetchSubscription subscription;
    std::vector<FetchRecord> fetches;
};

}  // namespace QuillfenTest
