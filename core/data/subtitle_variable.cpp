/*
 * Stores the current subtitle and pushes each write to its subscribers, which are kept in a list
 * that tolerates changes during notification.
 */
#include "core/data/subtitle_variable.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Data {

void SubtitleVariable::Describe(Engine::TypeBuilder<SubtitleVariable>& t) {
    t.Base<Engine::Asset>();
    t.Method("Subtitle", &SubtitleVariable::SetSubtitle);
}

void SubtitleVariable::SetSubtitle(const std::string& value) {
    subtitle = value;
    // Handlers receive a reference to the member: if one calls SetSubtitle, the nested round
    // finishes first and the remaining outer handlers see the newer text.
    subscribers.ForEachOldestFirst([this](const Subscription& s) { s.handler(*this, subtitle); });
}

SubtitleVariable::SubscriptionId SubtitleVariable::Subscribe(Handler handler) {
    SubscriptionId id = nextId++;
    subscribers.push_back({id, std::move(handler)});
    return id;
}

void SubtitleVariable::Unsubscribe(SubscriptionId id) {
    // An id that is not in the list removes nothing.
    subscribers.RemoveFirst([id](const Subscription& s) { return s.id == id; });
}

}  // namespace Quillfen::Data
