// The language is a setting: once choices are kept, a switch is written to the
// settings store and the next start chooses that table again.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/storage/settings_store.h"
#include "localization/localization.h"
#include "tests/localization/language_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace {

using Quillfen::Localization::Localization;

/// The two tables named as their asset files are.
QuillfenTest::Languages Named() {
    QuillfenTest::Languages languages;
    languages.english->SetName("EnglishUS");
    languages.danish->SetName("Danish");
    return languages;
}

TEST(LanguageChoice, AKeptSwitchIsTheLanguageOfTheNextStart) {
    QuillfenTest::TempDataDir data;
    {
        QuillfenTest::Languages first = Named();
        first.loc->KeepChoice();  // nothing kept yet: the authored language stays
        EXPECT_EQ(first.loc->CurrentLanguage.Get(), first.english.get());
        first.loc->SetCurrentLanguage(first.danish);
    }
    EXPECT_EQ(Engine::SettingsStore::Shared().GetString(Localization::kChoiceSetting, "").value(), "Danish");
    QuillfenTest::Languages next = Named();
    next.loc->KeepChoice();
    EXPECT_EQ(next.loc->CurrentLanguage.Get(), next.danish.get());
}

TEST(LanguageChoice, WithoutKeepingASwitchWritesNothing) {
    QuillfenTest::TempDataDir data;
    QuillfenTest::Languages languages = Named();
    languages.loc->SetCurrentLanguage(languages.danish);
    EXPECT_EQ(Engine::SettingsStore::Shared().GetString(Localization::kChoiceSetting, "none").value(), "none");
}

TEST(LanguageChoice, AKeptNameOfNoTableIsAWarningAndTheAuthoredLanguageStays) {
    QuillfenTest::TempDataDir data;
    ASSERT_TRUE(Engine::SettingsStore::Shared().SetString(Localization::kChoiceSetting, "Klingon"));
    Engine::CapturingLogSink log;
    QuillfenTest::Languages languages = Named();
    languages.loc->KeepChoice();
    EXPECT_EQ(languages.loc->CurrentLanguage.Get(), languages.english.get());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "The kept language 'Klingon' is none of the tables"));
}

}  // namespace
