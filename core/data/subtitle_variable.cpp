#include "core/data/subtitle_variable.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace Quillfen::Data {

void SubtitleVariable::Describe(Engine::TypeBuilder<SubtitleVariable>& t) {
    t.Base<Engine::Asset>();
    t.Method("Subtitle", &SubtitleVariable::SetSubtitle);
}

void SubtitleVariable::SetSubtitle(const std::string& value) {
    subtitle = value;
    // By index: a handler may subscribe or unsubscribe while being notified.
    for (std::size_t i = 0; i < subscribers.size(); ++i) {
        Handler handler = subscribers[i].handler;
        handler(*this, subtitle);
    }
}

SubtitleVariable::SubscriptionId SubtitleVariable::Subscribe(Handler handler) {
    SubscriptionId id = nextId++;
    subscribers.push_back({id, std::move(handler)});
    return id;
}

void SubtitleVariable::Unsubscribe(SubscriptionId id) {
    auto it = std::find_if(subscribers.begin(), subscribers.end(), [id](const Subscription& s) { return s.id == id; });
    if (it != subscribers.end()) subscribers.erase(it);
}

}  // namespace Quillfen::Data
