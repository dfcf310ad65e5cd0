#pragma once
// The remote settings: typed values by key, read with a default for keys that
// are absent or hold another kind of value.
//
// On the wire and in the cache file they are one JSON document:
//   { "settings": { "Camera Offset X": 54.87, "Camera Pitch": 22, "Name": "text", "Flag": true } }
// Numbers, texts and true/false are values; other members are left out.
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/result.h"

namespace Engine::Net {

class ConfigValues {
public:
    using Value = std::variant<bool, long long, double, std::string>;

    /// The values of a settings document; fails with BadContent, the message
    /// starting with `where` (a file or an address), when the text is not such a
    /// document. Members of an unsupported kind are left out (see LeftOut).
    static Result<ConfigValues> Parse(std::string_view json, const std::string& where);
    /// The values as a settings document that Parse reads back.
    std::string ToDocument() const;

    bool HasKey(std::string_view key) const { return values.find(key) != values.end(); }
    std::size_t size() const { return values.size(); }

    /// A number (whole numbers converted); `fallback` otherwise.
    float GetFloat(std::string_view key, float fallback = 0) const;
    /// A whole number, or a number cut towards zero; `fallback` otherwise or when out of range.
    int GetInt(std::string_view key, int fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void Set(std::string key, Value value) { values[std::move(key)] = std::move(value); }
    /// Takes the value of `key` out; false when there was none.
    bool Remove(std::string_view key) {
        auto it = values.find(key);
        if (it == values.end()) return false;
        values.erase(it);
        return true;
    }

    /// Records a member of the document that holds no value of a supported kind.
    void LeaveOut(std::string key) { skipped.push_back(std::move(key)); }
    /// The members Parse left out, in document order (not a number, text or true/false).
    const std::vector<std::string>& leftOut() const { return skipped; }
    /// "settings left out (not a number, text or true/false): "A", "B"", or empty.
    std::string LeftOutWarning() const;

private:
    std::map<std::string, Value, std::less<>> values;
    std::vector<std::string> skipped;
};

}  // namespace Engine::Net
