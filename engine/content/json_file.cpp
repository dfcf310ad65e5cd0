#include "engine/content/json_file.h"

#include <fstream>
#include <sstream>

#include "engine/content/content_error.h"

namespace Engine {

namespace {

/// " (line L, column C)" of the byte at `at`, or nothing when positions are not shown.
std::string Position(std::string_view text, std::size_t at, JsonPosition position) {
    if (position == JsonPosition::None) return {};
    at = std::min(at, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
}

/// The byte where nesting first goes deeper than kMaxContentDepth, or npos. Brackets
/// inside texts do not count.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\') ++i;
            else if (c == '"') inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxContentDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

Json ParseContentJson(std::string_view text, const std::string& where, JsonPosition position) {
    if (const std::size_t deep = TooDeepAt(text); deep != std::string_view::npos)
        throw ContentError(where + ": nested deeper than " + std::to_string(kMaxContentDepth) + " levels" +
                           Position(text, deep, position));
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(where + ": not valid JSON" + Position(text, e.byte == 0 ? 0 : e.byte - 1, position));
    } catch (const nlohmann::json::out_of_range& e) {
        // The parser names the number ("number overflow parsing '1e400'") but not its place.
        const std::string_view message = e.what();
        const std::size_t open = message.find('\''), close = message.rfind('\'');
        const std::string number =
            open != std::string_view::npos && close > open ? std::string(message.substr(open + 1, close - open - 1)) : "a number";
        const std::size_t at = text.find(number);
        // A number may be as long as the file: the message quotes its start.
        const std::string shown = number.size() > 20 ? number.substr(0, 20) + "..." : number;
        throw ContentError(where + ": number " + shown + " is out of range" +
                           (at == std::string_view::npos ? std::string() : Position(text, at, position)));
    }
}

Json ReadJsonFile(const std::filesystem::path& file, const std::string& shownPath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownPath + ": not found");
    std::stringstream text;
    text << in.rdbuf();
    return ParseContentJson(text.str(), shownPath);
}

std::string JoinFieldPath(const std::vector<std::string>& path) {
    std::string joined;
    for (const std::string& part : path) {
        if (!joined.empty() && part[0] != '[') joined += '.';
        joined += part;
    }
    return joined;
}

}  // namespace Engine
