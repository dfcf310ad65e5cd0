#pragma once
// The questionnaire link of the main menu: ButtonOpen opens QuestionnaireLink
// in the platform's web browser (nothing opens in a headless run), and while
// active the menu shows TopPanel whenever OpenQuestionnaire is raised.
#include <string>

#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace Quillfen::UI {

class QuestionnaireMenu final : public Engine::Component, public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<QuestionnaireMenu>& t);

    std::string QuestionnaireLink;                   ///< The questionnaire's web address (http or https).
    Engine::Ref<Events::GameEvent> OpenQuestionnaire;  ///< Shows TopPanel when raised.
    Engine::Ref<Engine::GameObject> TopPanel;        ///< The panel about the questionnaire.
    Engine::Ref<Engine::UI::Button> ButtonOpen;      ///< Its click opens the link.

    void OnSetup() override;
    void OnActivate() override;
    void OnDeactivate() override;
    /// Activates TopPanel.
    void OnEventRaised() override;
    /// Opens QuestionnaireLink in the browser; a run without a display (or a
    /// link that is no web address) logs why nothing opened.
    void OpenQuestionnaireLink();

private:
    Events::ListenWhileActive listening;
};

}  // namespace Quillfen::UI
