#pragma once
// A translated label: puts the current language's text for LocalizationID into
// its text widget when activated and, while active, again on every raise of
// languageChanged. Without languageChanged it translates only on activation.
#include <string>

#include "core/events/event_listener.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine::UI {
class Text;
}

namespace Quillfen::Localization {

class TranslateTextMeshPro final : public Engine::Component, public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<TranslateTextMeshPro>& t);

    Engine::Ref<Engine::UI::Text> textMesh;          ///< The widget written to.
    Engine::Ref<Events::GameEvent> languageChanged;  ///< The language switch; may be empty.
    std::string LocalizationID;                      ///< The key of the text.

    void OnActivate() override;
    void OnDeactivate() override;
    /// textMesh := the translation of LocalizationID.
    void OnEventRaised() override;

private:
    Events::ListenWhileActive listening;
};

}  // namespace Quillfen::Localization
