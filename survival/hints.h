#pragma once
// The tutorial's hint queue: one translated hint at a time in a panel. Each
// raise of Continue closes the hint at the head (raising its DisableEvent),
// drops it and opens the next (raising its ActivateEvent); after the last one
// the panel stays closed and Continue does nothing. Hints removed from the
// queue do not come back while the component lives. An open hint is written
// again in the new language on LanguageChanged.
#include <string>
#include <vector>

#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Engine::UI {
class Text;
}

class Hints final : public Engine::Component, public Quillfen::Events::IEventListener {
public:
    struct HintStruct {
        static void Describe(Engine::TypeBuilder<HintStruct>& t);

        std::string HintLocalizationID;                          ///< Translation key of the hint's text.
        Engine::Ref<Quillfen::Events::GameEvent> ActivateEvent;  ///< Raised when the hint opens; may be empty.
        Engine::Ref<Quillfen::Events::GameEvent> DisableEvent;   ///< Raised when the hint closes; may be empty.
    };

    static void Describe(Engine::TypeBuilder<Hints>& t);

    std::vector<HintStruct> HintList;                   ///< The queue; the head is the hint shown.
    Engine::Ref<Quillfen::Events::GameEvent> Continue;  ///< Moves on to the next hint.
    Engine::Ref<Engine::UI::Text> TextBox;              ///< Where the hint's text is written.
    Engine::Ref<Engine::GameObject> Panel;              ///< The hint panel, shown while a hint is open.
    Engine::Ref<Quillfen::Events::GameEvent> LanguageChanged;  ///< The language switch; may be empty.

    void OnActivate() override;
    void OnDeactivate() override;
    /// Opens the first hint: raises its ActivateEvent, shows Panel, writes its text.
    /// Also wired. An empty queue is a logged error and shows nothing.
    void OnBegin() override;
    /// Opens the head hint: shows Panel, writes its text, then raises its ActivateEvent.
    void SetText();
    /// Closes the head hint: hides Panel, raises its DisableEvent, drops it.
    void DisableText();
    /// Continue: closes the head hint and opens the next one, while any is left.
    void OnEventRaised() override;

private:
    /// Writes the head hint's text again after a language switch, while it is open.
    struct Retranslate final : Quillfen::Events::IEventListener {
        explicit Retranslate(Hints& hints) : hints(hints) {}
        void OnEventRaised() override;
        Hints& hints;
    };

    void ShowHead();
    void WriteHeadText();
    Retranslate retranslate{*this};
    Quillfen::Events::ListenWhileActive listening;
};
