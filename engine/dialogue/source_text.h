#pragma once
// Reading script text: lines, blanks, comments, commands and titles, shared by
// the parts of the compiler. Internal to the compiler.
#include <cstddef>
#include <string_view>

namespace Engine::Dialogue {

/// Splits a script into lines ("\n" or "\r\n"), counting them from 1.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text(text) {}
    /// Moves to the next line; false after the last.
    bool Next();
    std::string_view Current() const { return current; }  ///< Without its line break.
    int Number() const { return number; }                  ///< 1-based.

private:
    std::string_view text;
    std::string_view current;
    std::size_t offset = 0;
    int number = 0;
};

std::string_view TrimRight(std::string_view s);
std::string_view Trim(std::string_view s);
/// The line without its comment: "//" at the start or after a blank, outside a quoted text.
std::string_view WithoutComment(std::string_view s);
bool IsTitleChar(char c);
/// A title starts with a letter or '_' and holds letters, digits, '_' and '.'.
bool ValidTitle(std::string_view title);
/// The first word of a command's inside ("set", "if", "wait", ...).
std::string_view FirstWord(std::string_view inside);
/// Position of the ">>" closing a command that opens at `open`, outside texts; npos when none.
std::size_t FindClose(std::string_view s, std::size_t open);
/// Offset of the first byte of `text` that does not belong to well-formed UTF-8
/// (no overlong forms, surrogates or values past U+10FFFF); npos when it is all valid.
std::size_t FirstInvalidUtf8(std::string_view text);

}  // namespace Engine::Dialogue
