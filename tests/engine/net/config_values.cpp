#include "engine/net/config_values.h"

#include <gtest/gtest.h>

namespace {

using Engine::Net::ConfigValues;

ConfigValues ParseOk(const char* json) {
    std::string error, warning;
    std::optional<ConfigValues> values = ConfigValues::Parse(json, error, warning);
    EXPECT_TRUE(values) << error;
    // A failed parse is recorded above without ending the test, so empty values are returned here
    // instead of dereferencing an empty optional.
    return values.value_or(ConfigValues{});
}

TEST(ConfigValues, ReadsEachKindWithItsDefaultForAbsentKeysAndOtherKinds) {
    const ConfigValues v = ParseOk(R"({"settings": {"Camera Offset X": 54.87, "Camera Offset Z": -17.2,
        "Whole": 3, "Huge": 1e12, "Flag": true, "Name": "Quillfen"}})");
    // "Huge" counts as well: it is kept as a number and only turned down when asked for as an int.
    EXPECT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v.GetFloat("Camera Offset X", 1), 54.87f);
    EXPECT_FLOAT_EQ(v.GetFloat("Whole", 1), 3.0f);
    EXPECT_FLOAT_EQ(v.GetFloat("Absent", 22.41f), 22.41f);
    EXPECT_FLOAT_EQ(v.GetFloat("Name", 7), 7.0f);
    // Fractions are cut towards zero; numbers out of range give the default.
    EXPECT_EQ(v.GetInt("Camera Offset X"), 54);
    // Rounding down would give -18 here; cutting towards zero gives -17.
    EXPECT_EQ(v.GetInt("Camera Offset Z"), -17);
    EXPECT_EQ(v.GetInt("Whole"), 3);
    EXPECT_EQ(v.GetInt("Huge", -1), -1);
    // true is not read as the number 1, so the default 9 comes back.
    EXPECT_EQ(v.GetInt("Flag", 9), 9);
    EXPECT_EQ(v.GetInt("Absent"), 0);
    EXPECT_TRUE(v.GetBool("Flag"));
    EXPECT_TRUE(v.GetBool("Whole", true));
    EXPECT_EQ(v.GetString("Name"), "Quillfen");
    EXPECT_EQ(v.GetString("Whole", "none"), "none");
}

TEST(ConfigValues, ABrokenDocumentIsRefusedWithTheReason) {
    // 1e39 is valid JSON and fits a double but not a float, whose largest value is about 3.4e38,
    // so the setting is named. 1e400 does not even fit a double, and the document fails as JSON
    // before its settings are looked at.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "the settings are not valid JSON"},
        {"[1, 2]", "expected an object with a \"settings\" object"},
        {R"({"values": {}})", "expected an object with a \"settings\" object"},
        {R"({"settings": [1]})", "expected an object with a \"settings\" object"},
        {R"({"settings": {"Camera Pitch": 1e39}})", "the setting \"Camera Pitch\" is 1e+39, beyond the range of a number setting"},
        {R"({"settings": {"A": 1, "B": -3.5e38}})", "the setting \"B\" is -3.5e+38, beyond the range of a number setting"},
        {R"({"settings": {"A": 1e400}})", "the settings are not valid JSON"},
    };
    for (const auto& [json, reason] : cases) {
        std::string error, warning;
        EXPECT_FALSE(ConfigValues::Parse(json, error, warning)) << json;
        EXPECT_EQ(error, reason) << json;
    }
}

TEST(ConfigValues, MembersOfOtherKindsAreLeftOutAndNamed) {
    std::string error, warning;
    std::optional<ConfigValues> v =
        ConfigValues::Parse(R"({"settings": {"A": null, "B": [1], "C": {"x": 1}, "D": 2}})", error, warning);
    ASSERT_TRUE(v);
    // Dropped members do not fail the parse; only D is left.
    EXPECT_EQ(v->size(), 1u);
    EXPECT_EQ(warning, R"(settings left out (not a number, text or true/false): "A", "B", "C")");
}

TEST(ConfigValues, TheDocumentReadsBackToTheSameValues) {
    // The quote inside "S" has to be escaped again when the document is written.
    const ConfigValues v = ParseOk(R"({"settings": {"F": 0.1, "I": -4, "B": false, "S": "t\"x"}})");
    const ConfigValues back = ParseOk(v.ToDocument().c_str());
    EXPECT_EQ(back.size(), 4u);
    EXPECT_FLOAT_EQ(back.GetFloat("F"), 0.1f);
    EXPECT_EQ(back.GetInt("I"), -4);
    // The default is the opposite of the stored value, so a lost "B" would show.
    EXPECT_FALSE(back.GetBool("B", true));
    EXPECT_EQ(back.GetString("S"), "t\"x");
}

}  // namespace
