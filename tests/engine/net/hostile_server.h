#pragma once
// Servers on 127.0.0.1 that misbehave as a remote settings server might: one
// that answers a byte at a time, one that sends far too much, one that accepts
// the connection and never answers. Each stops by itself within a minute.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>

namespace QuillfenTest {

class HostileServer {
public:
    HostileServer() {
        // A byte every 50 ms: each read succeeds, so only an overall deadline ends it.
        server.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
                for (int i = 0; i < 1200 && !stopping; ++i) {
                    if (!sink.write(" ", 1)) return false;
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                sink.done();
                return true;
            });
        });
        // 1.5 GB declared, sent until the reader stops.
        server.Post("/huge", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1500000000, "application/json",
                                     [this](std::size_t, std::size_t, httplib::DataSink& sink) { return Fill(sink); });
        });
        // No declared length: the same, in chunks.
        server.Post("/huge-chunked", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [this](std::size_t offset, httplib::DataSink& sink) {
                if (offset > 200000000) return sink.done(), true;
                return Fill(sink);
            });
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stopper = std::thread([this] {
            for (int i = 0; i < 600 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            server.stop();
        });
    }
    ~HostileServer() {
        stopping = true;
        stopper.join();
        thread.join();
    }

    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

private:
    bool Fill(httplib::DataSink& sink) {
        static const std::string block(64 * 1024, ' ');
        return !stopping && sink.write(block.data(), block.size());
    }

    httplib::Server server;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread, stopper;
};

/// A socket that listens on 127.0.0.1 and never accepts: connecting succeeds, nothing is ever answered.
class SilentServer {
public:
    SilentServer() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd, 4);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(fd); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/config"; }

private:
    int fd = -1;
    int port = 0;
};

}  // namespace QuillfenTest
