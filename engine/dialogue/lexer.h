#pragma once
// Splits the inside of a command ("<<...>>") or an option's condition into
// tokens. Works on one line at a time: scripts never continue a command on the
// next line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Dialogue {

enum class TokenKind : std::uint8_t {
    Number, String, Variable, Identifier,
    LeftParen, RightParen, Comma,
    Plus, Minus, Star, Slash, Percent,
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Assign,
    And, Or, Not,
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;  ///< What was read.
    std::string text;  ///< Identifiers and variables as written (with "$"); strings unescaped.
    float number = 0;  ///< Numbers.
    int column = 0;    ///< 1-based column in the source line.
};

/// The tokens of `source`, which starts at column `firstColumn` of its line,
/// ending with an End token. On a malformed token returns false and sets
/// `error` and `errorColumn`.
bool Tokenize(std::string_view source, int firstColumn, std::vector<Token>& tokens, std::string& error,
              int& errorColumn);

/// Readable name of a token kind for messages ("')'", "a number", ...).
std::string_view TokenName(TokenKind kind);

}  // namespace Engine::Dialogue
