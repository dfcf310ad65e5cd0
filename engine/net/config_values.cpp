/*
 * Turns a JSON settings document into typed values and back, and reads them with a fallback.
 * Parsing throws at the first problem it finds, and the public entry point turns that into a
 * failed result, so a caller gets a complete set of values or none. The getters share one pattern:
 * a missing key or an unsuitable kind of value gives the fallback, and only numbers are converted.
 */
#include "engine/net/config_values.h"

#include <cmath>
#include <limits>

#include "engine/content/content_error.h"
#include "engine/content/content_reader.h"

namespace Engine::Net {
namespace {

int GetIntOf(double d, int fallback) {
    const double cut = std::trunc(d);
    // The range test is negated so that NaN, which fails both comparisons, also gives the
    // fallback. Cutting first lets 2147483647.9 pass as 2147483647. The test must precede the
    // cast, which is undefined outside the range of int.
    if (!(cut >= std::numeric_limits<int>::min() && cut <= std::numeric_limits<int>::max())) return fallback;
    return static_cast<int>(cut);
}

/// The values of a parsed settings document; throws ContentError at what is wrong.
/// Members beyond "settings" are passed over: a newer server may send more.
ConfigValues Read(const Json& doc, const std::string& where) {
    NamedPlace place(where);
    if (!doc.is_object()) ThrowExpected(place, "an object with a \"settings\" object", doc);
    const Json& settings = RequiredKey(doc, "settings", JsonKind::Object, "an object", place);
    FieldScope inSettings(place, "settings");
    ConfigValues result;
    for (const auto& [key, value] : settings.items()) {
        FieldScope field(place, key);
        // Read as floats, such numbers are infinite: refused whole, so that they are never applied or cached.
        if (value.is_number_float() && !(std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()))
            ThrowAt(place, value.dump() + " is beyond the range of a number setting");
        // Naming the type picks the variant's kind: 22 is kept as long long, 54.87 as double.
        // Integers are tested before is_number, which is true for them as well. Null, arrays and
        // objects are only noted by key.
        if (value.is_boolean()) result.Set(key, value.get<bool>());
        else if (value.is_number_integer()) result.Set(key, value.get<long long>());
        else if (value.is_number()) result.Set(key, value.get<double>());
        else if (value.is_string()) result.Set(key, value.get<std::string>());
        else result.LeaveOut(key);
    }
    return result;
}

}  // namespace

Result<ConfigValues> ConfigValues::Parse(std::string_view json, const std::string& where) {
    try {
        return Read(ParseContentJson(json, where), where);
    } catch (const ContentError& e) {
        return Status::Fail(ErrorCode::BadContent, e.what());
    }
}

std::string ConfigValues::LeftOutWarning() const {
    std::string warning;
    for (const std::string& key : skipped)
        warning += (warning.empty() ? "settings left out (not a number, text or true/false): \"" : ", \"") + key + "\"";
    return warning;
}

std::string ConfigValues::ToDocument() const {
    // Starts as an object because a default json is null, and with no values the document would
    // then be one that Read refuses.
    nlohmann::json settings = nlohmann::json::object();
    for (const auto& [key, value] : values)
        std::visit([&, k = &key](const auto& v) { settings[*k] = v; }, value);
    return nlohmann::json{{"settings", settings}}.dump(2);
}

float ConfigValues::GetFloat(std::string_view key, float fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* d = std::get_if<double>(&it->second)) return static_cast<float>(*d);
    if (auto* i = std::get_if<long long>(&it->second)) return static_cast<float>(*i);
    return fallback;
}

int ConfigValues::GetInt(std::string_view key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* d = std::get_if<double>(&it->second)) return GetIntOf(*d, fallback);
    // 3000000000 becomes a double beyond the range of int, so it gives the fallback instead of
    // wrapping.
    if (auto* i = std::get_if<long long>(&it->second)) return GetIntOf(static_cast<double>(*i), fallback);
    return fallback;
}

bool ConfigValues::GetBool(std::string_view key, bool fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // The number 1 does not count as true; it gives the fallback.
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
