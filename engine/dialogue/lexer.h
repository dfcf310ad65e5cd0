#pragma once
// Splits the inside of a command ("<<...>>") or an option's condition into
// tokens. Works on one line at a time: scripts never continue a command on the
// next line.
#include <cstdint>
#include <optional>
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

/// A malformed token: where it starts and what is wrong with it.
struct LexError {
    int column = 0;       ///< 1-based column in the source line.
    std::string message;  ///< In the writer's terms ("text is not closed: expected '\"'").
};

/// Fills `tokens` with the tokens of `source`, which starts at column
/// `firstColumn` of its line, ending with an End token; the first malformed
/// token instead, leaving `tokens` incomplete.
std::optional<LexError> Tokenize(std::string_view source, int firstColumn, std::vector<Token>& tokens);

/// Readable name of a token kind for messages ("')'", "a number", ...).
std::string_view TokenName(TokenKind kind);

}  // namespace Engine::Dialogue
