#pragma once
// A small development server for the remote settings: answers every GET or
// POST on one path with the settings file as it is on disk at that moment (so
// it can be edited while the game runs). It listens on 127.0.0.1 only and
// stops when asked, when destroyed, or by itself after an optional lifetime.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib { class Server; }

namespace Quillfen::Tools {

class ConfigServer {
public:
    struct Options {
        std::filesystem::path settingsFile;  ///< The settings document served.
        int port = 0;                        ///< 0 picks a free port.
        std::string path = "/config";        ///< The one path answered.
        double lifetimeSeconds = 0;          ///< Stops by itself after this long; 0 for never.
    };

    explicit ConfigServer(Options options);
    ~ConfigServer();  ///< Stops.
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    /// Binds and starts serving on a thread of its own; false (with `error`) when the port cannot be had.
    bool Start(std::string& error);
    /// Stops serving and waits for its threads. Safe to call more than once.
    void Stop();
    /// Blocks until the server has stopped (by Stop or its lifetime).
    void Wait();

    int port() const { return boundPort; }
    /// "http://127.0.0.1:<port><path>".
    std::string url() const;
    /// The body of the last request, empty before the first.
    std::string LastRequestBody() const;
    /// Requests answered so far.
    int RequestCount() const;

private:
    Options options;
    std::unique_ptr<httplib::Server> server;
    std::thread serving, watchdog;
    int boundPort = -1;
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopRequested = false;
    std::atomic<bool> servingEnded = false;
    std::string lastBody;
    int requests = 0;
};

}  // namespace Quillfen::Tools
