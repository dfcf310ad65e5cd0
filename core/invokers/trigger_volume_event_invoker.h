#pragma once
// Raises OnEnter / OnExit when a collider enters / leaves this object's trigger
// volume, if RequireTag is blank or the collider's object carries that tag.
#include <string>

#include "core/events/game_event.h"
#include "engine/core/component.h"

namespace Engine {
template <class T> class TypeBuilder;
class GameObject;
}

namespace Quillfen::Events {

class TriggerVolumeEventInvoker : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<TriggerVolumeEventInvoker>& t);

    Engine::Ref<GameEvent> OnEnter;  ///< Raised on a passing entry; may be empty.
    Engine::Ref<GameEvent> OnExit;   ///< Raised on a passing exit; may be empty.
    std::string RequireTag;          ///< Tag the other object must carry; blank for any.

    void OnOverlapBegin(Engine::Collider& other) override;
    void OnOverlapEnd(Engine::Collider& other) override;

    /// Whether an object passes the tag test.
    bool Accepts(const Engine::GameObject* other) const;
};

}  // namespace Quillfen::Events
