/*
 * Picks an editing widget for a described field from the type of its codec, and moves the field's
 * value out of and into a live object through that same codec. Reading and writing rely on the
 * widget in the shape, so a shape should come from ShapeOf: the Reference widget is what makes the
 * static_cast to RefCodec valid.
 */
#include "engine/inspector/field_model.h"

#include "engine/content/content_error.h"
#include "engine/reflect/describe.h"

namespace Engine {
namespace {

template <class V>
bool IsVectorOf(const ValueCodec& codec) {
    return dynamic_cast<const VectorCodec<V>*>(&codec) != nullptr;
}

}  // namespace

FieldShape ShapeOf(const FieldInfo& field) {
    FieldShape shape;
    shape.field = &field;
    const ValueCodec& c = *field.codec;
    // Fills the one local shape and returns a copy, so each test below can end the function in a
    // single statement.
    auto set = [&](FieldWidget w, int lanes = 0, const TypeInfo* type = nullptr) {
        shape.widget = w;
        shape.lanes = lanes;
        shape.type = type;
        return shape;
    };
    if (dynamic_cast<const BoolCodec*>(&c)) return set(FieldWidget::Toggle);
    if (dynamic_cast<const TextCodec*>(&c)) return set(FieldWidget::Text);
    if (IsVectorOf<Vector2>(c)) return set(FieldWidget::Vector, 2);
    if (IsVectorOf<Vector3>(c)) return set(FieldWidget::Vector, 3);
    if (IsVectorOf<Vector4>(c)) return set(FieldWidget::Vector, 4);
    if (IsVectorOf<Quaternion>(c)) return set(FieldWidget::Rotation, 4);
    if (IsVectorOf<Color>(c)) return set(FieldWidget::Colour, 4);
    if (const auto* e = dynamic_cast<const EnumCodec*>(&c)) return set(FieldWidget::Choice, 0, e->type);
    if (const auto* r = dynamic_cast<const RecordCodec*>(&c)) return set(FieldWidget::Record, 0, r->type);
    if (const auto* r = dynamic_cast<const RefCodec*>(&c)) return set(FieldWidget::Reference, 0, r->target);
    if (dynamic_cast<const ResponseCodec*>(&c)) return set(FieldWidget::Calls);
    // Numbers are one codec template per width; what they write tells whole from fractional.
    if (c.Expected() == "a whole number") return set(FieldWidget::Whole);
    if (c.Expected() == "a number") return set(FieldWidget::Number);
    // A codec that matched nothing above ends here, so a new kind is edited as plain JSON until it
    // gets its own test.
    return set(FieldWidget::List);
}

FieldValue ReadFieldValue(const FieldShape& shape, const void* self) {
    FieldValue value;
    // `access` takes a mutable pointer; the const_cast serves that call, and the field is just
    // read here.
    const void* at = shape.field->access(const_cast<void*>(self));
    if (shape.widget == FieldWidget::Reference) value.reference = static_cast<const RefCodec&>(*shape.field->codec).read(at);
    else shape.field->codec->Write(at, value.json);
    return value;
}

Status WriteFieldValue(const FieldShape& shape, void* self, const FieldValue& value, const std::string& where,
                       AssetDatabase* assets) {
    if (shape.widget == FieldWidget::Calls)
        return Status::Fail(ErrorCode::Refused, where + ", field '" + shape.field->name + "': wired calls are edited in content");
    void* at = shape.field->access(self);
    PlainReadContext ctx(where, assets);
    FieldScope scope(ctx, shape.field->name);
    try {
        if (shape.widget == FieldWidget::Reference) {
            const auto& codec = static_cast<const RefCodec&>(*shape.field->codec);
            Object* target = value.reference.Get();
            // An empty reference, or a codec without a target type, skips the check; an object
            // that has no type is refused when the codec names one.
            if (target && codec.target && !(target->Type() && target->Type()->IsA(*codec.target)))
                ThrowAt(ctx, "expected " + codec.Expected());
            codec.assign(at, value.reference);
            return {};
        }
        // A value that does not fit is undone from the field's previous value: nothing changes.
        Json before;
        shape.field->codec->Write(at, before);
        try {
            shape.field->codec->Read(at, value.json, ctx);
        } catch (const ContentError&) {
            // Puts the saved JSON back into the field. The rethrow then reaches the outer catch,
            // which turns the first error into BadContent, so the caller gets a Status and not a
            // ContentError.
            PlainReadContext quiet(where, assets);
            shape.field->codec->Read(at, before, quiet);
            throw;
        }
    } catch (const ContentError& error) {
        return Status::Fail(ErrorCode::BadContent, error.what());
    }
    return {};
}

}  // namespace Engine
