#include "engine/net/http_fetch.h"

#include <chrono>
#include <string>

#include <httplib.h>

namespace Engine::Net {
namespace {

std::chrono::microseconds ToDuration(float seconds) {
    return std::chrono::microseconds(static_cast<long long>(seconds * 1e6f));
}

// httplib names its errors by their enumerators ("Connection"); these read as sentences in the log.
std::string FailureText(httplib::Error e) {
    switch (e) {
        case httplib::Error::Connection: return "could not connect (is the server running?)";
        case httplib::Error::ConnectionTimeout: return "no connection within the time allowed";
        case httplib::Error::Read: return "the answer could not be read (the server closed the connection or was too slow)";
        case httplib::Error::Write: return "the request could not be sent";
        case httplib::Error::SSLConnection: return "the secure connection failed";
        case httplib::Error::SSLServerVerification: return "the server's certificate was not accepted";
        default: return "the request failed (" + httplib::to_string(e) + ")";
    }
}

}  // namespace

HttpOutcome PostJson(const std::string& url, const std::string& jsonBody, HttpTimeouts timeouts) {
    HttpOutcome outcome;
    std::size_t hostStart = 0;
    for (std::string_view scheme : {"http://", "https://"})
        if (url.compare(0, scheme.size(), scheme) == 0) hostStart = scheme.size();
    if (hostStart == 0) {
        outcome.error = url + ": the address must begin with http:// or https://";
        return outcome;
    }
    const std::size_t pathStart = url.find('/', hostStart);
    const std::string origin = url.substr(0, pathStart);
    const std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (origin.size() == hostStart) {
        outcome.error = url + ": the address names no host";
        return outcome;
    }

    httplib::Client client(origin);
    if (!client.is_valid()) {
        outcome.error = url + ": not a usable address";
        return outcome;
    }
    client.set_connection_timeout(ToDuration(timeouts.connectSeconds));
    client.set_read_timeout(ToDuration(timeouts.readSeconds));
    client.set_write_timeout(ToDuration(timeouts.readSeconds));
    const httplib::Result result = client.Post(path, jsonBody, "application/json");
    if (!result) {
        outcome.error = url + ": " + FailureText(result.error());
        return outcome;
    }
    if (result->status != 200) {
        outcome.error = url + ": the server answered " + std::to_string(result->status);
        return outcome;
    }
    outcome.ok = true;
    outcome.body = result->body;
    return outcome;
}

}  // namespace Engine::Net
