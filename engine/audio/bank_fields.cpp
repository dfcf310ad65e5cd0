/*
 * Reads single fields of a bank entry and throws a located error at the first value that does not
 * fit. Callers pass the place being read as `at`; a helper opens a FieldScope on it while it
 * checks inside a field, so the message names that field and the place is restored afterwards.
 * Required fields throw when absent, while optional ones give a fallback or an empty result.
 */
#include "engine/audio/bank_fields.h"

#include <sstream>
#include <string>

namespace Engine::Audio::BankFields {
namespace {
std::string Shown(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Never returns. Callers count on that: ReadSwitchCases uses its iterator right after refusing an
// unknown group.
void Refuse(const char* field, const std::string& message, ContentPlace& at) {
    FieldScope scope(at, field);
    ThrowAt(at, message);
}

void Only(const Json& entry, std::initializer_list<std::string_view> keys, ContentPlace& at) {
    if (!entry.is_object()) ThrowExpected(at, "an object", entry);
    RefuseUnknownKeys(entry, keys, at);
}

std::string Text(const Json& entry, const char* field, ContentPlace& at) {
    const Json& value = RequiredKey(entry, field, JsonKind::Text, "a non-empty text", at);
    if (value.get_ref<const std::string&>().empty()) {
        FieldScope scope(at, field);
        ThrowExpected(at, "a non-empty text", value);
    }
    return value.get<std::string>();
}

std::string Text(const Json& entry, const char* field, const std::string& fallback, ContentPlace& at) {
    // The fallback covers only an absent key; an empty text or a value of another kind still
    // throws.
    return entry.contains(field) ? Text(entry, field, at) : fallback;
}

float Number(const Json& entry, const char* field, float fallback, float min, float max, ContentPlace& at) {
    const Json* value = OptionalKey(entry, field, JsonKind::Number, "a number", at);
    if (!value) return fallback;
    const double v = value->get<double>();
    // Both ends are allowed, and a NaN would fail the negated test too. A fadeMs of 70000 is
    // refused as outside 0..60000.
    if (!(v >= min && v <= max))
        Refuse(field, "is " + ShownJson(*value) + ", outside " + Shown(min) + ".." + Shown(max), at);
    return static_cast<float>(v);
}

bool Flag(const Json& entry, const char* field, bool fallback, ContentPlace& at) {
    const Json* value = OptionalKey(entry, field, JsonKind::Bool, "true or false", at);
    return value ? value->get<bool>() : fallback;
}

std::vector<std::string> Names(const Json& entry, const char* field, ContentPlace& at) {
    const Json& list = RequiredKey(entry, field, JsonKind::List, "a non-empty list of names", at);
    FieldScope scope(at, field);
    if (list.empty()) ThrowExpected(at, "a non-empty list of names", list);
    std::vector<std::string> out;
    for (const Json& n : list) {
        if (!n.is_string() || n.get_ref<const std::string&>().empty()) ThrowExpected(at, "a name", n);
        out.push_back(n.get<std::string>());
    }
    return out;
}

Curve Points(const Json& entry, const char* field, ContentPlace& at) {
    Curve c;
    const Json* list = OptionalKey(entry, field, JsonKind::List, "a list of [x, y] points", at);
    if (!list) return c;
    FieldScope scope(at, field);
    // Leaving the field out gives an empty curve, but a list that is written out must have a
    // point.
    if (list->empty()) ThrowExpected(at, "a list of [x, y] points", *list);
    for (const Json& p : *list) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) ThrowExpected(at, "an [x, y] point", p);
        const float x = p[0].get<float>();
        // x may repeat but not fall: 0, 1, 1, 2 passes, while 0, 2, 1 is refused at the 1.
        if (!c.x.empty() && x < c.x.back()) ThrowAt(at, "points out of order at x = " + ShownJson(p[0]));
        c.x.push_back(x);
        c.y.push_back(p[1].get<float>());
    }
    return c;
}

FadeCurve CurveNamed(const Json& entry, const char* field, ContentPlace& at) {
    const std::string name = Text(entry, field, at);
    // The spelling must match exactly, so "linear" is refused. Nothing is returned after the loop
    // because Refuse throws.
    for (const auto& [spelling, curve] : kFadeCurveNames)
        if (name == spelling) return curve;
    Refuse(field, "unknown fade curve " + Quoted(name), at);
}

}  // namespace Engine::Audio::BankFields
