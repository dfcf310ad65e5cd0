// The tokens of one command: each kind read whole and at its column, and each
// malformed token refused at its first character.
#include "engine/dialogue/lexer.h"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

using namespace Engine::Dialogue;

namespace {

/// "kind@column" per token, with the text or number of names, variables, texts and numbers.
std::string Shown(const std::vector<Token>& tokens) {
    std::string shown;
    for (const Token& t : tokens) {
        shown += shown.empty() ? "" : " ";
        shown += std::string(TokenName(t.kind)) + "@" + std::to_string(t.column);
        // Shows tenths as a whole number, so 2.5 becomes 25 and .5 becomes 5, with no float
        // formatting in the expected strings.
        if (t.kind == TokenKind::Number) shown += "=" + std::to_string(static_cast<int>(t.number * 10));
        if (t.kind == TokenKind::String || t.kind == TokenKind::Variable || t.kind == TokenKind::Identifier) shown += "=" + t.text;
    }
    return shown;
}

TEST(EngineDialogueLexer, ReadsEachKindOfTokenAtItsColumn) {
    // Columns count from the 3 passed to Tokenize: in "set $a.b to 2.5" the variable is four
    // characters in, at 7. An escape counts as its two source characters, so the quoted text of 14
    // characters ends at 17. The signs !, && and || give the same tokens as the words not, and,
    // or.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"set $a.b to 2.5", "a name@3=set a variable@7=$a.b a name@12=to a number@15=25 the end of the command@18"},
        {"\"say \\\"hi\\\"\\n\"", "a text@3=say \"hi\"\n the end of the command@17"},
        {"(a,b)", "'('@3 a name@4=a ','@5 a name@6=b ')'@7 the end of the command@8"},
        {"+ - * / % == != < <= > >= = ! && ||", "'+'@3 '-'@5 '*'@7 '/'@9 '%'@11 '=='@13 '!='@16 '<'@19 '<='@21 '>'@24 '>='@26 "
                                               "'='@29 'not'@31 'and'@33 'or'@36 the end of the command@38"},
        {"and or not\t.5", "'and'@3 'or'@7 'not'@10 a number@14=5 the end of the command@16"},
    };
    for (const auto& [source, expected] : cases) {
        std::vector<Token> tokens;
        EXPECT_FALSE(Tokenize(source, 3, tokens)) << source;
        EXPECT_EQ(Shown(tokens), expected) << source;
    }
}

TEST(EngineDialogueLexer, RefusesAMalformedTokenAtItsFirstCharacter) {
    // Columns start at 1 here. A number running into a name is reported at the letter: in "x
    // 3apples" the 3 is at 3 and the error at 4. An unknown escape is reported at its backslash,
    // an unclosed text at its opening quote.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"1.2.3", 1, "malformed number '1.2.3'"},
        {"x 3apples", 4, "a number must not run into a name"},
        {"1e", 2, "a number must not run into a name"},
        {"9999999999999999999999999999999999999999", 1, "number out of range"},
        {"\"open", 1, "text is not closed: expected '\"'"},
        {"\"ends in \\", 1, "text is not closed: expected '\"'"},
        {"\"a\\tb\"", 3, "unknown escape '\\t' in text"},
        {"$ x", 1, "expected a variable name after '$'"},
        {"$9", 1, "expected a variable name after '$'"},
        {"a & b", 3, "unexpected '&' (did you mean 'and'?)"},
        {"a | b", 3, "unexpected '|' (did you mean 'or'?)"},
        {"a # b", 3, "unexpected character '#'"},
        {"a \xC3\xB8 b", 3, "unexpected character '\xC3\xB8'"},
    };
    for (const auto& [source, column, message] : cases) {
        std::vector<Token> tokens;
        const auto error = Tokenize(source, 1, tokens);
        // Fatal, because the lines below dereference the error.
        ASSERT_TRUE(error) << source;
        EXPECT_EQ(error->column, column) << source;
        EXPECT_EQ(error->message, message) << source;
    }
}

}  // namespace
