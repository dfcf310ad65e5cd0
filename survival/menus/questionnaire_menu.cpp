/*
 * Ties an event to a panel and a button to a web link. The event is heard only between activation
 * and deactivation, while the button's call is added in OnSetup and leads back here through
 * reflection.
 */
#include "survival/menus/questionnaire_menu.h"

#include "engine/log/log.h"
#include "engine/platform/open_url.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/type_info.h"

namespace Quillfen::UI {

void QuestionnaireMenu::Describe(Engine::TypeBuilder<QuestionnaireMenu>& t) {
    t.Base<Engine::Component>();
    t.Field("QuestionnaireLink", &QuestionnaireMenu::QuestionnaireLink);
    t.Field("OpenQuestionnaire", &QuestionnaireMenu::OpenQuestionnaire);
    t.Field("TopPanel", &QuestionnaireMenu::TopPanel);
    t.Field("ButtonOpen", &QuestionnaireMenu::ButtonOpen);
    t.Method("OnEventRaised", &QuestionnaireMenu::OnEventRaised);
    t.Method("OpenQuestionnaireLink", &QuestionnaireMenu::OpenQuestionnaireLink);
}

void QuestionnaireMenu::OnSetup() {
    Engine::UI::Button* button = ButtonOpen.Get();
    if (!button || !Type()) return;
    // The method is found by the name registered in Describe, so the two strings must stay the
    // same. Appending keeps the calls the button already has.
    button->onClick.calls.push_back({Engine::Ref<Engine::Object>(this), Type()->FindMethod("OpenQuestionnaireLink"), {}});
}

void QuestionnaireMenu::OnActivate() { listening.Listen(OpenQuestionnaire, *this); }

void QuestionnaireMenu::OnDeactivate() { listening.StopAll(); }

void QuestionnaireMenu::OnEventRaised() {
    if (Engine::GameObject* panel = TopPanel.Get()) panel->SetActive(true);
}

void QuestionnaireMenu::OpenQuestionnaireLink() {
    const Engine::Status opened = Engine::Platform::OpenUrl(QuestionnaireLink);
    if (opened.ok()) return;
    // Having no way to open a browser is an expected condition and only worth a note; other
    // failures are logged as errors.
    if (opened.code() == Engine::ErrorCode::Unsupported) Engine::Log::Info("QuestionnaireMenu: " + opened.error(), this);
    else Engine::Log::Error("QuestionnaireMenu: " + opened.error(), this);
}

}  // namespace Quillfen::UI
