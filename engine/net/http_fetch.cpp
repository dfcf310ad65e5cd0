#include "engine/net/http_fetch.h"

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include <httplib.h>

namespace Engine::Net {
namespace {

std::chrono::microseconds ToDuration(float seconds) {
    return std::chrono::microseconds(static_cast<long long>(seconds * 1e6f));
}

std::string SecondsText(float seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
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

/// Stops the client when the deadline passes or the request is cancelled, whatever it is
/// blocked in (connecting, headers, body): httplib's own timeouts are per read, so a
/// server that answers a byte at a time would otherwise keep it forever.
struct RequestWatch {
    RequestWatch(httplib::Client& client, HttpCancel& cancel, float seconds) : cancel(cancel) {
        const auto deadline = std::chrono::steady_clock::now() + ToDuration(seconds);
        watcher = std::thread([this, &client, deadline] {
            std::unique_lock lock(this->cancel.mutex);
            if (!this->cancel.changed.wait_until(lock, deadline, [this] { return done || this->cancel.stop; }))
                expired = true;
            // Stopped again until the request ends: a stop that comes before the request has
            // its socket has nothing to shut yet.
            while (!done) {
                lock.unlock();
                client.stop();
                lock.lock();
                this->cancel.changed.wait_for(lock, std::chrono::milliseconds(10), [this] { return done; });
            }
        });
    }
    ~RequestWatch() {
        {
            std::lock_guard lock(cancel.mutex);
            done = true;
        }
        cancel.changed.notify_all();
        watcher.join();
    }
    bool Expired() {
        std::lock_guard lock(cancel.mutex);
        return expired;
    }

    HttpCancel& cancel;
    bool done = false;     ///< The request is over; under cancel.mutex.
    bool expired = false;  ///< The deadline passed first; under cancel.mutex.
    std::thread watcher;
};

HttpOutcome PostJson(const std::string& url, const std::string& jsonBody, const HttpLimits& limits, HttpCancel& cancel) {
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
    if (cancel.cancelled()) {
        outcome.error = url + ": cancelled";
        return outcome;
    }

    httplib::Client client(origin);
    if (!client.is_valid()) {
        outcome.error = url + ": not a usable address";
        return outcome;
    }
    client.set_connection_timeout(ToDuration(limits.connectSeconds));
    client.set_read_timeout(ToDuration(limits.readSeconds));
    client.set_write_timeout(ToDuration(limits.readSeconds));

    httplib::Request request;
    request.method = "POST";
    request.path = path;
    request.body = jsonBody;
    request.set_header("Content-Type", "application/json");
    bool tooLarge = false;
    std::string body;
    request.response_handler = [&](const httplib::Response& response) {
        // A declared length past the limit is refused before its first byte.
        if (response.has_header("Content-Length") &&
            response.get_header_value<std::uint64_t>("Content-Length") > limits.maxBodyBytes)
            tooLarge = true;
        return !tooLarge;
    };
    request.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        if (length > limits.maxBodyBytes - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    };

    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    bool sent;
    bool expired;
    {
        RequestWatch watch(client, cancel, limits.totalSeconds);
        sent = client.send(request, response, error);
        expired = watch.Expired();
    }
    if (tooLarge) {
        outcome.error = url + ": the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
        return outcome;
    }
    if (!sent && cancel.cancelled()) {
        outcome.error = url + ": cancelled";
        return outcome;
    }
    if (!sent && expired) {
        outcome.error = url + ": no whole answer within " + SecondsText(limits.totalSeconds) + " s";
        return outcome;
    }
    if (!sent) {
        outcome.error = url + ": " + FailureText(error);
        return outcome;
    }
    if (response.status != 200) {
        outcome.error = url + ": the server answered " + std::to_string(response.status);
        return outcome;
    }
    outcome.ok = true;
    outcome.body = std::move(body);
    return outcome;
}

}  // namespace Engine::Net
