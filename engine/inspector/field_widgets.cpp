/*
 * Turns one field's JSON value into an ImGui control and a user's change back into a new value.
 * DrawField switches on the shape's widget and either draws the control itself or hands it to a
 * helper. An empty result means nothing changed this frame, so the caller has nothing to store.
 * The input value is not modified; an edit comes back as a separate FieldValue. References,
 * records, lists and calls are display only and come back empty.
 */
#include "engine/inspector/field_widgets.h"

#include <imgui.h>

#include <array>
#include <cstring>

#include "engine/asset/asset.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace Engine {
namespace {

constexpr const char* kLanes[] = {"x", "y", "z", "w"};
constexpr const char* kColour[] = {"r", "g", "b", "a"};

// `names` supplies the JSON keys and also picks the control: the pointer test against kColour
// selects the colour editor. `lanes` must be at most 4, the size of `v` and of both name tables. A
// missing key reads as 0.
std::optional<FieldValue> Lanes(const char* label, const FieldValue& value, int lanes, const char* const* names) {
    std::array<float, 4> v{};
    for (int i = 0; i < lanes; ++i) v[static_cast<std::size_t>(i)] = value.json.value(names[i], 0.0f);
    bool changed = names == kColour ? ImGui::ColorEdit4(label, v.data(), ImGuiColorEditFlags_Float)
                                    : ImGui::DragScalarN(label, ImGuiDataType_Float, v.data(), lanes, 0.05f);
    if (!changed) return std::nullopt;
    // Starting from a copy keeps any JSON keys other than the edited lanes.
    FieldValue out = value;
    for (int i = 0; i < lanes; ++i) out.json[names[i]] = v[static_cast<std::size_t>(i)];
    return out;
}

std::optional<FieldValue> Rotation(const char* label, const FieldValue& value) {
    const Quaternion q(value.json.value("w", 1.0f), value.json.value("x", 0.0f), value.json.value("y", 0.0f),
                       value.json.value("z", 0.0f));
    // The angles are derived again from the quaternion each frame, so after an edit they may read
    // differently for the same rotation. Missing keys fall back to w = 1 and the rest 0, which is
    // no rotation.
    Vector3 euler = ToEuler(q);
    if (!ImGui::DragFloat3(label, &euler.x, 0.5f)) return std::nullopt;
    const Quaternion turned = FromEuler(euler);
    return FieldValue{{{"x", turned.x}, {"y", turned.y}, {"z", turned.z}, {"w", turned.w}}, {}};
}

std::optional<FieldValue> Choice(const char* label, const FieldShape& shape, const FieldValue& value) {
    const std::string current = value.json.is_string() ? value.json.get<std::string>() : std::string();
    std::optional<FieldValue> picked;
    if (ImGui::BeginCombo(label, current.c_str())) {
        // The choice is stored as the enumerator's name, not its number.
        for (const auto& [name, number] : shape.type->enumValues)
            if (ImGui::Selectable(name.c_str(), name == current)) picked = FieldValue{name, {}};
        ImGui::EndCombo();
    }
    return picked;
}

std::optional<FieldValue> Text(const char* label, const FieldValue& value) {
    std::array<char, 512> buffer{};
    const std::string text = value.json.is_string() ? value.json.get<std::string>() : std::string();
    // At most 511 bytes are copied into the zeroed buffer, so the last byte stays a terminator.
    std::strncpy(buffer.data(), text.c_str(), buffer.size() - 1);
    // Typing alone returns nothing; the text becomes an edit only when Enter is pressed.
    if (!ImGui::InputText(label, buffer.data(), buffer.size(), ImGuiInputTextFlags_EnterReturnsTrue)) return std::nullopt;
    return FieldValue{std::string(buffer.data()), {}};
}

void Reference(const char* label, const FieldValue& value) {
    const Object* target = value.reference.Get();
    const auto* asset = dynamic_cast<const Asset*>(target);
    // An asset's path wins over its name; an asset without a path falls back to Name().
    const std::string shown = !target ? "none" : asset && !asset->path().empty() ? asset->path() : target->Name();
    ImGui::LabelText(label, "%s", shown.c_str());
}

}  // namespace

std::optional<FieldValue> DrawField(const FieldShape& shape, const FieldValue& value) {
    const char* label = shape.field->name.c_str();
    switch (shape.widget) {
        case FieldWidget::Toggle: {
            bool on = value.json.is_boolean() && value.json.get<bool>();
            if (ImGui::Checkbox(label, &on)) return FieldValue{on, {}};
            return std::nullopt;
        }
        case FieldWidget::Whole: {
            int n = value.json.is_number() ? value.json.get<int>() : 0;
            if (ImGui::InputInt(label, &n)) return FieldValue{n, {}};
            return std::nullopt;
        }
        case FieldWidget::Number: {
            float f = value.json.is_number() ? value.json.get<float>() : 0.0f;
            if (ImGui::DragFloat(label, &f, 0.01f)) return FieldValue{f, {}};
            return std::nullopt;
        }
        case FieldWidget::Text: return Text(label, value);
        case FieldWidget::Vector: return Lanes(label, value, shape.lanes, kLanes);
        case FieldWidget::Colour: return Lanes(label, value, 4, kColour);
        case FieldWidget::Rotation: return Rotation(label, value);
        case FieldWidget::Choice: return Choice(label, shape, value);
        case FieldWidget::Reference: Reference(label, value); return std::nullopt;
        case FieldWidget::Record:
        case FieldWidget::List:
        case FieldWidget::Calls: ImGui::TextWrapped("%s: %s", label, value.json.dump().substr(0, 200).c_str()); return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace Engine
