/*
 * Checks how translated labels follow the language, from the switch on Localization through the
 * shared table and the change event to the text widget. A label takes its text when its object is
 * activated, and again on a switch if it was given the event. The checks read the texts straight
 * after the call, with no frame in between, so a refresh that waited for the next Step would fail
 * them. Each test builds the languages before the labels, since the labels need the event and the
 * loaded table.
 */
#include "localization/translate_text_mesh_pro.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"
#include "tests/localization/language_fixture.h"

namespace {

TEST(TranslateTextMeshPro, SwitchingToDanishRefreshesEveryActiveLabelAtOnceAndAnInactiveOneOnActivation) {
    QuillfenTest::Languages languages;
    QuillfenTest::LabelWorld labels;
    Engine::UI::Text& save = labels.Label("hud_save", true, true, languages.changed);
    Engine::UI::Text& child = labels.Label("hud_child", true, true, languages.changed);
    // This label is created on an object that stays inactive, so it has neither translated nor
    // subscribed when the switch comes.
    Engine::UI::Text& hidden = labels.Label("stats_moral", false, true, languages.changed);
    labels.world.Step(0.02f);
    EXPECT_EQ(save.text, "Save");
    EXPECT_EQ(child.text, "Child");

    // Between two frames: nothing else runs before the texts are read.
    languages.loc->SetCurrentLanguage(languages.danish);
    EXPECT_EQ(languages.loc->CurrentLanguage.Get(), languages.danish.get());
    EXPECT_EQ(save.text, "Gem");
    EXPECT_EQ(child.text, "Barn");
    EXPECT_EQ(hidden.text, "");
    EXPECT_EQ(languages.changed->Listeners.size(), 2u);  // the inactive label does not listen

    // Activation has to do two things: translate with the table now current, and subscribe. The
    // switch back to English below proves the second, since it reaches this label as well.
    hidden.entity()->SetActive(true);
    EXPECT_EQ(hidden.text, "Humør");

    languages.loc->SetCurrentLanguage(languages.english);
    EXPECT_EQ(save.text, "Save");
    EXPECT_EQ(hidden.text, "Morale");
}

// Without the event the label keeps "Save" after the switch to Danish; only turning its object off
// and on makes it look up the key again and show "Gem".
TEST(TranslateTextMeshPro, ALabelWithoutTheSwitchEventTranslatesOnlyWhenActivated) {
    QuillfenTest::Languages languages;
    QuillfenTest::LabelWorld labels;
    Engine::UI::Text& fixed = labels.Label("hud_save", true, false, languages.changed);
    EXPECT_EQ(fixed.text, "Save");

    languages.loc->SetCurrentLanguage(languages.danish);
    EXPECT_EQ(fixed.text, "Save");
    fixed.entity()->SetActive(false);
    fixed.entity()->SetActive(true);
    EXPECT_EQ(fixed.text, "Gem");
}

TEST(TranslateTextMeshPro, AnUnknownKeyShowsTheErrorText) {
    QuillfenTest::Languages languages;
    QuillfenTest::LabelWorld labels;
    // The sink must exist before the label is made, because the lookup that logs the error runs
    // while Label activates the object.
    Engine::CapturingLogSink log;
    Engine::UI::Text& broken = labels.Label("hud_sav", true, true, languages.changed);
    EXPECT_EQ(broken.text, Quillfen::Localization::LocalizationManager::kMissingText);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Missing Localization hud_sav"));
}

TEST(Localization, ALanguageButtonsWiredCallSwitchesWithTheTableAsItsArgument) {
    QuillfenTest::Languages languages;
    QuillfenTest::LabelWorld labels;
    Engine::UI::Text& save = labels.Label("hud_save", true, true, languages.changed);
    const Engine::MethodInfo* method =
        QuillfenTest::GameTypes().Find<Quillfen::Localization::Localization>()->FindMethod("SetCurrentLanguage");
    ASSERT_NE(method, nullptr);
    // The call goes through reflection with the table passed as a plain Object reference, so the
    // bound method has to turn it back into a Language before switching.
    method->invoke(*languages.loc, Engine::Argument{Engine::Ref<Engine::Object>(languages.danish.get())});
    EXPECT_EQ(save.text, "Gem");
}

TEST(Localization, SetCurrentLanguageWithoutALanguageKeepsTheCurrentOneAndRaisesNothing) {
    QuillfenTest::Languages languages;
    QuillfenTest::LabelWorld labels;
    Engine::UI::Text& save = labels.Label("hud_save", true, true, languages.changed);
    Engine::CapturingLogSink log;

    // An empty reference is refused with an error in the log; the current language and the label
    // texts stay as they were.
    languages.loc->SetCurrentLanguage({});
    EXPECT_EQ(languages.loc->CurrentLanguage.Get(), languages.english.get());
    EXPECT_EQ(save.text, "Save");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "SetCurrentLanguage without a language"));
}

}  // namespace
