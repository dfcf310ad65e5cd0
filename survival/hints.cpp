/*
 * Works through a list whose front entry is the open hint. OnBegin opens the first one; after that
 * each Continue reaches OnEventRaised, where DisableText removes the front entry and SetText opens
 * the one that moved up. The list itself is the only record of progress. The component listens to
 * Continue, and the nested Retranslate listens to the language switch, because OnEventRaised has
 * no argument to tell two events apart.
 */
#include "survival/hints.h"

#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "localization/localization_manager.h"

namespace {

void RaiseIfSet(const Engine::Ref<Quillfen::Events::GameEvent>& event) {
    if (Quillfen::Events::GameEvent* e = event.Get()) e->Raise();
}

}  // namespace

void Hints::OnActivate() {
    listening.Listen(Continue, *this);
    listening.Listen(LanguageChanged, retranslate);
}

void Hints::OnDeactivate() { listening.StopAll(); }

void Hints::OnBegin() {
    if (HintList.empty()) {
        Engine::Log::Error("Hints: 'HintList' is empty; no hint to start the tutorial with", this);
        return;
    }
    if (!HintList[0].ActivateEvent)
        Engine::Log::Warning("Hints: the first hint (" + HintList[0].HintLocalizationID + ") has no 'ActivateEvent'",
                             this);
    // The event goes out before the panel shows, the reverse of SetText's order, so its listeners
    // run before the text is written.
    RaiseIfSet(HintList[0].ActivateEvent);
    ShowHead();
}

void Hints::SetText() {
    if (HintList.empty()) return;
    ShowHead();
    RaiseIfSet(HintList[0].ActivateEvent);
}

void Hints::DisableText() {
    if (Engine::GameObject* panel = Panel.Get()) panel->SetActive(false);
    if (HintList.empty()) return;
    // Taken off the queue first: a listener of the close may already ask for the next hint.
    const HintStruct closed = HintList.front();
    // With A, B and C queued, the list is already B, C when A's DisableEvent goes out. The entry
    // had to be copied because erasing overwrites the front element.
    HintList.erase(HintList.begin());
    RaiseIfSet(closed.DisableEvent);
}

void Hints::OnEventRaised() {
    if (HintList.empty()) return;
    DisableText();
    SetText();
}

void Hints::ShowHead() {
    if (Engine::GameObject* panel = Panel.Get()) panel->SetActive(true);
    WriteHeadText();
}

// Reads HintList[0] without a check, so a caller must first make sure that the queue is not empty.
void Hints::WriteHeadText() {
    if (Engine::UI::Text* text = TextBox.Get())
        text->text = Quillfen::Localization::LocalizationManager::GetTranslation(HintList[0].HintLocalizationID);
}

void Hints::Retranslate::OnEventRaised() {
    const Engine::GameObject* panel = hints.Panel.Get();
    // After DisableText the head is a hint that has not opened yet; the panel's switch tells that
    // state from an open hint.
    if (!hints.HintList.empty() && panel && panel->switchedOn()) hints.WriteHeadText();
}

void Hints::HintStruct::Describe(Engine::TypeBuilder<HintStruct>& t) {
    t.Field("HintLocalizationID", &HintStruct::HintLocalizationID);
    t.Field("ActivateEvent", &HintStruct::ActivateEvent);
    t.Field("DisableEvent", &HintStruct::DisableEvent);
}

void Hints::Describe(Engine::TypeBuilder<Hints>& t) {
    t.Base<Engine::Component>();
    t.Field("HintList", &Hints::HintList);
    t.Field("Continue", &Hints::Continue);
    t.Field("TextBox", &Hints::TextBox);
    t.Field("Panel", &Hints::Panel);
    t.Field("LanguageChanged", &Hints::LanguageChanged);
    t.Method("Start", &Hints::OnBegin);
    t.Method("SetText", &Hints::SetText);
    t.Method("DisableText", &Hints::DisableText);
    t.Method("OnEventRaised", &Hints::OnEventRaised);
}
