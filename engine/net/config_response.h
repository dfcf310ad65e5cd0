#pragma once
// What the remote configuration client reports when a fetch completes.
#include <string>
#include <vector>

namespace Engine::Net {

class ConfigValues;

/// Where the values now in effect come from.
enum class ConfigOrigin {
    Default,  ///< Built-in defaults: nothing fetched or cached yet (no values; every read gives its default).
    Cached,   ///< The last good result, kept in the cache file.
    Remote,   ///< Fetched from the server just now.
};

/// How the request went.
enum class ConfigRequestStatus {
    None,     ///< No request was made (no URL configured).
    Failed,   ///< The server could not be reached or sent no usable settings.
    Success,  ///< The server sent settings.
};

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;      ///< Origin of the values in effect.
    ConfigRequestStatus status = ConfigRequestStatus::None;  ///< Outcome of the request.
    std::string error;                                       ///< Why it failed; empty otherwise.
    const ConfigValues* config = nullptr;                    ///< The values in effect (the client's).

    /// A listener that cannot use the value of `key` refuses it: once every
    /// listener is told, the client drops it from the values in effect and from
    /// the cache, so a refused value is never read again at the next start.
    void Refuse(std::string key) const { refused.push_back(std::move(key)); }
    /// The keys refused so far.
    const std::vector<std::string>& Refused() const { return refused; }

private:
    mutable std::vector<std::string> refused;
};

/// Told about every completed fetch, on the main thread.
class IConfigFetchListener {
public:
    virtual void OnConfigFetched(const ConfigResponse& response) = 0;

protected:
    ~IConfigFetchListener() = default;
};

const char* ToString(ConfigOrigin origin);
const char* ToString(ConfigRequestStatus status);

}  // namespace Engine::Net
