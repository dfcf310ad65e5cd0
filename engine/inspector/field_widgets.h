#pragma once
// Draws one described field with the widget its shape names and hands back the
// value the user set, if any. ImGui is used only inside field_widgets.cpp.
#include <optional>
#include <string>

#include "engine/inspector/field_model.h"

namespace Engine {

/// Draws `shape`'s field showing `value`; returns the new value on the frame it was changed.
std::optional<FieldValue> DrawField(const FieldShape& shape, const FieldValue& value);

}  // namespace Engine
