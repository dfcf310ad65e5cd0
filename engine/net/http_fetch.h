#pragma once
// One blocking HTTP request for the settings; run on the client's worker thread.
#include <string>

namespace Engine::Net {

struct HttpTimeouts {
    float connectSeconds = 2;  ///< Giving up on connecting.
    float readSeconds = 5;     ///< Giving up on an answer.
};

/// The answer, or why there is none.
struct HttpOutcome {
    bool ok = false;     ///< A 200 answer arrived.
    std::string body;    ///< Its body when ok.
    std::string error;   ///< What went wrong otherwise, naming the URL.
};

/// POSTs `jsonBody` to `url` ("http[s]://host[:port][/path]") and waits for the answer.
HttpOutcome PostJson(const std::string& url, const std::string& jsonBody, HttpTimeouts timeouts);

}  // namespace Engine::Net
