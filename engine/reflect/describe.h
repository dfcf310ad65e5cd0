#pragma once
// Describing a type for content loading, saving and wired responses. Include
// this only in .cpp files (it pulls in nlohmann-json).
//
//   // float_variable.h
//   class FloatVariable : public Engine::Asset {
//   public:
//       static void Describe(Engine::TypeBuilder<FloatVariable>& t);
//       float InitialValue = 0;
//       float Value = 0;
//   };
//   // float_variable.cpp
//   void FloatVariable::Describe(Engine::TypeBuilder<FloatVariable>& t) {
//       t.Base<Engine::Asset>();
//       t.Field("InitialValue", &FloatVariable::InitialValue);
//       t.Field("Value", &FloatVariable::Value);
//   }
//   // the module's registration function
//   Engine::Register<FloatVariable>(registry, "Quillfen.Data.FloatVariable");
//
// Every described class describes itself (Describe takes a builder of its own
// type), lists its base first and its fields in declaration order. A field's
// type must be one the codecs below know: numbers, bool, std::string, Vector2/3/4,
// Quaternion, Color, registered enums, std::vector and std::array of those,
// registered records, Ref<T> to assets, scene objects and components, Response.
// A type must be registered after the types its fields use.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/asset.h"
#include "engine/asset/asset_database.h"
#include "engine/content/content_reader.h"
#include "engine/reflect/plain_read_context.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/reflect/response.h"
#include "engine/reflect/type_info.h"

namespace Engine {

// ---------------------------------------------------------------------------
// Codecs
// ---------------------------------------------------------------------------

/// Reads a JSON object of authored fields into `self` (a pointer to the described
/// type, see TypeInfo::objectToSelf). Unknown fields are errors; absent ones keep
/// their values.
void ReadFields(const TypeInfo& type, void* self, const Json& fields, ReadContext& ctx);
/// Writes every described field of `self` as a JSON object.
void WriteFields(const TypeInfo& type, const void* self, Json& out);

/// A described record (or object) read from / written to JSON outside a scene.
template <class T>
void ReadRecord(const TypeRegistry& registry, T& record, const Json& json, const std::string& where,
                AssetDatabase* assets = nullptr) {
    const TypeInfo* type = registry.Find<T>();
    if (!type) throw std::logic_error(std::string("type not registered: ") + typeid(T).name());
    PlainReadContext ctx(where, assets);
    ReadFields(*type, &record, json, ctx);
}
template <class T>
Json WriteRecord(const TypeRegistry& registry, const T& record) {
    const TypeInfo* type = registry.Find<T>();
    if (!type) throw std::logic_error(std::string("type not registered: ") + typeid(T).name());
    Json out;
    WriteFields(*type, &record, out);
    return out;
}

struct BoolCodec final : ValueCodec {
    void Read(void* v, const Json& j, ReadContext& ctx) const override;
    void Write(const void* v, Json& j) const override;
    std::string Expected() const override { return "true or false"; }
};

struct TextCodec final : ValueCodec {
    void Read(void* v, const Json& j, ReadContext& ctx) const override;
    void Write(const void* v, Json& j) const override;
    std::string Expected() const override { return "a text"; }
};

template <class N>
struct NumberCodec final : ValueCodec {
    void Read(void* v, const Json& j, ReadContext& ctx) const override {
        if constexpr (std::is_floating_point_v<N>) {
            if (!j.is_number()) ThrowExpected(ctx, Expected(), j);
            const N value = j.get<N>();
            // A double beyond the field's range would arrive as infinity.
            if (!std::isfinite(value)) ThrowExpected(ctx, Expected() + " within range", j);
            *static_cast<N*>(v) = value;
        } else {
            if (!j.is_number_integer()) ThrowExpected(ctx, Expected(), j);
            const bool fits = j.is_number_unsigned()
                                  ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<N>::max())
                                  : std::in_range<N>(j.get<std::int64_t>());
            if (!fits)
                ThrowExpected(ctx, Expected() + " from " + std::to_string(std::numeric_limits<N>::min()) + " to " +
                                       std::to_string(std::numeric_limits<N>::max()), j);
            *static_cast<N*>(v) = j.get<N>();
        }
    }
    void Write(const void* v, Json& j) const override { j = *static_cast<const N*>(v); }
    std::string Expected() const override { return std::is_floating_point_v<N> ? "a number" : "a whole number"; }
};

/// Vector2/3/4, Quaternion and Color: read from [..] lists or {"x":..} objects
/// (a quaternion also from {"euler": [x, y, z]}, a colour also from "#RRGGBB" or
/// "#RRGGBBAA"); written as {"x":..,"y":..} objects.
template <class V>
struct VectorCodec final : ValueCodec {
    void Read(void* v, const Json& j, ReadContext& ctx) const override;
    void Write(const void* v, Json& j) const override;
    std::string Expected() const override;
};
extern template struct VectorCodec<Vector2>;
extern template struct VectorCodec<Vector3>;
extern template struct VectorCodec<Vector4>;
extern template struct VectorCodec<Quaternion>;
extern template struct VectorCodec<Color>;

/// Enums by name.
struct EnumCodec final : ValueCodec {
    const TypeInfo* type;       ///< The enum's description.
    std::size_t size;           ///< sizeof the enum.
    EnumCodec(const TypeInfo* t, std::size_t s) : type(t), size(s) {}
    void Read(void* v, const Json& j, ReadContext& ctx) const override;
    void Write(const void* v, Json& j) const override;
    std::string Expected() const override;
};

/// Described records, as JSON objects of their fields; unknown fields are errors,
/// absent ones keep their defaults.
struct RecordCodec final : ValueCodec {
    const TypeInfo* type;  ///< The record's description.
    explicit RecordCodec(const TypeInfo* t) : type(t) {}
    void Read(void* v, const Json& j, ReadContext& ctx) const override;
    void Write(const void* v, Json& j) const override;
    std::string Expected() const override;
};

/// Ref<T>: assets by content path ("assets/x.asset"), scene objects by {"object": id},
/// components by {"component": id}; null for an intentionally empty reference.
/// Written as the asset path, or null for scene references.
struct RefCodec final : ValueCodec {
    const TypeInfo* target;  ///< Referenced type (null for any Object).
    enum class Kind { Asset, GameObject, Component, Any } kind;
    std::function<void(void*, Ref<Object>)> assign;  ///< Stores a resolved reference (type-checked) into the Ref<T>.
    std::function<Ref<Object>(const void*)> read;    ///< Reads the Ref<T> as Ref<Object>.
    void Read(void* v, const Json& j, ReadContext& ctx) const override;
    void Write(const void* v, Json& j) const override;
    std::string Expected() const override;
};

struct ResponseCodec final : ValueCodec {
    void Read(void* v, const Json& j, ReadContext& ctx) const override;
    void Write(const void* v, Json& j) const override;
    std::string Expected() const override { return "a list of {target, method, argument} calls"; }
};

/// std::vector<E> and std::array<E, N> (exact length), element codec shared.
template <class L>
struct ListCodec final : ValueCodec {
    std::shared_ptr<const ValueCodec> element;  ///< Codec of one element.
    void Read(void* v, const Json& j, ReadContext& ctx) const override {
        if (!j.is_array()) ThrowExpected(ctx, Expected(), j);
        auto& list = *static_cast<L*>(v);
        if (j.size() > ctx.MaxListLength())
            ThrowAt(ctx, "holds " + std::to_string(j.size()) + " entries, more than the " +
                             std::to_string(ctx.MaxListLength()) + " a list may hold here");
        if constexpr (requires { list.resize(0); }) {
            list.clear();
            list.resize(j.size());
        } else if (j.size() != list.size()) {
            ThrowExpected(ctx, Expected(), j);
        }
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldScope item(ctx, "[" + std::to_string(i) + "]");
            element->Read(&list[i], j[i], ctx);
        }
    }
    void Write(const void* v, Json& j) const override {
        const auto& list = *static_cast<const L*>(v);
        j = Json::array();
        for (const auto& e : list) {
            Json item;
            element->Write(&e, item);
            j.push_back(std::move(item));
        }
    }
    std::string Expected() const override {
        if constexpr (requires(L l) { l.resize(0); }) return "a list of " + element->Expected();
        else return "a list of exactly " + std::to_string(std::tuple_size_v<L>) + " of " + element->Expected();
    }
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type { using Element = E; };
template <class T> struct IsArray : std::false_type {};
template <class E, std::size_t N> struct IsArray<std::array<E, N>> : std::true_type { using Element = E; };

/// The codec for a field of type M; throws std::logic_error for a type that is not
/// described (a programming error, found when the registry is built).
template <class M>
std::shared_ptr<const ValueCodec> MakeCodec(const TypeRegistry& registry) {
    if constexpr (std::is_same_v<M, bool>) return std::make_shared<BoolCodec>();
    else if constexpr (std::is_arithmetic_v<M>) return std::make_shared<NumberCodec<M>>();
    else if constexpr (std::is_same_v<M, std::string>) return std::make_shared<TextCodec>();
    else if constexpr (std::is_same_v<M, Vector2> || std::is_same_v<M, Vector3> || std::is_same_v<M, Vector4> ||
                       std::is_same_v<M, Quaternion> || std::is_same_v<M, Color>)
        return std::make_shared<VectorCodec<M>>();
    else if constexpr (std::is_same_v<M, Response>) return std::make_shared<ResponseCodec>();
    else if constexpr (std::is_enum_v<M>) {
        const TypeInfo* t = registry.Find<M>();
        if (!t) throw std::logic_error(std::string("enum not registered: ") + typeid(M).name());
        return std::make_shared<EnumCodec>(t, sizeof(M));
    } else if constexpr (IsRef<M>::value) {
        using T = typename IsRef<M>::Target;
        auto c = std::make_shared<RefCodec>();
        c->target = registry.Find<T>();
        if constexpr (std::is_base_of_v<Asset, T>) c->kind = RefCodec::Kind::Asset;
        else if constexpr (std::is_same_v<GameObject, T>) c->kind = RefCodec::Kind::GameObject;
        else if constexpr (std::is_base_of_v<Component, T>) c->kind = RefCodec::Kind::Component;
        else c->kind = RefCodec::Kind::Any;
        c->assign = [](void* field, Ref<Object> r) {
            *static_cast<Ref<T>*>(field) = Ref<T>(dynamic_cast<T*>(r.Get()));
        };
        c->read = [](const void* field) { return Ref<Object>(static_cast<const Ref<T>*>(field)->Get()); };
        return c;
    } else if constexpr (IsVector<M>::value || IsArray<M>::value) {
        using E = typename M::value_type;
        auto c = std::make_shared<ListCodec<M>>();
        c->element = MakeCodec<E>(registry);
        return c;
    } else {
        const TypeInfo* t = registry.Find<M>();
        if (!t || t->kind != TypeKind::Record)
            throw std::logic_error(std::string("field type not described as a record: ") + typeid(M).name());
        return std::make_shared<RecordCodec>(t);
    }
}

// ---------------------------------------------------------------------------
// Builder
// ---------------------------------------------------------------------------

template <class... A> struct FirstArg { using type = void; };
template <class A0> struct FirstArg<A0> { using type = A0; };

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& r, TypeInfo& i) : registry(r), info(i) {}

    /// Inherits the fields and operations of a described base class.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo* b = registry.Find<B>();
        if (!b) throw std::logic_error(info.name + ": base class not registered");
        info.base = b;
        for (const FieldInfo& f : b->fields) {
            auto baseAccess = f.access;
            info.fields.push_back({f.name, [baseAccess](void* self) {
                                       return baseAccess(static_cast<B*>(static_cast<T*>(self)));
                                   },
                                   f.codec});
        }
        for (const MethodInfo& m : b->methods) info.methods.push_back(m);
        return *this;
    }

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info.fields.push_back({std::move(name),
                               [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); },
                               MakeCodec<M>(registry)});
        return *this;
    }

    /// An operation for wired responses: no argument, or one bool, int, float,
    /// text or reference argument. A return value is ignored.
    template <class R, class C, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        return AddMethod<A...>(std::move(name), [fn](T& self, A... a) { (self.*fn)(std::forward<A>(a)...); });
    }
    template <class R, class C, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...) const) {
        static_assert(std::is_base_of_v<C, T>);
        return AddMethod<A...>(std::move(name), [fn](T& self, A... a) { (self.*fn)(std::forward<A>(a)...); });
    }

    TypeInfo& Info() { return info; }

private:
    /// `call(T&, A...)` performs the operation; A is zero or one argument type.
    template <class... A, class Call>
    TypeBuilder& AddMethod(std::string name, Call call) {
        static_assert(sizeof...(A) <= 1, "wired operations take at most one argument");
        MethodInfo m;
        m.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            m.invoke = [call](Object& t, const Argument&) { call(dynamic_cast<T&>(t)); };
        } else {
            using Arg = std::remove_cvref_t<typename FirstArg<A...>::type>;
            if constexpr (std::is_same_v<Arg, bool>) {
                m.argument = ArgKind::Bool;
                m.invoke = [call](Object& t, const Argument& a) { call(dynamic_cast<T&>(t), std::get<bool>(a)); };
            } else if constexpr (std::is_integral_v<Arg>) {
                m.argument = ArgKind::Int;
                m.invoke = [call](Object& t, const Argument& a) {
                    call(dynamic_cast<T&>(t), static_cast<Arg>(std::get<int>(a)));
                };
            } else if constexpr (std::is_floating_point_v<Arg>) {
                m.argument = ArgKind::Float;
                m.invoke = [call](Object& t, const Argument& a) {
                    call(dynamic_cast<T&>(t), static_cast<Arg>(std::get<float>(a)));
                };
            } else if constexpr (std::is_same_v<Arg, std::string> || std::is_same_v<Arg, std::string_view>) {
                m.argument = ArgKind::Text;
                m.invoke = [call](Object& t, const Argument& a) { call(dynamic_cast<T&>(t), std::get<std::string>(a)); };
            } else if constexpr (IsRef<Arg>::value) {
                using U = typename IsRef<Arg>::Target;
                m.argument = ArgKind::Object;
                m.argumentType = registry.Find<U>();
                m.invoke = [call](Object& t, const Argument& a) {
                    call(dynamic_cast<T&>(t), Ref<U>(dynamic_cast<U*>(std::get<Ref<Object>>(a).Get())));
                };
            } else if constexpr (std::is_pointer_v<Arg> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<Arg>>>) {
                using U = std::remove_cv_t<std::remove_pointer_t<Arg>>;
                m.argument = ArgKind::Object;
                m.argumentType = registry.Find<U>();
                m.invoke = [call](Object& t, const Argument& a) {
                    call(dynamic_cast<T&>(t), dynamic_cast<U*>(std::get<Ref<Object>>(a).Get()));
                };
            } else {
                static_assert(sizeof(Arg) == 0, "unsupported argument type for a wired operation");
            }
        }
        info.methods.push_back(std::move(m));
        return *this;
    }


private:
    TypeRegistry& registry;
    TypeInfo& info;
};

/// Registers a component, asset or record type under its dotted full name.
/// T::Describe(TypeBuilder<T>&) lists its base, fields and operations.
template <class T>
TypeInfo& Register(TypeRegistry& registry, std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cppType = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
        info->kind = TypeKind::Component;
        info->moments = Moments::Of<T>();
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        info->kind = TypeKind::Asset;
    } else {
        info->kind = TypeKind::Record;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        info->objectToSelf = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            const TypeRegistry* r = &registry;
            info->create = [r] {
                auto made = std::make_shared<T>();
                r->Stamp(*made);
                return std::static_pointer_cast<Object>(made);
            };
        }
    } else {
        info->createRecord = [] { return static_cast<void*>(new T()); };
        info->destroyRecord = [](void* p) { delete static_cast<T*>(p); };
    }
    TypeInfo& stored = registry.Insert(std::move(info));
    TypeBuilder<T> builder(registry, stored);
    T::Describe(builder);
    // A class that names no described base is still a component or an asset.
    if (!stored.base) {
        if constexpr (std::is_base_of_v<Component, T>) stored.base = registry.Find<Component>();
        else if constexpr (std::is_base_of_v<Asset, T>) stored.base = registry.Find<Asset>();
    }
    return stored;
}

/// Registers an enum with its names.
template <class E>
TypeInfo& RegisterEnum(TypeRegistry& registry, std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->kind = TypeKind::Enum;
    info->cppType = typeid(E);
    for (auto& [n, v] : values) info->enumValues.emplace_back(n, static_cast<long long>(v));
    return registry.Insert(std::move(info));
}

}  // namespace Engine
