#include "engine/dialogue/lexer.h"

#include <charconv>
#include <cmath>

#include "engine/core/std_compat.h"

namespace Engine::Dialogue {

namespace {

bool IsIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || IsDigit(c) || c == '.'; }

TokenKind WordKind(std::string_view word) {
    if (word == "and") return TokenKind::And;
    if (word == "or") return TokenKind::Or;
    if (word == "not") return TokenKind::Not;
    return TokenKind::Identifier;
}

}  // namespace

bool Tokenize(std::string_view s, int firstColumn, std::vector<Token>& tokens, std::string& error, int& errorColumn) {
    tokens.clear();
    std::size_t i = 0;
    auto fail = [&](std::size_t at, std::string message) {
        error = std::move(message);
        errorColumn = firstColumn + static_cast<int>(at);
        return false;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t') { ++i; continue; }
        Token t;
        t.column = firstColumn + static_cast<int>(i);
        const std::size_t start = i;
        if (IsDigit(c) || (c == '.' && i + 1 < s.size() && IsDigit(s[i + 1]))) {
            while (i < s.size() && (IsDigit(s[i]) || s[i] == '.')) ++i;
            double value = 0;
            auto [end, ec] = Engine::FloatFromChars(s.data() + start, s.data() + i, value);
            if (ec != std::errc() || end != s.data() + i) return fail(start, "malformed number '" + std::string(s.substr(start, i - start)) + "'");
            if (i < s.size() && IsIdentifierStart(s[i])) return fail(i, "a number must not run into a name");
            if (!std::isfinite(static_cast<float>(value))) return fail(start, "number out of range");
            t.kind = TokenKind::Number;
            t.number = static_cast<float>(value);
        } else if (c == '"') {
            ++i;
            bool closed = false;
            while (i < s.size()) {
                char d = s[i++];
                if (d == '"') { closed = true; break; }
                if (d == '\\') {
                    if (i >= s.size()) break;
                    char e = s[i++];
                    if (e == 'n') t.text += '\n';
                    else if (e == '"' || e == '\\') t.text += e;
                    else return fail(i - 2, std::string("unknown escape '\\") + e + "' in text");
                } else {
                    t.text += d;
                }
            }
            if (!closed) return fail(start, "text is not closed: expected '\"'");
            t.kind = TokenKind::String;
        } else if (c == '$') {
            ++i;
            if (i >= s.size() || !IsIdentifierStart(s[i])) return fail(start, "expected a variable name after '$'");
            while (i < s.size() && IsIdentifierChar(s[i])) ++i;
            t.kind = TokenKind::Variable;
            t.text = std::string(s.substr(start, i - start));
        } else if (IsIdentifierStart(c)) {
            while (i < s.size() && IsIdentifierChar(s[i])) ++i;
            t.text = std::string(s.substr(start, i - start));
            t.kind = WordKind(t.text);
        } else {
            auto two = [&](char next) { return i + 1 < s.size() && s[i + 1] == next; };
            switch (c) {
                case '(': t.kind = TokenKind::LeftParen; break;
                case ')': t.kind = TokenKind::RightParen; break;
                case ',': t.kind = TokenKind::Comma; break;
                case '+': t.kind = TokenKind::Plus; break;
                case '-': t.kind = TokenKind::Minus; break;
                case '*': t.kind = TokenKind::Star; break;
                case '/': t.kind = TokenKind::Slash; break;
                case '%': t.kind = TokenKind::Percent; break;
                case '=': t.kind = two('=') ? TokenKind::Equal : TokenKind::Assign; break;
                case '!': t.kind = two('=') ? TokenKind::NotEqual : TokenKind::Not; break;
                case '<': t.kind = two('=') ? TokenKind::LessEqual : TokenKind::Less; break;
                case '>': t.kind = two('=') ? TokenKind::GreaterEqual : TokenKind::Greater; break;
                case '&':
                    if (!two('&')) return fail(i, "unexpected '&' (did you mean 'and'?)");
                    t.kind = TokenKind::And;
                    break;
                case '|':
                    if (!two('|')) return fail(i, "unexpected '|' (did you mean 'or'?)");
                    t.kind = TokenKind::Or;
                    break;
                default: return fail(i, std::string("unexpected character '") + c + "'");
            }
            const bool pair = t.kind == TokenKind::Equal || t.kind == TokenKind::NotEqual || t.kind == TokenKind::LessEqual ||
                              t.kind == TokenKind::GreaterEqual || t.kind == TokenKind::And || t.kind == TokenKind::Or;
            i += pair ? 2 : 1;
        }
        tokens.push_back(std::move(t));
    }
    Token end;
    end.column = firstColumn + static_cast<int>(s.size());
    tokens.push_back(end);
    return true;
}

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
    return "a token";
}

}  // namespace Engine::Dialogue
