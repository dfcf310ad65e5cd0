/*
 * Sets a shared flag at start through the same setBool that responses can call. Without an
 * assigned flag the write is skipped, and nothing here clears the flag by itself.
 */
#include "survival/set_in_tutorial_bool.h"

#include "engine/reflect/describe.h"

void SetInTutorialBool::OnBegin() { setBool(true); }

void SetInTutorialBool::setBool(bool b) {
    if (Quillfen::Player::InTutorialBool* flag = TutorialBool.Get()) flag->InTutorial = b;
}

void SetInTutorialBool::Describe(Engine::TypeBuilder<SetInTutorialBool>& t) {
    t.Base<Engine::Component>();
    t.Field("TutorialBool", &SetInTutorialBool::TutorialBool);
    t.Method("setBool", &SetInTutorialBool::setBool);
}
