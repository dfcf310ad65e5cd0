#pragma once
// How the inspector sees one described field of a live object: the widget its
// type takes, and its value in a form the widget edits and writes back without
// loss. Values are JSON as the field's codec reads and writes it (numbers,
// vectors as {"x": ..}, colours as {"r": ..}, enums by name, records, lists,
// assets by path), except single references, which are carried as the
// referenced object itself so scene objects and components survive the trip.
#include <string>

#include "engine/content/json_file.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"
#include "engine/reflect/type_info.h"

namespace Engine {

/// The widget a field is edited with.
enum class FieldWidget {
    Toggle,     ///< bool
    Whole,      ///< whole numbers of any width
    Number,     ///< float, double
    Text,       ///< std::string
    Vector,     ///< Vector2/3/4: `lanes` numbers
    Rotation,   ///< Quaternion, edited as Euler degrees
    Colour,     ///< Color, 0..1 linear with alpha
    Choice,     ///< an enum: one of `type`'s names
    Reference,  ///< Ref<T>: an asset, scene object or component of `type` (null for any)
    Record,     ///< a described record: its own fields below
    List,       ///< std::vector / std::array, edited as its JSON
    Calls,      ///< wired responses, shown as their JSON, not edited
};

/// One field of a described type as the inspector shows it.
struct FieldShape {
    const FieldInfo* field = nullptr;  ///< The described field.
    FieldWidget widget = FieldWidget::Text;
    int lanes = 0;                     ///< Vector: 2, 3 or 4 numbers; 0 otherwise.
    const TypeInfo* type = nullptr;    ///< Choice: the enum; Record: the record; Reference: the target (may be null).
};

/// The shape of `field`.
FieldShape ShapeOf(const FieldInfo& field);

/// A field's value as the inspector holds it.
struct FieldValue {
    Json json;              ///< Every widget but Reference: the codec's own form.
    Ref<Object> reference;  ///< Reference: the object referred to (empty for none).
    bool operator==(const FieldValue& other) const { return json == other.json && reference == other.reference; }
};

/// Reads `shape`'s field of `self` (the pointer TypeInfo::objectToSelf gives).
FieldValue ReadFieldValue(const FieldShape& shape, const void* self);

/// Writes `value` into `shape`'s field of `self`. Fails with BadContent (naming `where` and the
/// field) when the value does not fit the field, changing nothing; Refused for Calls.
Status WriteFieldValue(const FieldShape& shape, void* self, const FieldValue& value, const std::string& where,
                       AssetDatabase* assets);

}  // namespace Engine
