#pragma once
// One blocking HTTP request for the settings; run on the client's worker thread.
// However the server behaves, the request ends within its overall deadline, or
// at once when cancelled from another thread, and never holds more than its
// body limit in memory.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

#include "engine/core/result.h"

namespace Engine::Net {

struct HttpLimits {
    float connectSeconds = 2;                ///< Giving up on connecting.
    float readSeconds = 5;                   ///< Giving up on a silent server, per read.
    float totalSeconds = 10;                 ///< Giving up on the whole request, however slowly it goes on; > 0.
    std::size_t maxBodyBytes = 256 * 1024;   ///< Largest answer body read; settings are a few hundred bytes.
};

/// Ends a request in flight from another thread (the program quitting).
class HttpCancel {
public:
    /// The request in flight, and every later one, ends as soon as it can.
    void Cancel();
    bool cancelled() const;

private:
    friend struct RequestWatch;
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;
};

/// POSTs `jsonBody` to `url` ("http[s]://host[:port][/path]") and waits for the
/// body of a 200 answer. Fails naming the URL: BadContent (not such an address),
/// Cancelled, TooLarge (beyond maxBodyBytes), TimedOut (beyond totalSeconds),
/// Io (no connection, a broken transfer) or Refused (an answer other than 200).
Result<std::string> PostJson(const std::string& url, const std::string& jsonBody, const HttpLimits& limits,
                             HttpCancel& cancel);

}  // namespace Engine::Net
