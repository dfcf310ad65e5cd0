/*
 * Answers HTTP requests on one path with the current content of a file, using cpp-httplib. Start
 * binds the port and then launches two threads: one runs the listening loop, the other waits for a
 * stop request or the end of the lifetime and then stops that loop. Stop only raises the flag and
 * joins, so both ways of ending take the same path. The mutex guards the flag and the request
 * record.
 */
#include "tools/configserver/config_server.h"

#include <chrono>
#include <fstream>
#include <iterator>

#include <httplib.h>

namespace Quillfen::Tools {

ConfigServer::ConfigServer(Options opts) : options(std::move(opts)), server(std::make_unique<httplib::Server>()) {
    auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        {
            // Handlers run on the library's threads. The lock is dropped before the file is read,
            // and a request counts even if it ends in a 503.
            std::lock_guard lock(mutex);
            lastBody = request.body;
            ++requests;
        }
        std::ifstream in(options.settingsFile, std::ios::binary);
        if (!in) {
            response.status = 503;
            response.set_content(options.settingsFile.string() + ": cannot be read\n", "text/plain");
            return;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        response.set_content(text, "application/json");
    };
    server->Get(options.path, answer);
    server->Post(options.path, answer);
}

ConfigServer::~ConfigServer() { Stop(); }

bool ConfigServer::Start(std::string& error) {
    // Binding on the caller's thread lets Start report failure and makes url() valid once it
    // returns. bind_to_port only says yes or no, so -1 stands for failure.
    boundPort = options.port == 0 ? server->bind_to_any_port("127.0.0.1")
                                  : (server->bind_to_port("127.0.0.1", options.port) ? options.port : -1);
    if (boundPort < 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(options.port);
        return false;
    }
    serving = std::thread([this] {
        server->listen_after_bind();
        // Frees the watchdog from its polling if listening has already returned, when is_running
        // would stay false.
        servingEnded = true;
    });
    watchdog = std::thread([this] {
        std::unique_lock lock(mutex);
        auto done = [this] { return stopRequested; };
        if (options.lifetimeSeconds > 0)
            stopped.wait_for(lock, std::chrono::duration<double>(options.lifetimeSeconds), done);
        else
            stopped.wait(lock, done);
        stopRequested = true;
        lock.unlock();
        // A stop that comes before the listening loop has begun would be lost.
        while (!server->is_running() && !servingEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server->stop();
    });
    return true;
}

void ConfigServer::Stop() {
    {
        std::lock_guard lock(mutex);
        stopRequested = true;
    }
    stopped.notify_all();
    // joinable is false before Start and after an earlier join, so repeated calls pass straight
    // through.
    if (watchdog.joinable()) watchdog.join();
    if (serving.joinable()) serving.join();
}

void ConfigServer::Wait() {
    if (watchdog.joinable()) watchdog.join();
    if (serving.joinable()) serving.join();
}

std::string ConfigServer::url() const { return "http://127.0.0.1:" + std::to_string(boundPort) + options.path; }

std::string ConfigServer::LastRequestBody() const {
    std::lock_guard lock(mutex);
    return lastBody;
}

int ConfigServer::RequestCount() const {
    std::lock_guard lock(mutex);
    return requests;
}

}  // namespace Quillfen::Tools
