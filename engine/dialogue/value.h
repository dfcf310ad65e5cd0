#pragma once
// A script value: a number, a text, a bool or null. Values are small and cheap
// to copy: a text is shared, so copying one never allocates; only building a
// new text (joining two with '+', converting a number) does.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::Dialogue {

/// The kinds a value can have; the numbers are part of the storage contract.
enum class ValueKind : std::int32_t { Number = 0, String = 1, Bool = 2, Variable = 3, Null = 4 };

/// The name of a kind as scripts and messages write it ("Number", "String", ...).
std::string_view KindName(ValueKind kind);

class Value {
public:
    Value() = default;  ///< The null value.
    explicit Value(float number) : kind(ValueKind::Number), number(number) {}
    explicit Value(bool boolean) : kind(ValueKind::Bool), boolean(boolean) {}
    explicit Value(std::string text);
    explicit Value(std::shared_ptr<const std::string> text);
    explicit Value(const char* text) : Value(std::string(text)) {}
    /// A value of kind Variable, naming a variable (reported, never stored by scripts).
    static Value VariableName(std::string name);

    ValueKind Kind() const { return kind; }
    bool IsNull() const { return kind == ValueKind::Null; }

    /// Number reading: numbers as they are, true 1 and false 0, a text that is
    /// one decimal number its number, any other text and null 0.
    float AsNumber() const;
    /// Text reading: a text as it is, numbers in their shortest form ("3", "2.5"),
    /// "true" / "false", "null". Only numbers and bools allocate.
    std::string AsText() const;
    /// The text itself for strings and variable names, empty for the other kinds (no allocation).
    std::string_view TextView() const;
    /// Bool reading: numbers other than 0 (and not NaN), non-empty texts, true.
    bool AsBool() const;

    /// Same kind and same content (numbers compared exactly).
    bool operator==(const Value& other) const;

private:
    ValueKind kind = ValueKind::Null;
    float number = 0;
    bool boolean = false;
    std::shared_ptr<const std::string> text;  ///< Strings and variable names.
};

/// The shared null value.
const Value& NullValue();

/// The shortest decimal text that reads back as `number` ("3", "0.1", "-2.5").
std::string NumberText(float number);

}  // namespace Engine::Dialogue
