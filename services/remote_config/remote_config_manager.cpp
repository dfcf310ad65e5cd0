/*
 * Prepares the request once and repeats it on a real-time countdown. OnSetup serialises both
 * attribute records and gives the client its user identifier and address; OnFrame sends the stored
 * texts whenever the timer has run out.
 */
#include "services/remote_config/remote_config_manager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/net/remote_config_client.h"
#include "engine/reflect/describe.h"
#include "services/telemetry/logger.h"

namespace Quillfen {
namespace {

std::string ToJson(const RemoteConfigManager::UserAttributes&) { return "{}"; }

std::string ToJson(const RemoteConfigManager::AppAttributes& a) {
    Engine::Json j = Engine::Json::object();
    j["Level"] = a.Level;
    j["AppVersion"] = a.AppVersion;
    // The -1 keeps the JSON on one line, and the replace handler substitutes invalid UTF-8, where
    // the default handler would throw.
    return j.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

}  // namespace

void RemoteConfigManager::UserAttributes::Describe(Engine::TypeBuilder<UserAttributes>&) {}

void RemoteConfigManager::AppAttributes::Describe(Engine::TypeBuilder<AppAttributes>& t) {
    t.Field("Level", &AppAttributes::Level);
    t.Field("AppVersion", &AppAttributes::AppVersion);
}

void RemoteConfigManager::Describe(Engine::TypeBuilder<RemoteConfigManager>& t) {
    t.Base<Engine::Component>();
    t.Field("UpdateFrequency", &RemoteConfigManager::UpdateFrequency);
    t.Field("timer", &RemoteConfigManager::timer);
    t.Field("ConfigUrl", &RemoteConfigManager::ConfigUrl);
}

void RemoteConfigManager::OnSetup() {
    userJson = ToJson(UserAttributes{});
    appJson = ToJson(AppAttributes{});
    auto* client = world().GetSystem<Engine::Net::RemoteConfigClient>();
    if (!client) {
        Engine::Log::Error("RemoteConfigManager: no remote configuration client is registered with the world; "
                           "the settings are not fetched",
                           this);
        return;
    }
    client->SetCustomUserID(Telemetry::Logger::SessionID());
    // An address already set on the client wins; ConfigUrl only fills the gap.
    if (client->url().empty()) client->SetUrl(ConfigUrl);
}

void RemoteConfigManager::OnFrame() {
    // The timer is reset before the client is looked up, so a missing client is also tried just
    // once per period. With a period of 2 and frames of 0.5 seconds, a fetch in frame 1 is
    // followed by one in frame 5.
    if (timer <= 0) {
        timer = UpdateFrequency;
        if (auto* client = world().GetSystem<Engine::Net::RemoteConfigClient>())
            client->FetchConfigs(userJson, appJson);
    }
    timer -= world().time().realFrameSeconds();
}

}  // namespace Quillfen
