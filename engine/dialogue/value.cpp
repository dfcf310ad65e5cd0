/*
 * Builds script values and reads them as number, text or bool, whatever kind they hold. The kind
 * decides which field counts, and the readings fall back to a plain result instead of failing.
 * Text is held through a shared pointer, and String and Variable values rely on it not being null.
 * Comparing two values converts nothing, unlike the readings.
 */
#include "engine/dialogue/value.h"

#include <charconv>
#include <cmath>

#include "engine/core/std_compat.h"

namespace Engine::Dialogue {

std::string_view KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Number: return "Number";
        case ValueKind::String: return "String";
        case ValueKind::Bool: return "Bool";
        case ValueKind::Variable: return "Variable";
        case ValueKind::Null: return "Null";
    }
    return "Unknown";
}

Value::Value(std::string text) : Value(std::make_shared<const std::string>(std::move(text))) {}

Value::Value(std::shared_ptr<const std::string> shared) : kind(ValueKind::String), text(std::move(shared)) {
    // A null pointer turns the value into Null, so the readers may dereference the text of a
    // String without a test.
    if (!text) kind = ValueKind::Null;
}

Value Value::VariableName(std::string name) {
    Value v(std::move(name));
    // Only the kind changes: the text is the variable's name, which AsText returns, while AsNumber
    // gives 0 and AsBool false without looking the variable up.
    v.kind = ValueKind::Variable;
    return v;
}

float Value::AsNumber() const {
    switch (kind) {
        case ValueKind::Number: return number;
        case ValueKind::Bool: return boolean ? 1.0f : 0.0f;
        case ValueKind::String: {
            std::string_view s = *text;
            while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
            while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
            if (!s.empty() && s.front() == '+') s.remove_prefix(1);
            float parsed = 0;
            auto [end, error] = FloatFromChars(s.data(), s.data() + s.size(), parsed);
            // The whole text must be a number: " +2.5 " reads as 2.5, but "2.5x", an empty text or
            // a number reported as out of range reads as 0.
            if (s.empty() || error != std::errc() || end != s.data() + s.size()) return 0;
            return parsed;
        }
        case ValueKind::Variable:
        case ValueKind::Null: return 0;
    }
    return 0;
}

std::string NumberText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    auto [end, error] = FloatToChars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string Value::AsText() const {
    switch (kind) {
        case ValueKind::Number: return NumberText(number);
        case ValueKind::Bool: return boolean ? "true" : "false";
        case ValueKind::String:
        case ValueKind::Variable: return *text;
        case ValueKind::Null: return "null";
    }
    return {};
}

std::string_view Value::TextView() const {
    // The view points into the shared text and must not outlive it. An empty view may also mean
    // another kind, so check the kind to tell them apart.
    return (kind == ValueKind::String || kind == ValueKind::Variable) ? std::string_view(*text) : std::string_view();
}

bool Value::AsBool() const {
    switch (kind) {
        // NaN differs from 0, so without the second test it would read as true.
        case ValueKind::Number: return number != 0 && !std::isnan(number);
        case ValueKind::Bool: return boolean;
        // Any character makes it true, so "false" and "0" read as true.
        case ValueKind::String: return !text->empty();
        case ValueKind::Variable:
        case ValueKind::Null: return false;
    }
    return false;
}

bool Value::operator==(const Value& other) const {
    // Number 1 and String "1" are unequal, as are a String and a Variable with the same text.
    if (kind != other.kind) return false;
    switch (kind) {
        case ValueKind::Number: return number == other.number;
        case ValueKind::Bool: return boolean == other.boolean;
        case ValueKind::String:
        case ValueKind::Variable: return *text == *other.text;
        case ValueKind::Null: return true;
    }
    return false;
}

const Value& NullValue() {
    static const Value null;
    return null;
}

}  // namespace Engine::Dialogue
