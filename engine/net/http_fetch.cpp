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
        // Taken before the thread starts, so the time needed to start it counts against the limit.
        const auto deadline = std::chrono::steady_clock::now() + ToDuration(seconds);
        watcher = std::thread([this, &client, deadline] {
            std::unique_lock lock(this->cancel.mutex);
            // A false result means the time ran out with the request neither finished nor
            // cancelled. A cancel made earlier satisfies the condition at once.
            if (!this->cancel.changed.wait_until(lock, deadline, [this] { return done || this->cancel.stop; }))
                expired = true;
            // Stopped again until the request ends: a stop that comes before the request has
            // its socket has nothing to shut yet.
            while (!done) {
                // Released while stopping the client, so that the destructor can set the done flag
                // and other threads can query the cancel state meanwhile.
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
        // The thread uses the client and this object's members, so it must have ended before
        // either is destroyed.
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

namespace {

/// An address split for httplib: "http://host:port" and the path ("/" when none).
struct Address {
    std::string origin;
    std::string path;
};

Result<Address> SplitAddress(const std::string& url) {
    std::size_t hostStart = 0;
    for (std::string_view scheme : {"http://", "https://"})
        if (url.compare(0, scheme.size(), scheme) == 0) hostStart = scheme.size();
    if (hostStart == 0) return Status::Fail(ErrorCode::BadContent, url + ": the address must begin with http:// or https://");
    const std::size_t pathStart = url.find('/', hostStart);
    Address address{url.substr(0, pathStart), pathStart == std::string::npos ? "/" : url.substr(pathStart)};
    if (address.origin.size() == hostStart) return Status::Fail(ErrorCode::BadContent, url + ": the address names no host");
    return address;
}

/// What one send brought back, before it is judged.
struct Exchange {
    bool sent = false;      ///< httplib finished the exchange.
    bool expired = false;   ///< The overall deadline passed first.
    bool tooLarge = false;  ///< The body (declared or received) passed the limit.
    httplib::Error error = httplib::Error::Success;
    httplib::Response response;
    std::string body;
};

/// Sends the POST, reading at most the body limit, under the overall deadline and the cancel.
void Send(httplib::Client& client, const Address& address, const std::string& jsonBody, const HttpLimits& limits,
          HttpCancel& cancel, Exchange& out) {
    httplib::Request request;
    request.method = "POST";
    request.path = address.path;
    request.body = jsonBody;
    request.set_header("Content-Type", "application/json");
    request.response_handler = [&](const httplib::Response& response) {
        // A declared length past the limit is refused before its first byte.
        if (response.has_header("Content-Length") &&
            response.get_header_value<std::uint64_t>("Content-Length") > limits.maxBodyBytes)
            out.tooLarge = true;
        return !out.tooLarge;
    };
    request.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        if (length > limits.maxBodyBytes - out.body.size()) {
            out.tooLarge = true;
            return false;
        }
        out.body.append(data, length);
        return true;
    };
    RequestWatch watch(client, cancel, limits.totalSeconds);
    out.sent = client.send(request, out.response, out.error);
    out.expired = watch.Expired();
}

/// The body of a whole 200 answer, or why there is none.
Result<std::string> Judge(const std::string& url, Exchange& done, const HttpLimits& limits, const HttpCancel& cancel) {
    if (done.tooLarge)
        return Status::Fail(ErrorCode::TooLarge, url + ": the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes");
    if (!done.sent && cancel.cancelled()) return Status::Fail(ErrorCode::Cancelled, url + ": cancelled");
    if (!done.sent && done.expired)
        return Status::Fail(ErrorCode::TimedOut, url + ": no whole answer within " + SecondsText(limits.totalSeconds) + " s");
    if (!done.sent) return Status::Fail(ErrorCode::Io, url + ": " + FailureText(done.error));
    if (done.response.status != 200)
        return Status::Fail(ErrorCode::Refused, url + ": the server answered " + std::to_string(done.response.status));
    return std::move(done.body);
}

}  // namespace

Result<std::string> PostJson(const std::string& url, const std::string& jsonBody, const HttpLimits& limits,
                             HttpCancel& cancel) {
    const Result<Address> address = SplitAddress(url);
    if (!address) return address.state();
    if (cancel.cancelled()) return Status::Fail(ErrorCode::Cancelled, url + ": cancelled");
    httplib::Client client(address->origin);
    if (!client.is_valid()) return Status::Fail(ErrorCode::BadContent, url + ": not a usable address");
    client.set_connection_timeout(ToDuration(limits.connectSeconds));
    client.set_read_timeout(ToDuration(limits.readSeconds));
    client.set_write_timeout(ToDuration(limits.readSeconds));
    Exchange exchange;
    Send(client, *address, jsonBody, limits, cancel, exchange);
    return Judge(url, exchange, limits, cancel);
}

}  // namespace Engine::Net
