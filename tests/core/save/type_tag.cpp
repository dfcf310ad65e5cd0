/*
 * Checks the text forms of type names and floats. QualifiedTag adds a module part to names in
 * known namespaces, GenericName sets argument tags in brackets behind a name, and SplitTag takes
 * name and module apart again. FloatText and ParseFloatText turn floats into text and back.
 */
#include "core/save/type_tag.h"

#include <gtest/gtest.h>

#include "core/save/float_text.h"

namespace {

using namespace Quillfen;

TEST(CoreTypeTag, NamesWithModulesAndGenericArguments) {
    const std::string program = ", Quillfen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    EXPECT_EQ(QualifiedTag("Quillfen.ItemIDPair"), "Quillfen.ItemIDPair" + program);
    EXPECT_EQ(QualifiedTag("Engine.Vector3"), "Engine.Vector3, Engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(QualifiedTag("int"), "int");
    EXPECT_EQ(QualifiedTag("QuillfenX.Thing"), "QuillfenX.Thing") << "only the namespace itself counts";
    const std::string one[] = {"int"};
    EXPECT_EQ(GenericName("Quillfen.StorableCollection", one), "Quillfen.StorableCollection[[int]]");
    // GenericName inserts the arguments as given, so the caller qualifies them first. The commas
    // this brings inside the brackets are why SplitTag has to skip bracketed text.
    const std::string two[] = {"string", QualifiedTag("Quillfen.Item")};
    EXPECT_EQ(GenericName("Quillfen.Map", two), "Quillfen.Map[[string],[Quillfen.Item" + program + "]]");
}

TEST(CoreTypeTag, SplitsAtTheFirstCommaOutsideBrackets) {
    struct Case {
        std::string tag, name, module;
    };
    // In the third case every comma lies inside brackets, so the whole tag is the name and the
    // module is empty. The last case shows that both parts are trimmed.
    const Case cases[] = {
        {"float", "float", ""},
        {"Quillfen.StringPair[[bool]], Quillfen, Version=0.0.0.0", "Quillfen.StringPair[[bool]]", "Quillfen, Version=0.0.0.0"},
        {"Quillfen.StorableCollection[[Quillfen.StringPair[[bool]], Quillfen, V=0]]",
         "Quillfen.StorableCollection[[Quillfen.StringPair[[bool]], Quillfen, V=0]]", ""},
        {"  Engine.Vector3 ,Engine ", "Engine.Vector3", "Engine"},
    };
    for (const Case& c : cases) {
        TagParts parts = SplitTag(c.tag);
        EXPECT_EQ(parts.name, c.name) << c.tag;
        EXPECT_EQ(parts.module, c.module) << c.tag;
    }
}

TEST(CoreFloatText, ShortestTextThatReadsBack) {
    EXPECT_EQ(FloatText(0.5f), "0.5");
    EXPECT_EQ(FloatText(0.1f), "0.1");
    EXPECT_EQ(FloatText(-3.0f), "-3");
    EXPECT_EQ(FloatText(1e-45f), "1e-45");
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // Bad text gives no value instead of 0, and the whole text has to parse: "0.5x" fails although
    // it starts with a number.
    const Case cases[] = {{"0.5", 0.5f}, {" -2.25\t", -2.25f}, {"+4", 4.0f}, {"1e3", 1000.0f},
                          {"", std::nullopt}, {"1,5", std::nullopt}, {"0.5x", std::nullopt}, {"abc", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParseFloatText(c.text), c.value) << c.text;
}

}  // namespace
