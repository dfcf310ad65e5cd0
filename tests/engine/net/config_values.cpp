/*
 * Checks how a settings document becomes typed values and back. Parse either yields a ConfigValues
 * or refuses the whole document with a reason that begins with the source name passed in, here
 * "reply". Members of a kind that cannot be a setting do not fail the parse; they are dropped and
 * listed. Getters never fail: an absent key or a value of another kind gives the caller's default.
 */
#include "engine/net/config_values.h"

#include <gtest/gtest.h>

namespace {

using Engine::Net::ConfigValues;

// A failed parse is recorded as a test failure and gives empty values, so the calling test runs on
// without dereferencing an error.
ConfigValues ParseOk(const char* json) {
    Engine::Result<ConfigValues> values = ConfigValues::Parse(json, "reply");
    EXPECT_TRUE(values) << values.error();
    return values ? *values : ConfigValues{};
}

TEST(ConfigValues, ReadsEachKindWithItsDefaultForAbsentKeysAndOtherKinds) {
    const ConfigValues v = ParseOk(R"({"settings": {"Camera Offset X": 54.87, "Camera Offset Z": -17.2,
        "Whole": 3, "Huge": 1e12, "Flag": true, "Name": "Quillfen"}})");
    EXPECT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v.GetFloat("Camera Offset X", 1), 54.87f);
    EXPECT_FLOAT_EQ(v.GetFloat("Whole", 1), 3.0f);
    EXPECT_FLOAT_EQ(v.GetFloat("Absent", 22.41f), 22.41f);
    EXPECT_FLOAT_EQ(v.GetFloat("Name", 7), 7.0f);
    // Fractions are cut towards zero; numbers out of range give the default.
    EXPECT_EQ(v.GetInt("Camera Offset X"), 54);
    EXPECT_EQ(v.GetInt("Camera Offset Z"), -17);
    EXPECT_EQ(v.GetInt("Whole"), 3);
    // 1e12 is a valid number setting but does not fit a 32-bit int, so the default comes back
    // instead of a wrapped value.
    EXPECT_EQ(v.GetInt("Huge", -1), -1);
    // A boolean is not read as 0 or 1: the default 9 is returned.
    EXPECT_EQ(v.GetInt("Flag", 9), 9);
    EXPECT_EQ(v.GetInt("Absent"), 0);
    EXPECT_TRUE(v.GetBool("Flag"));
    EXPECT_TRUE(v.GetBool("Whole", true));
    EXPECT_EQ(v.GetString("Name"), "Quillfen");
    EXPECT_EQ(v.GetString("Whole", "none"), "none");
}

TEST(ConfigValues, ABrokenDocumentIsRefusedWithTheReason) {
    // The largest float is about 3.4e38, so 1e39 and -3.5e38 parse as JSON and are then refused by
    // field name. 1e400 is too large even for a double, so it fails earlier, in the JSON parser,
    // and is reported by line and column.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "reply: not valid JSON (line 1, column 2)"},
        {"[1, 2]", "reply: expected an object with a \"settings\" object, found [1,2]"},
        {R"({"values": {}})", "reply, field 'settings': expected an object, found null"},
        {R"({"settings": [1]})", "reply, field 'settings': expected an object, found [1]"},
        {R"({"settings": {"Camera Pitch": 1e39}})",
         "reply, field 'settings.Camera Pitch': 1e+39 is beyond the range of a number setting"},
        {R"({"settings": {"A": 1, "B": -3.5e38}})", "reply, field 'settings.B': -3.5e+38 is beyond the range of a number setting"},
        {R"({"settings": {"A": 1e400}})", "reply: number 1e400 is out of range (line 1, column 20)"},
    };
    for (const auto& [json, reason] : cases) {
        const Engine::Result<ConfigValues> values = ConfigValues::Parse(json, "reply");
        EXPECT_EQ(values.code(), Engine::ErrorCode::BadContent) << json;
        EXPECT_EQ(values.error(), reason) << json;
    }
}

TEST(ConfigValues, MembersOfOtherKindsAreLeftOutAndNamed) {
    const ConfigValues v = ParseOk(R"({"settings": {"A": null, "B": [1], "C": {"x": 1}, "D": 2}})");
    EXPECT_EQ(v.size(), 1u);
    // Names only, without their values; "D" is kept, which is why the size is 1.
    EXPECT_EQ(v.leftOut(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(v.LeftOutWarning(), R"(settings left out (not a number, text or true/false): "A", "B", "C")");
    EXPECT_EQ(ParseOk(R"({"settings": {"D": 2}})").LeftOutWarning(), "");
}

TEST(ConfigValues, TheDocumentReadsBackToTheSameValues) {
    // Covers a fraction, a negative whole number, a boolean and a string with a quote to be
    // escaped. The default of true for "B" shows that the stored false is what is read.
    const ConfigValues v = ParseOk(R"({"settings": {"F": 0.1, "I": -4, "B": false, "S": "t\"x"}})");
    const ConfigValues back = ParseOk(v.ToDocument().c_str());
    EXPECT_EQ(back.size(), 4u);
    EXPECT_FLOAT_EQ(back.GetFloat("F"), 0.1f);
    EXPECT_EQ(back.GetInt("I"), -4);
    EXPECT_FALSE(back.GetBool("B", true));
    EXPECT_EQ(back.GetString("S"), "t\"x");
}

}  // namespace
