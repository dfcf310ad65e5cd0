/*
 * Runs the console's language command and checks its reply, the text that a lookup then gives, and
 * the text of a label that hears the switch event. Each case starts in English, which the
 * Languages fixture loads, so a refused or empty command must leave "Save" in place.
 */
#include "localization/language_command.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/localization/language_fixture.h"

namespace {

struct Command {
    const char* name;
    std::vector<std::string> args;
    const char* reply;       ///< The start of the console's reply.
    const char* afterwards;  ///< The table's text for "hud_save" afterwards.
};

void PrintTo(const Command& c, std::ostream* os) { *os << c.name; }

class LanguageCommand : public testing::TestWithParam<Command> {};

TEST_P(LanguageCommand, SwitchesOnlyForAKnownLanguageAndSaysWhichIsInUse) {
    const Command& c = GetParam();
    QuillfenTest::Languages languages;
    QuillfenTest::LabelWorld labels;
    // Made before the command runs, so the label has to change through the event and not by being
    // created in the new language.
    Engine::UI::Text& save = labels.Label("hud_save", true, true, languages.changed);

    const std::string reply = Quillfen::Localization::RunLanguageCommand(*languages.loc, c.args);
    // A search backwards from position 0 can match just at the start, so 0 means that the reply
    // begins with the expected text.
    EXPECT_EQ(reply.rfind(c.reply, 0), 0u) << reply;
    EXPECT_EQ(Quillfen::Localization::LocalizationManager::GetTranslation("hud_save"), c.afterwards);
    EXPECT_EQ(save.text, c.afterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Console, LanguageCommand,
    testing::Values(Command{"Danish", {"da"}, "language: da", "Gem"},
                    Command{"English", {"en"}, "language: en", "Save"},
                    Command{"NoArgumentSaysTheCurrentOne", {}, "language: en\nusage", "Save"},
                    Command{"UnknownLanguage", {"de"}, "unknown language 'de'", "Save"},
                    Command{"TooManyArguments", {"da", "en"}, "usage", "Save"}),
    [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

}  // namespace
