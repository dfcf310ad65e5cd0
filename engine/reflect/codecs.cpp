// The value codecs of describe.h: how each kind of authored value reads from
// and writes to JSON, with a message for every way the JSON can be wrong.
#include <cmath>
#include <cstring>

#include "engine/reflect/describe.h"

namespace Engine {

namespace {
// Each text shows the JSON shape that RefCodec::Read accepts for the kind, so the two must change
// together.
const char* KindName(RefCodec::Kind kind) {
    switch (kind) {
        case RefCodec::Kind::Asset: return "an asset path";
        case RefCodec::Kind::GameObject: return "{\"object\": id}";
        case RefCodec::Kind::Component: return "{\"component\": id}";
        case RefCodec::Kind::Any: return "an asset path, {\"object\": id} or {\"component\": id}";
    }
    return "?";
}

// Callers test is_number() first, so the conversion meets only numbers; a JSON integer such as 1
// becomes 1.0f.
float Number(const Json& j) { return j.get<float>(); }
}  // namespace

// Walks the JSON's keys, not the type's fields: a field the JSON leaves out keeps the value the
// object already had, and a misspelt key is an error rather than being skipped. Fields read before
// an error stay changed.
void ReadFields(const TypeInfo& type, void* self, const Json& fields, ReadContext& ctx) {
    if (!fields.is_object()) ThrowExpected(ctx, "an object of " + type.name + " fields", fields);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        if (!field) ThrowAt(ctx, "unknown field '" + it.key() + "' of " + type.name + " (its fields: " + type.FieldNames() + ")");
        // Lasts for one field, so scopes opened by nested reads sit inside it and are gone before
        // the next key.
        FieldScope scope(ctx, field->name);
        field->codec->Read(field->access(self), it.value(), ctx);
    }
}

void WriteFields(const TypeInfo& type, const void* self, Json& out) {
    out = Json::object();
    // access takes a mutable pointer, hence the cast; the codec's Write receives the value as
    // const. Each field is written, whether or not it still has its default.
    for (const FieldInfo& field : type.fields) field.codec->Write(field.access(const_cast<void*>(self)), out[field.name]);
}

// --- bool, text ---

void BoolCodec::Read(void* v, const Json& j, ReadContext& ctx) const {
    // No conversion takes place: 0, 1 and "true" are refused.
    if (!j.is_boolean()) ThrowExpected(ctx, Expected(), j);
    *static_cast<bool*>(v) = j.get<bool>();
}
void BoolCodec::Write(const void* v, Json& j) const { j = *static_cast<const bool*>(v); }

void TextCodec::Read(void* v, const Json& j, ReadContext& ctx) const {
    if (!j.is_string()) ThrowExpected(ctx, Expected(), j);
    *static_cast<std::string*>(v) = j.get<std::string>();
}
void TextCodec::Write(const void* v, Json& j) const { j = *static_cast<const std::string*>(v); }

// --- vectors, quaternions, colours ---

namespace {
/// Reads [a, b, ..] (required..n numbers) or {"name": number, ..} with every required name.
bool ReadComponents(const Json& j, const char* const* names, int n, int required, float* out) {
    const int N = n;
    // Entries not given keep what the caller put in `out`: a colour asks for 3 of 4, so [1, 0, 0]
    // leaves the preset alpha of 1. On failure `out` may be half filled, which is why callers pass
    // a scratch array and copy it only on success.
    if (j.is_array()) {
        if (static_cast<int>(j.size()) < required || static_cast<int>(j.size()) > N) return false;
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            out[i] = Number(j[i]);
        }
        return true;
    }
    if (!j.is_object()) return false;
    int found = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        int index = -1;
        for (int i = 0; i < N; ++i)
            if (it.key() == names[i]) index = i;
        // One unknown name or one value that is not a number fails the whole object.
        if (index < 0 || !it.value().is_number()) return false;
        out[index] = Number(it.value());
        // Only required names count, and keys in an object are unique, so the final comparison
        // proves each one is there. For a colour, r, g and a give 2 and fail, though three numbers
        // were given.
        if (index < required) ++found;
    }
    return found == required;
}

// Accepts '#' with 6 or 8 digits. The colour is assigned only after every digit has passed, so bad
// text leaves it untouched.
bool ReadHexColor(const std::string& text, Color& c) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    // Each turn reads two digits into one channel: i = 1, 3, 5, 7 fill channels 0 to 3. "80" gives
    // 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502. Six digits stop after channel 2 and
    // leave alpha at 1.
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        unsigned value = 0;
        for (std::size_t d = i; d < i + 2; ++d) {
            const char ch = text[d];
            value *= 16;
            if (ch >= '0' && ch <= '9') value += static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f') value += static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') value += static_cast<unsigned>(ch - 'A' + 10);
            else return false;
        }
        channels[k] = static_cast<float>(value) / 255.0f;
    }
    c = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
}  // namespace

// The type picks one branch at compile time. Each branch assigns the target only once its input
// has passed, and failures in all of them meet at the one throw at the end.
template <class V>
void VectorCodec<V>::Read(void* v, const Json& j, ReadContext& ctx) const {
    bool ok = false;
    if constexpr (std::is_same_v<V, Quaternion>) {
        static const char* const names[] = {"x", "y", "z", "w"};
        float q[4] = {0, 0, 0, 1};
        // "euler" must be the only key and needs all three angles. Beside another key it falls
        // through to the component reader, which refuses it as an unknown name.
        if (j.is_object() && j.size() == 1 && j.contains("euler")) {
            static const char* const axes[] = {"x", "y", "z"};
            float e[3] = {0, 0, 0};
            ok = ReadComponents(j["euler"], axes, 3, 3, e);
            if (ok) *static_cast<Quaternion*>(v) = FromEuler({e[0], e[1], e[2]});
        } else if (ReadComponents(j, names, 4, 4, q)) {
            // Authored rotations need not have unit length: [0, 0, 0, 2] has length 2 and becomes
            // w = 1. A length near zero describes no rotation and could not be divided by, so it
            // is refused.
            const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
            ok = length > 1e-6f;
            // The constructor takes w first, while the array holds x, y, z, w.
            if (ok) *static_cast<Quaternion*>(v) = Quaternion(q[3] / length, q[0] / length, q[1] / length, q[2] / length);
        }
    } else if constexpr (std::is_same_v<V, Color>) {
        static const char* const names[] = {"r", "g", "b", "a"};
        float c[4] = {0, 0, 0, 1};
        if (j.is_string()) ok = ReadHexColor(j.get<std::string>(), *static_cast<Color*>(v));
        else if ((ok = ReadComponents(j, names, 4, 3, c))) *static_cast<Color*>(v) = {c[0], c[1], c[2], c[3]};
    } else {
        static const char* const names[] = {"x", "y", "z", "w"};
        // Only the first n names are offered, so a Vector2 refuses "z". Passing n as the required
        // count as well means no component may be left out.
        constexpr int n = V::length();
        float c[4] = {0, 0, 0, 0};
        if ((ok = ReadComponents(j, names, n, n, c)))
            for (int i = 0; i < n; ++i) (*static_cast<V*>(v))[i] = c[i];
    }
    if (!ok) ThrowExpected(ctx, Expected(), j);
}

// Writes the object form with every component, which Read accepts. A rotation given as "euler"
// therefore comes back as x, y, z and w, and a colour given as hex text comes back as four
// numbers, alpha included.
template <class V>
void VectorCodec<V>::Write(const void* v, Json& j) const {
    if constexpr (std::is_same_v<V, Quaternion>) {
        const Quaternion& q = *static_cast<const Quaternion*>(v);
        j = {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
    } else if constexpr (std::is_same_v<V, Color>) {
        const Color& c = *static_cast<const Color*>(v);
        j = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
    } else {
        static const char* const names[] = {"x", "y", "z", "w"};
        const V& value = *static_cast<const V*>(v);
        j = Json::object();
        for (int i = 0; i < V::length(); ++i) j[names[i]] = value[i];
    }
}

// Shown when Read refuses a value, so a new accepted shape needs adding here too.
template <class V>
std::string VectorCodec<V>::Expected() const {
    if constexpr (std::is_same_v<V, Quaternion>) return "a rotation ([x, y, z, w], {\"x\",\"y\",\"z\",\"w\"} or {\"euler\": [x, y, z]})";
    else if constexpr (std::is_same_v<V, Color>) return "a colour ([r, g, b(, a)], {\"r\",\"g\",\"b\"(,\"a\")} or \"#RRGGBB(AA)\")";
    else if constexpr (V::length() == 2) return "a 2D vector ([x, y] or {\"x\",\"y\"})";
    else if constexpr (V::length() == 3) return "a 3D vector ([x, y, z] or {\"x\",\"y\",\"z\"})";
    else return "a 4D vector ([x, y, z, w] or {\"x\",\"y\",\"z\",\"w\"})";
}

// The template bodies live in this file, so other files can link only against the types listed
// here. A new vector type needs its own line.
template struct VectorCodec<Vector2>;
template struct VectorCodec<Vector3>;
template struct VectorCodec<Vector4>;
template struct VectorCodec<Quaternion>;
template struct VectorCodec<Color>;

// --- enums ---

void EnumCodec::Read(void* v, const Json& j, ReadContext& ctx) const {
    // Only names are accepted; a number, even one that matches a value, reaches the throw at the
    // end.
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        for (const auto& [n, value] : type->enumValues) {
            if (n != name) continue;
            // `size` is the number of bytes the enum occupies. Copying exactly that many leaves
            // neighbouring members alone, and memcpy avoids reaching the enum through a pointer of
            // another type.
            switch (size) {
                case 1: { auto x = static_cast<std::int8_t>(value); std::memcpy(v, &x, 1); break; }
                case 2: { auto x = static_cast<std::int16_t>(value); std::memcpy(v, &x, 2); break; }
                case 4: { auto x = static_cast<std::int32_t>(value); std::memcpy(v, &x, 4); break; }
                default: { auto x = static_cast<std::int64_t>(value); std::memcpy(v, &x, 8); break; }
            }
            return;
        }
    }
    ThrowExpected(ctx, Expected(), j);
}

void EnumCodec::Write(const void* v, Json& j) const {
    long long value = 0;
    // The stored bytes are widened as a signed number, so a one-byte -1 compares equal to -1 in
    // the table.
    switch (size) {
        case 1: { std::int8_t x; std::memcpy(&x, v, 1); value = x; break; }
        case 2: { std::int16_t x; std::memcpy(&x, v, 2); value = x; break; }
        case 4: { std::int32_t x; std::memcpy(&x, v, 4); value = x; break; }
        default: { std::int64_t x; std::memcpy(&x, v, 8); value = x; break; }
    }
    // When two names share a value the first in the table is written, so an alias may come back
    // under the other name.
    for (const auto& [n, e] : type->enumValues)
        if (e == value) {
            j = n;
            return;
        }
    // A value with no name, such as a combination of flags, is written as its number.
    j = value;
}

std::string EnumCodec::Expected() const {
    std::string names;
    // Builds a list such as "Left", "Right", with the comma placed before every name but the
    // first.
    for (const auto& [n, e] : type->enumValues) names += (names.empty() ? "\"" : ", \"") + n + "\"";
    return "one of " + names + " (" + type->name + ")";
}

// --- records ---

void RecordCodec::Read(void* v, const Json& j, ReadContext& ctx) const {
    if (!j.is_object()) ThrowExpected(ctx, Expected(), j);
    // Reads into the existing record, so nested fields the JSON omits keep their values.
    ReadFields(*type, v, j, ctx);
}

void RecordCodec::Write(const void* v, Json& j) const { WriteFields(*type, v, j); }

std::string RecordCodec::Expected() const { return "an object of " + type->name + " fields"; }

// --- references ---

void RefCodec::Read(void* v, const Json& j, ReadContext& ctx) const {
    // null is accepted for every kind and clears the reference.
    if (j.is_null()) {
        assign(v, {});
        return;
    }
    Ref<Object> found;
    Kind as = kind;
    // Any is narrowed by the JSON's shape alone; the switch then applies the full checks.
    // {"object": 3, "x": 1} is taken for a GameObject here and refused there for its second key.
    if (as == Kind::Any) {
        if (j.is_string()) as = Kind::Asset;
        else if (j.is_object() && j.contains("object")) as = Kind::GameObject;
        else if (j.is_object() && j.contains("component")) as = Kind::Component;
        else ThrowExpected(ctx, Expected(), j);
    }
    switch (as) {
        case Kind::Asset:
            if (!j.is_string()) ThrowExpected(ctx, Expected(), j);
            // Only the asset lookup is told the wanted type; for objects and components the check
            // after the assignment finds a mismatch.
            found = ctx.ResolveAsset(j, target);
            break;
        case Kind::GameObject:
            if (!j.is_object() || j.size() != 1 || !j.contains("object") || !j["object"].is_number_integer())
                ThrowExpected(ctx, Expected(), j);
            found = ctx.ResolveObject(j["object"]);
            break;
        case Kind::Component:
            if (!j.is_object() || j.size() != 1 || !j.contains("component") || !j["component"].is_number_integer())
                ThrowExpected(ctx, Expected(), j);
            found = ctx.ResolveComponent(j["component"]);
            break;
        case Kind::Any: break;
    }
    assign(v, found);
    // The reference is stored first and read back: a found object that comes back as null did not
    // fit the field's type. A lookup that found nothing is simply stored as null, with no error
    // from here.
    if (found && !read(v)) {
        const TypeInfo* actual = found->Type();
        ThrowAt(ctx, "expected a reference to " + (target ? target->name : std::string("an object")) + ", found " +
                         ShownJson(j) + " which is " + (actual ? actual->name : std::string("of another type")));
    }
}

void RefCodec::Write(const void* v, Json& j) const {
    const Ref<Object> r = read(v);
    // Only assets with a path are written by reference. Scene objects, components and assets
    // without a path become null.
    const auto* asset = dynamic_cast<const Asset*>(r.Get());
    if (asset && !asset->path().empty()) j = asset->path();
    else j = nullptr;
}

std::string RefCodec::Expected() const {
    return std::string(KindName(kind)) + (target ? " of " + target->name : std::string()) + " or null";
}

// --- wired responses ---

namespace {
// A plain string is short for {"asset": path}. Passing nullptr as the type leaves the asset's type
// open, so callers must check what they get. The object forms allow exactly one key, and null is
// refused.
Ref<Object> ResolveTarget(const Json& t, ReadContext& ctx) {
    if (t.is_string()) return ctx.ResolveAsset(t, nullptr);
    if (t.is_object() && t.size() == 1) {
        if (t.contains("asset") && t["asset"].is_string()) return ctx.ResolveAsset(t["asset"], nullptr);
        if (t.contains("component") && t["component"].is_number_integer()) return ctx.ResolveComponent(t["component"]);
        if (t.contains("object") && t["object"].is_number_integer()) return ctx.ResolveObject(t["object"]);
    }
    ThrowExpected(ctx, "a call target ({\"component\": id}, {\"object\": id} or {\"asset\": path})", t);
}

Argument ReadArgument(const MethodInfo& m, const TypeInfo& owner, const Json* a, ReadContext& ctx) {
    // Built up front because both kinds of failure begin with it, as in "operation 'SetVolume' of
    // Speaker takes a float, found true".
    const std::string what = "operation '" + m.name + "' of " + owner.name + " takes " + ArgKindName(m.argument);
    // Returns an Argument only so that it fits the conditional expressions below; it throws
    // instead of returning.
    auto wrong = [&]() -> Argument {
        ThrowAt(ctx, what + ", found " + (a ? ShownJson(*a) : std::string("no argument")));
    };
    // A missing argument and an explicit null both count as none. Past this line a missing one is
    // an error, so the switch can use `a` without testing it.
    if (m.argument == ArgKind::None) return a && !a->is_null() ? wrong() : Argument{};
    if (!a) return wrong();
    switch (m.argument) {
        case ArgKind::Bool: return a->is_boolean() ? Argument{a->get<bool>()} : wrong();
        // Int refuses 2.0, which JSON holds as a floating number, while Float below also takes a
        // plain 2.
        case ArgKind::Int: return a->is_number_integer() ? Argument{a->get<int>()} : wrong();
        case ArgKind::Float: return a->is_number() ? Argument{a->get<float>()} : wrong();
        case ArgKind::Text: return a->is_string() ? Argument{a->get<std::string>()} : wrong();
        case ArgKind::Object: {
            // null passes as an empty reference before the type check, whatever type the operation
            // asks for.
            if (a->is_null()) return Argument{Ref<Object>()};
            Ref<Object> r = ResolveTarget(*a, ctx);
            const TypeInfo* actual = r ? r->Type() : nullptr;
            // With a type required, a target that was not found or has no type information is
            // refused too; without one, anything ResolveTarget returns is accepted.
            if (m.argumentType && (!actual || !actual->IsA(*m.argumentType)))
                ThrowAt(ctx, what + " of type " + m.argumentType->name + ", found " + ShownJson(*a) +
                                 " which is " + (actual ? actual->name : std::string("of another type")));
            return Argument{r};
        }
        case ArgKind::None: break;
    }
    return wrong();
}
}  // namespace

void ResponseCodec::Read(void* v, const Json& j, ReadContext& ctx) const {
    if (!j.is_array()) ThrowExpected(ctx, Expected(), j);
    auto& response = *static_cast<Response*>(v);
    // The JSON replaces the old calls instead of adding to them. If a later item throws, the calls
    // read before it remain.
    response.calls.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldScope item(ctx, "[" + std::to_string(i) + "]");
        const Json& c = j[i];
        // "argument" may be missing here, since only the method, looked up below, tells whether
        // one is needed.
        if (!c.is_object() || !c.contains("target") || !c.contains("method") || !c["method"].is_string())
            ThrowExpected(ctx, "a call {\"target\": .., \"method\": \"Name\", \"argument\": ..}", c);
        RefuseUnknownKeys(c, {"target", "method", "argument"}, ctx, " in a call");
        ResponseCall call;
        call.target = ResolveTarget(c["target"], ctx);
        // The target's type supplies the operations, so the target must be resolved before the
        // method name can be looked up. An empty target ends here, as there is nothing to search.
        const TypeInfo* type = call.target ? call.target->Type() : nullptr;
        const std::string methodName = c["method"].get<std::string>();
        if (!type) ThrowAt(ctx, "the target of '" + methodName + "' has no registered operations");
        call.method = type->FindMethod(methodName);
        if (!call.method) {
            // Lists the names that would have worked, such as "Play, Stop", or "none" for a type
            // without operations.
            std::string names;
            for (const MethodInfo& m : type->methods) names += (names.empty() ? "" : ", ") + m.name;
            ThrowAt(ctx, "unknown operation '" + methodName + "' of " + type->name +
                             " (its operations: " + (names.empty() ? std::string("none") : names) + ")");
        }
        // A null pointer stands for a missing key, which ReadArgument tells apart from a JSON
        // null.
        call.argument = ReadArgument(*call.method, *type, c.contains("argument") ? &c["argument"] : nullptr, ctx);
        response.calls.push_back(std::move(call));
    }
}

void ResponseCodec::Write(const void* v, Json& j) const {
    const auto& response = *static_cast<const Response*>(v);
    // A response without calls is written as an empty array, which Read accepts, and not as null,
    // which it refuses.
    j = Json::array();
    for (const ResponseCall& call : response.calls) {
        Json c;
        const auto* asset = dynamic_cast<const Asset*>(call.target.Get());
        // Only an asset can be named by path; any other target is written as null.
        c["target"] = asset ? Json{{"asset", asset->path()}} : Json(nullptr);
        c["method"] = call.method ? call.method->name : std::string();
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                // No "argument" key is written for an empty argument, matching how Read treats a
                // missing one. A reference follows the same rule as the target, and the plain
                // values are stored as they are.
                if constexpr (std::is_same_v<A, std::monostate>) return;
                else if constexpr (std::is_same_v<A, Ref<Object>>) {
                    const auto* target = dynamic_cast<const Asset*>(a.Get());
                    c["argument"] = target ? Json{{"asset", target->path()}} : Json(nullptr);
                } else c["argument"] = a;
            },
            call.argument);
        j.push_back(std::move(c));
    }
}

}  // namespace Engine
