/*
 * Converts between a settings document and a map of typed values, and reads that map with
 * fallbacks. Parse picks the variant type from the JSON kind, and the getters later look for that
 * type: numbers convert between whole and fractional, but nothing converts to or from text or
 * true/false. A missing key and a value of the wrong kind both give the fallback.
 */
#include "engine/net/config_values.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace Engine::Net {
namespace {

int GetIntOf(double d, int fallback) {
    const double cut = std::trunc(d);
    // The negated test also catches NaN, for which both comparisons are false. Casting a double
    // outside the range of int is undefined, so the check has to come first: -3.7 gives -3, and
    // 1e10 gives the fallback.
    if (!(cut >= std::numeric_limits<int>::min() && cut <= std::numeric_limits<int>::max())) return fallback;
    return static_cast<int>(cut);
}

}  // namespace

std::optional<ConfigValues> ConfigValues::Parse(std::string_view json, std::string& error, std::string& warning) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        error = "the settings are not valid JSON";
        return std::nullopt;
    }
    const auto settings = doc.is_object() ? doc.find("settings") : doc.end();
    // The end test must come first, because the end iterator cannot be dereferenced.
    if (settings == doc.end() || !settings->is_object()) {
        error = "expected an object with a \"settings\" object";
        return std::nullopt;
    }
    ConfigValues result;
    for (const auto& [key, value] : settings->items()) {
        // Read as floats, such numbers are infinite: refused whole, so that they are never applied or cached.
        if (value.is_number_float() && !(std::fabs(value.get<double>()) <= std::numeric_limits<float>::max())) {
            error = "the setting \"" + key + "\" is " + value.dump() + ", beyond the range of a number setting";
            return std::nullopt;
        }
        // The integer test precedes the general number test, which is true for integers too: 22 is
        // stored as long long and 54.87 as double.
        if (value.is_boolean()) result.values[key] = value.get<bool>();
        else if (value.is_number_integer()) result.values[key] = value.get<long long>();
        else if (value.is_number()) result.values[key] = value.get<double>();
        else if (value.is_string()) result.values[key] = value.get<std::string>();
        else warning += (warning.empty() ? "settings left out (not a number, text or true/false): \"" : ", \"") + key + "\"";
    }
    return result;
}

std::string ConfigValues::ToDocument() const {
    nlohmann::json settings = nlohmann::json::object();
    // The key is captured through a pointer because a lambda cannot capture a structured binding
    // before C++20.
    for (const auto& [key, value] : values)
        std::visit([&, k = &key](const auto& v) { settings[*k] = v; }, value);
    return nlohmann::json{{"settings", settings}}.dump(2);
}

float ConfigValues::GetFloat(std::string_view key, float fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* d = std::get_if<double>(&it->second)) return static_cast<float>(*d);
    // Whole numbers beyond 2^24 may be rounded here: 16777217 reads as 16777216.
    if (auto* i = std::get_if<long long>(&it->second)) return static_cast<float>(*i);
    return fallback;
}

int ConfigValues::GetInt(std::string_view key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* d = std::get_if<double>(&it->second)) return GetIntOf(*d, fallback);
    // Going through double loses nothing that matters, since every int fits exactly; 5000000000 is
    // out of range and gives the fallback.
    if (auto* i = std::get_if<long long>(&it->second)) return GetIntOf(static_cast<double>(*i), fallback);
    return fallback;
}

bool ConfigValues::GetBool(std::string_view key, bool fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // Numbers do not count as flags, so a stored 1 gives the fallback.
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    return fallback;
}

std::string ConfigValues::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values.find(key);
    if (it != values.end())
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(fallback);
}

}  // namespace Engine::Net
