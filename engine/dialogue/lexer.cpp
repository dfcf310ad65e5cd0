/*
 * Turns the source of one command or expression into a list of tokens with columns. Tokenize
 * drives a Lexer over the text: AtEnd skips blanks, Position gives the offset, and Read picks a
 * step by the first character. The steps share the offset `i`, which moves only forward. A step
 * that meets a malformed token throws, and Tokenize turns that into a returned LexError, so lexing
 * stops at the first error.
 */
#include "engine/dialogue/lexer.h"

#include <charconv>
#include <cmath>

#include "engine/core/std_compat.h"

namespace Engine::Dialogue {

namespace {

bool IsIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || IsDigit(c) || c == '.'; }

/// Thrown by a step on a malformed token; caught once, at the edge of Tokenize.
struct Malformed {
    // Zero-based offset into the source; Tokenize adds firstColumn to make it a column.
    std::size_t at;
    std::string message;
};

/// Reads one line's tokens one kind at a time; each step starts on the token's
/// first character and leaves `i` after its last.
class Lexer {
public:
    // Keeps only a view, so the text must outlive the lexer.
    explicit Lexer(std::string_view s) : s(s) {}

    // Also moves past blanks, so it has to come before Position and Read. Read indexes s[i]
    // unchecked and relies on a false answer from here.
    bool AtEnd() { SkipBlanks(); return i >= s.size(); }
    std::size_t Position() const { return i; }

    Token Read() {
        const char c = s[i];
        // A dot begins a number only when a digit follows: ".5" is a number, a lone "." ends in
        // Symbol as an unexpected character. A sign is not part of a number, so "-3" gives Minus
        // and then 3.
        if (IsDigit(c) || (c == '.' && i + 1 < s.size() && IsDigit(s[i + 1]))) return Number();
        if (c == '"') return Text();
        if (c == '$') return Variable();
        if (IsIdentifierStart(c)) return Word();
        return Symbol();
    }

private:
    void SkipBlanks() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    }

    Token Number() {
        const std::size_t start = i;
        while (i < s.size() && (IsDigit(s[i]) || s[i] == '.')) ++i;
        double value = 0;
        auto [end, ec] = Engine::FloatFromChars(s.data() + start, s.data() + i, value);
        // Digits and dots were collected greedily, and the conversion must use them all. "1.2.3"
        // is therefore refused as one malformed number instead of being split in two.
        if (ec != std::errc() || end != s.data() + i)
            throw Malformed{start, "malformed number '" + std::string(s.substr(start, i - start)) + "'"};
        // Refuses "3abc" at the "a". It also rules out exponents, since the "e" in "1e5" counts as
        // the start of a name.
        if (i < s.size() && IsIdentifierStart(s[i])) throw Malformed{i, "a number must not run into a name"};
        // Checked after narrowing, because the token stores a float: a 1 with 39 zeros fits a
        // double but not a float.
        if (!std::isfinite(static_cast<float>(value))) throw Malformed{start, "number out of range"};
        Token t;
        t.kind = TokenKind::Number;
        t.number = static_cast<float>(value);
        return t;
    }

    // The token holds the decoded text, without its quotes and with escapes resolved.
    Token Text() {
        const std::size_t start = i++;
        Token t;
        t.kind = TokenKind::String;
        while (i < s.size()) {
            const char d = s[i++];
            if (d == '"') return t;
            if (d != '\\') {
                t.text += d;
                continue;
            }
            // A backslash as the last character has nothing to escape, so the text is reported as
            // not closed.
            if (i >= s.size()) break;
            // `i` is now past both the backslash and this character, so i - 2 in the error below
            // points at the backslash.
            const char e = s[i++];
            if (e == 'n') t.text += '\n';
            else if (e == '"' || e == '\\') t.text += e;
            else throw Malformed{i - 2, std::string("unknown escape '\\") + e + "' in text"};
        }
        // Reported at the opening quote, as the scan itself has run to the end of the source.
        throw Malformed{start, "text is not closed: expected '\"'"};
    }

    // The "$" stays in the token's text. Dots belong to the name, so "$door.open" is one variable,
    // while "$1" is refused because a digit cannot start a name.
    Token Variable() {
        const std::size_t start = i++;
        if (i >= s.size() || !IsIdentifierStart(s[i])) throw Malformed{start, "expected a variable name after '$'"};
        while (i < s.size() && IsIdentifierChar(s[i])) ++i;
        Token t;
        t.kind = TokenKind::Variable;
        t.text = std::string(s.substr(start, i - start));
        return t;
    }

    Token Word() {
        const std::size_t start = i;
        while (i < s.size() && IsIdentifierChar(s[i])) ++i;
        Token t;
        t.text = std::string(s.substr(start, i - start));
        // The whole word is compared, with case: "android" and "And" both stay identifiers.
        t.kind = t.text == "and" ? TokenKind::And : t.text == "or" ? TokenKind::Or : t.text == "not" ? TokenKind::Not
                                                                                                   : TokenKind::Identifier;
        return t;
    }

    /// An operator or punctuation of one or two characters.
    Token Symbol() {
        const char c = s[i];
        const bool pairedEquals = i + 1 < s.size() && s[i + 1] == '=';
        Token t;
        t.kind = SymbolKind(c, pairedEquals);
        // And and Or can be counted as pairs here because SymbolKind returns them only for "&&"
        // and "||"; the words go through Word. Not is left out, since "!" is a single character
        // and "!=" has its own kind.
        const bool pair = t.kind == TokenKind::Equal || t.kind == TokenKind::NotEqual || t.kind == TokenKind::LessEqual ||
                          t.kind == TokenKind::GreaterEqual || t.kind == TokenKind::And || t.kind == TokenKind::Or;
        i += pair ? 2 : 1;
        return t;
    }

    TokenKind SymbolKind(char c, bool pairedEquals) const {
        switch (c) {
            case '(': return TokenKind::LeftParen;
            case ')': return TokenKind::RightParen;
            case ',': return TokenKind::Comma;
            case '+': return TokenKind::Plus;
            case '-': return TokenKind::Minus;
            case '*': return TokenKind::Star;
            case '/': return TokenKind::Slash;
            case '%': return TokenKind::Percent;
            case '=': return pairedEquals ? TokenKind::Equal : TokenKind::Assign;
            case '!': return pairedEquals ? TokenKind::NotEqual : TokenKind::Not;
            case '<': return pairedEquals ? TokenKind::LessEqual : TokenKind::Less;
            case '>': return pairedEquals ? TokenKind::GreaterEqual : TokenKind::Greater;
            // A single "&" or "|" has no meaning of its own, so the second character is checked
            // here and the error suggests the word form.
            case '&':
                if (i + 1 < s.size() && s[i + 1] == '&') return TokenKind::And;
                throw Malformed{i, "unexpected '&' (did you mean 'and'?)"};
            case '|':
                if (i + 1 < s.size() && s[i + 1] == '|') return TokenKind::Or;
                throw Malformed{i, "unexpected '|' (did you mean 'or'?)"};
            default: throw Malformed{i, "unexpected character '" + std::string(Character()) + "'"};
        }
    }

    /// The whole UTF-8 character at `i` (scripts are checked to be valid UTF-8 before they are read).
    std::string_view Character() const {
        // The lead byte tells the length: 0xC3 is below 0xE0, so two bytes are taken. This keeps a
        // message from holding half a character. It needs `i` to stand on a lead byte, which holds
        // because the steps consume other multi-byte characters only inside quoted text, up to its
        // closing quote.
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        return s.substr(i, length);
    }

    std::string_view s;
    std::size_t i = 0;
};

}  // namespace

// On success the list closes with an extra token after the last one read, even for an empty
// source. On an error it holds just the tokens read before it, without that closing token.
std::optional<LexError> Tokenize(std::string_view source, int firstColumn, std::vector<Token>& tokens) {
    tokens.clear();
    Lexer lexer(source);
    try {
        while (!lexer.AtEnd()) {
            // Taken after AtEnd has skipped the blanks and before Read moves on. With firstColumn
            // 5 and the source "a + 1", the plus at offset 2 gets column 7.
            const int column = firstColumn + static_cast<int>(lexer.Position());
            tokens.push_back(lexer.Read());
            tokens.back().column = column;
        }
    } catch (Malformed& m) {
        return LexError{firstColumn + static_cast<int>(m.at), std::move(m.message)};
    }
    Token end;
    // One past the last character, column 10 in the same example, so a message about something
    // lacking at the end has a place to point to.
    end.column = firstColumn + static_cast<int>(source.size());
    tokens.push_back(std::move(end));
    return std::nullopt;
}

// The wording is meant to stand inside a message. And, Or and Not are shown as words even where
// the script used "&&", "||" or "!".
std::string_view TokenName(TokenKind kind) {
    switch (kind) {
        case TokenKind::Number: return "a number";
        case TokenKind::String: return "a text";
        case TokenKind::Variable: return "a variable";
        case TokenKind::Identifier: return "a name";
        case TokenKind::LeftParen: return "'('";
        case TokenKind::RightParen: return "')'";
        case TokenKind::Comma: return "','";
        case TokenKind::Plus: return "'+'";
        case TokenKind::Minus: return "'-'";
        case TokenKind::Star: return "'*'";
        case TokenKind::Slash: return "'/'";
        case TokenKind::Percent: return "'%'";
        case TokenKind::Equal: return "'=='";
        case TokenKind::NotEqual: return "'!='";
        case TokenKind::Less: return "'<'";
        case TokenKind::LessEqual: return "'<='";
        case TokenKind::Greater: return "'>'";
        case TokenKind::GreaterEqual: return "'>='";
        case TokenKind::Assign: return "'='";
        case TokenKind::And: return "'and'";
        case TokenKind::Or: return "'or'";
        case TokenKind::Not: return "'not'";
        case TokenKind::End: return "the end of the command";
    }
    // Reached only by a value outside the listed kinds.
    return "a token";
}

}  // namespace Engine::Dialogue
