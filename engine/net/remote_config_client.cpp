#include "engine/net/remote_config_client.h"

#include <algorithm>

#include "engine/content/content_error.h"
#include "engine/content/content_reader.h"
#include "engine/log/log.h"
#include "engine/net/config_cache.h"

namespace Engine::Net {
namespace {

/// An attribute record the game passed as JSON text; anything but an object is
/// sent as {} (and logged), so a slip in the game never stops the fetch.
Json AttributeRecord(std::string_view json, const char* what) {
    try {
        Json record = ParseContentJson(json, what, JsonPosition::None);
        if (record.is_object()) return record;
        Engine::Log::Warning(std::string("Remote settings: ") + what + " are not a JSON object; sent as {}");
    } catch (const ContentError& e) {
        Engine::Log::Warning(std::string("Remote settings: ") + e.what() + "; sent as {}");
    }
    return Json::object();
}

}  // namespace

FetchSubscription::FetchSubscription(FetchSubscription&& other) noexcept
    : list(std::move(other.list)), listener(other.listener) {
    other.list.reset();
    other.listener = nullptr;
}

FetchSubscription& FetchSubscription::operator=(FetchSubscription&& other) noexcept {
    if (this != &other) {
        Reset();
        list = std::move(other.list);
        listener = other.listener;
        other.list.reset();
        other.listener = nullptr;
    }
    return *this;
}

void FetchSubscription::Reset() {
    if (auto l = list.lock()) {
        auto it = std::find(l->begin(), l->end(), listener);
        if (it != l->end()) l->erase(it);
    }
    list.reset();
    listener = nullptr;
}

RemoteConfigClient::RemoteConfigClient(Options opts) : options(std::move(opts)) {
    if (options.cacheFile.empty()) options.cacheFile = DefaultCacheFile();
    Result<ConfigValues> cached = ReadCache(options.cacheFile);
    if (cached) {
        current = std::move(*cached);
        haveCache = true;
        if (!current.leftOut().empty())
            Engine::Log::Warning("Remote settings cache: " + options.cacheFile.string() + ": " + current.LeftOutWarning());
    } else if (cached.code() != ErrorCode::NotFound) {
        Engine::Log::Warning("Remote settings cache: " + cached.error());
    }
}

RemoteConfigClient::~RemoteConfigClient() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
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
    Json body = Json::object();
    body["userId"] = userId;
    body["userAttributes"] = AttributeRecord(userAttributesJson, "the user attributes");
    body["appAttributes"] = AttributeRecord(appAttributesJson, "the app attributes");
    Job next{options.url, body.dump(-1, ' ', false, Json::error_handler_t::replace),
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
        lock.unlock();
        Outcome outcome = Perform(todo);
        lock.lock();
        finished = std::move(outcome);
    }
}

RemoteConfigClient::Outcome RemoteConfigClient::Perform(const Job& todo) {
    Outcome outcome;
    const Result<std::string> answer = PostJson(todo.url, todo.body, todo.limits, cancel);
    if (!answer) {
        outcome.error = answer.error();
        return outcome;
    }
    Result<ConfigValues> values = ConfigValues::Parse(*answer, todo.url);
    if (!values) {
        outcome.error = values.error();
        return outcome;
    }
    outcome.values = std::move(*values);
    if (!outcome.values->leftOut().empty()) outcome.warning = todo.url + ": " + outcome.values->LeftOutWarning();
    return outcome;
}

void RemoteConfigClient::BeforeFrame(Engine::World&) { DeliverCompleted(); }

void RemoteConfigClient::DeliverCompleted() {
    std::optional<Outcome> outcome;
    {
        std::unique_lock lock(mutex, std::try_to_lock);
        if (!lock.owns_lock() || !finished) return;  // the worker is handing it over: next frame
        outcome = std::move(finished);
        finished.reset();
    }
    inFlight = false;
    if (!outcome->warning.empty()) Engine::Log::Warning("Remote settings: " + outcome->warning);
    if (outcome->values) {
        current = std::move(*outcome->values);
        haveCache = true;
        lastError.clear();
        Complete(ConfigRequestStatus::Success, {});
    } else {
        Complete(ConfigRequestStatus::Failed, std::move(outcome->error));
    }
}

void RemoteConfigClient::Complete(ConfigRequestStatus status, std::string error) {
    ConfigResponse response;
    response.status = status;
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
        if (i >= list.size()) continue;
        list[i]->OnConfigFetched(response);
    }
    bool dropped = false;
    for (const std::string& key : response.Refused()) dropped = current.Remove(key) || dropped;
    // The cache holds what the listeners took: written after they were told, so
    // neither a fresh result they refused a value of nor an old cache keeps it.
    if (status == ConfigRequestStatus::Success || (dropped && haveCache)) {
        if (Status written = WriteCache(options.cacheFile, current); !written)
            Engine::Log::Warning("Remote settings: the cache was not written: " + written.error());
    }
}

}  // namespace Engine::Net
