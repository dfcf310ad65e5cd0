#include "engine/content/json_file.h"

#include <fstream>
#include <sstream>

#include "engine/content/content_error.h"

namespace Engine {

Json ReadJsonFile(const std::filesystem::path& file, const std::string& shownPath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownPath + ": not found");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into a line and column an author can find.
        const std::string s = text.str();
        const std::size_t at = std::min(e.byte == 0 ? 0 : e.byte - 1, s.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (s[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw ContentError(shownPath + ": not valid JSON (line " + std::to_string(line) + ", column " +
                           std::to_string(column) + ")");
    }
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
