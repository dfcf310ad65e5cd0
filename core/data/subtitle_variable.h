#pragma once
// The current subtitle, with a notification on every write (also when the text
// does not change).
#include <functional>
#include <string>
#include "core/events/walk_safe_list.h"
#include "engine/asset/asset.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Data {

class SubtitleVariable : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<SubtitleVariable>& t);

    /// A subscriber: the asset as sender and the new text.
    using Handler = std::function<void(SubtitleVariable& sender, const std::string& newSub)>;
    /// Names one subscription for Unsubscribe.
    using SubscriptionId = unsigned;

    const std::string& Subtitle() const { return subtitle; }
    /// Stores the text, then notifies every subscriber, oldest first; a handler may
    /// subscribe or unsubscribe (itself or another) while being notified.
    void SetSubtitle(const std::string& value);

    /// OnSubtitleChanged subscribe / unsubscribe.
    SubscriptionId Subscribe(Handler handler);
    void Unsubscribe(SubscriptionId id);

private:
    struct Subscription {
        SubscriptionId id;  ///< As returned by Subscribe.
        Handler handler;    ///< Called on every write.
    };
    std::string subtitle;                   ///< The current text.
    WalkSafeList<Subscription> subscribers;  ///< In subscription order.
    SubscriptionId nextId = 1;              ///< Given to the next subscriber.
};

}  // namespace Quillfen::Data
