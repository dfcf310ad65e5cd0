/*
 * Reads the stored record in OnSetup and writes it when Finished is raised, which is heard only
 * between OnActivate and OnDeactivate. Writing the record switches nothing off by itself; the next
 * OnSetup acts on it.
 */
#include "survival/tutorial_record.h"

#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/storage/settings_store.h"

bool TutorialRecord::HasFinished() {
    Engine::Result<std::string> kept = Engine::SettingsStore::Shared().GetString(kFinishedSetting, "");
    // The result is tested before it is dereferenced, and the comparison is exact: "true" would
    // count as unfinished.
    return kept && *kept == "True";
}

void TutorialRecord::OnSetup() {
    if (!HasFinished()) return;
    for (const Engine::Ref<Engine::Component>& part : SkipWhenFinished)
        if (Engine::Component* c = part.Get()) c->SetEnabled(false);
    if (Quillfen::Player::InTutorialBool* flag = TutorialBool.Get()) flag->InTutorial = false;
}

void TutorialRecord::OnActivate() { listening.Listen(Finished, *this); }

void TutorialRecord::OnDeactivate() { listening.StopAll(); }

void TutorialRecord::OnEventRaised() {
    if (Engine::Status kept = Engine::SettingsStore::Shared().SetString(kFinishedSetting, "True"); !kept)
        Engine::Log::Error("The finished tutorial could not be recorded: " + kept.error(), this);
}

void TutorialRecord::Describe(Engine::TypeBuilder<TutorialRecord>& t) {
    t.Base<Engine::Component>();
    t.Field("Finished", &TutorialRecord::Finished);
    t.Field("SkipWhenFinished", &TutorialRecord::SkipWhenFinished);
    t.Field("TutorialBool", &TutorialRecord::TutorialBool);
    t.Method("OnEventRaised", &TutorialRecord::OnEventRaised);
}
