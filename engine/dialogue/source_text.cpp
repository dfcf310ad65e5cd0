/*
 * Cuts script text into lines, words and commands, and checks its encoding. The texts returned are
 * views into the text given, which must outlive them. The scans for comments and closing marks
 * share one rule: between double quotes nothing else counts, and a backslash there skips the next
 * character. A quote left open therefore hides the rest of the text scanned.
 */
#include "engine/dialogue/source_text.h"

#include <algorithm>

namespace Engine::Dialogue {

bool LineReader::Next() {
    if (offset > text.size()) return false;
    const std::size_t end = text.find('\n', offset);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    current = text.substr(offset, stop - offset);
    if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
    offset = stop + 1;
    ++number;
    return true;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimRight(s);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The slashes count only at the start or after a blank, so "a//b" stays whole, while "a // b"
// becomes "a " with its blank kept.
std::string_view WithoutComment(std::string_view s) {
    bool inText = false;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (inText) {
            if (s[i] == '\\') ++i;
            else if (s[i] == '"') inText = false;
        } else if (s[i] == '"') {
            inText = true;
        } else if (s[i] == '/' && s[i + 1] == '/' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) {
            return s.substr(0, i);
        }
    }
    return s;
}

bool IsTitleChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

bool ValidTitle(std::string_view title) {
    return !title.empty() && !(title[0] >= '0' && title[0] <= '9') && std::all_of(title.begin(), title.end(), IsTitleChar);
}

std::string_view FirstWord(std::string_view inside) {
    std::size_t n = 0;
    while (n < inside.size() && IsTitleChar(inside[n])) ++n;
    return inside.substr(0, n);
}

std::size_t FindClose(std::string_view s, std::size_t open) {
    bool inText = false;
    // Starts after the two opening characters. In <<say "a>>b">> the marks inside the quotes are
    // passed over and 12 is returned; a single '>' is passed over too.
    for (std::size_t i = open + 2; i < s.size(); ++i) {
        if (inText) {
            if (s[i] == '\\') ++i;
            else if (s[i] == '"') inText = false;
        } else if (s[i] == '"') {
            inText = true;
        } else if (s[i] == '>' && i + 1 < s.size() && s[i + 1] == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

namespace {

/// Length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t SequenceLength(std::string_view t, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text is rejected before
    // its missing bytes are read.
    if (i + length > t.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

std::size_t FirstInvalidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        // The offset is that of the sequence's lead byte, even when a later byte is the wrong one.
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

}  // namespace Engine::Dialogue
