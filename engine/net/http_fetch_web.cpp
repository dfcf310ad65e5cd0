// The browser's HTTP request: the page's fetch, run synchronously on the
// calling worker thread (the settings client's), bounded by the overall
// deadline. A browser request cannot be stopped halfway from another thread,
// so a cancel ends the next request at once and this one at its deadline.
#include "engine/net/http_fetch.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace Engine::Net {

namespace {

/// The answer of a request that was sent: its body, or why there is none.
Result<std::string> Answer(const std::string& url, const emscripten_fetch_t& fetch, const HttpLimits& limits) {
    if (fetch.status == 0)
        return Status::Fail(ErrorCode::TimedOut, url + ": could not connect, or no answer within " +
                                                     std::to_string(limits.totalSeconds) + " s");
    if (fetch.numBytes > limits.maxBodyBytes)
        return Status::Fail(ErrorCode::TooLarge,
                            url + ": the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes");
    if (fetch.status != 200)
        return Status::Fail(ErrorCode::Refused, url + ": the server answered " + std::to_string(fetch.status));
    return std::string(fetch.data, static_cast<std::size_t>(fetch.numBytes));
}

}  // namespace

Result<std::string> PostJson(const std::string& url, const std::string& jsonBody, const HttpLimits& limits,
                             HttpCancel& cancel) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        return Status::Fail(ErrorCode::BadContent, url + ": the address must begin with http:// or https://");
    if (cancel.cancelled()) return Status::Fail(ErrorCode::Cancelled, url + ": cancelled");
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    const char* headers[] = {"Content-Type", "application/json", nullptr};
    attr.requestHeaders = headers;
    attr.requestData = jsonBody.data();
    attr.requestDataSize = jsonBody.size();
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(limits.totalSeconds, 0.001f) * 1000.0f);
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) return Status::Fail(ErrorCode::Io, url + ": the request could not be sent");
    Result<std::string> answer = Answer(url, *fetch, limits);
    emscripten_fetch_close(fetch);
    return answer;
}

}  // namespace Engine::Net
