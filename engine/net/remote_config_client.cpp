/*
 * Fetches settings on a worker thread and hands the result back to the main thread. A fetch packs
 * what it needs into a job; the worker sleeps until there is one, sends it and leaves an outcome,
 * which the main thread picks up at the start of a frame and reports to the listeners. Job,
 * outcome and stopping flag are shared under the mutex. The values in effect, the in-flight flag
 * and the listener list are used without it, so they belong to the main thread.
 */
#include "engine/net/remote_config_client.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/net/config_cache.h"

namespace Engine::Net {
namespace {

/// An attribute record given as JSON text; anything but an object sends as an empty one.
nlohmann::json AttributeRecord(std::string_view json) {
    // With exceptions off, broken text parses to a discarded value, which is no object either.
    nlohmann::json record = nlohmann::json::parse(json, nullptr, false);
    return record.is_object() ? record : nlohmann::json::object();
}

}  // namespace

FetchSubscription::FetchSubscription(FetchSubscription&& other) noexcept
    : list(std::move(other.list)), listener(other.listener) {
    other.list.reset();
    other.listener = nullptr;
}

FetchSubscription& FetchSubscription::operator=(FetchSubscription&& other) noexcept {
    if (this != &other) {
        // Drops the old registration first; overwriting it would leave its listener in the list
        // with no handle to remove it.
        Reset();
        list = std::move(other.list);
        listener = other.listener;
        other.list.reset();
        other.listener = nullptr;
    }
    return *this;
}

void FetchSubscription::Reset() {
    // The lock fails once the client that owns the list is gone, and then there is nothing to
    // remove.
    if (auto l = list.lock()) {
        auto it = std::find(l->begin(), l->end(), listener);
        if (it != l->end()) l->erase(it);
    }
    list.reset();
    listener = nullptr;
}

RemoteConfigClient::RemoteConfigClient(Options opts) : options(std::move(opts)) {
    if (options.cacheFile.empty()) options.cacheFile = DefaultCacheFile();
    std::string problem;
    if (std::optional<ConfigValues> cached = ReadCache(options.cacheFile, problem)) {
        current = std::move(*cached);
        haveCache = true;
    }
    if (!problem.empty()) Engine::Log::Warning("Remote settings cache: " + problem);
}

RemoteConfigClient::~RemoteConfigClient() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // Without this, the join below would wait for a request in flight to run its full course.
    cancel.Cancel();
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

FetchSubscription RemoteConfigClient::Subscribe(IConfigFetchListener& listener) {
    listeners->push_back(&listener);
    FetchSubscription s;
    s.list = listeners;
    s.listener = &listener;
    return s;
}

bool RemoteConfigClient::FetchConfigs(std::string_view userAttributesJson, std::string_view appAttributesJson) {
    if (inFlight) return false;
    if (options.url.empty()) {
        Complete(ConfigRequestStatus::None, {});
        return true;
    }
    nlohmann::json body = nlohmann::json::object();
    body["userId"] = userId;
    body["userAttributes"] = AttributeRecord(userAttributesJson);
    body["appAttributes"] = AttributeRecord(appAttributesJson);
    // The job carries copies, so the worker never reads options, which the main thread may change
    // meanwhile. Bytes that are not UTF-8 are replaced, as dump would otherwise throw.
    Job next{options.url, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), options.cacheFile,
             options.limits};
    {
        std::lock_guard lock(mutex);
        job = std::move(next);
        if (!worker.joinable()) worker = std::thread([this] { RunWorker(); });
    }
    wake.notify_one();
    inFlight = true;
    return true;
}

void RemoteConfigClient::RunWorker() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || job.has_value(); });
        if (stopping) return;
        Job todo = std::move(*job);
        job.reset();
        // Unlocked during the request, so that the main thread can look for a result each frame.
        lock.unlock();
        Outcome outcome = Perform(todo);
        lock.lock();
        finished = std::move(outcome);
    }
}

RemoteConfigClient::Outcome RemoteConfigClient::Perform(const Job& todo) {
    Outcome outcome;
    HttpOutcome answer = PostJson(todo.url, todo.body, todo.limits, cancel);
    if (!answer.ok) {
        outcome.error = std::move(answer.error);
        return outcome;
    }
    std::string error;
    outcome.values = ConfigValues::Parse(answer.body, error, outcome.warning);
    if (!outcome.values) {
        outcome.error = todo.url + ": " + error;
        return outcome;
    }
    if (!outcome.warning.empty()) outcome.warning = todo.url + ": " + outcome.warning;
    // A failed cache write only adds to the warning; the fetched values still count.
    if (std::string problem = WriteCache(todo.cacheFile, *outcome.values); !problem.empty())
        outcome.warning += (outcome.warning.empty() ? "" : "; ") + ("the cache was not written: " + problem);
    return outcome;
}

void RemoteConfigClient::BeforeFrame(Engine::World&) { DeliverCompleted(); }

void RemoteConfigClient::DeliverCompleted() {
    std::optional<Outcome> outcome;
    {
        std::unique_lock lock(mutex, std::try_to_lock);
        if (!lock.owns_lock() || !finished) return;  // the worker is handing it over: next frame
        outcome = std::move(finished);
        // A moved-from optional still holds a value, so without the reset the same outcome would
        // be delivered again next frame.
        finished.reset();
    }
    // Cleared before the listeners are told, so that one of them may start the next fetch from its
    // callback.
    inFlight = false;
    if (!outcome->warning.empty()) Engine::Log::Warning("Remote settings: " + outcome->warning);
    if (outcome->values) {
        current = std::move(*outcome->values);
        haveCache = true;
        // Lets the same failure be logged again when it returns after a success.
        lastError.clear();
        Complete(ConfigRequestStatus::Success, {});
    } else {
        Complete(ConfigRequestStatus::Failed, std::move(outcome->error));
    }
}

void RemoteConfigClient::Complete(ConfigRequestStatus status, std::string error) {
    ConfigResponse response;
    response.status = status;
    // A failure after an earlier success reports Cached, even if the cache file was not written,
    // since haveCache also covers values fetched in this run.
    response.requestOrigin = status == ConfigRequestStatus::Success ? ConfigOrigin::Remote
                             : haveCache                            ? ConfigOrigin::Cached
                                                                    : ConfigOrigin::Default;
    response.config = &current;
    if (!error.empty() && error != lastError) {
        // Said once per distinct failure: a server that stays down is not reported every few seconds.
        Engine::Log::Warning("Remote settings could not be fetched: " + error +
                             (haveCache ? "; using the cached settings" : "; using the built-in defaults"));
        lastError = error;
    }
    response.error = std::move(error);
    // Walks from the newest listener down, reading the list afresh, so a listener may unsubscribe itself.
    const FetchSubscription::List& list = *listeners;
    for (std::size_t i = list.size(); i-- > 0;) {
        // A callback may remove several entries: if the first of three calls removes two, index 1
        // is past the end and skipped, and index 0 is still told.
        if (i >= list.size()) continue;
        list[i]->OnConfigFetched(response);
    }
}

}  // namespace Engine::Net
