/*
 * Converts a vector or rotation to and from a JSON object with one number per component.
 * Components picks 3 or 4 at compile time, and that count drives the size check, the read loop and
 * whether w is touched. Read checks all components before it assigns the first, so a refused value
 * leaves the target unchanged.
 */
#include "core/save/exact_vector_codec.h"

#include <cmath>
#include <type_traits>

#include "engine/reflect/describe.h"

namespace Quillfen {

namespace {

template <class V>
constexpr int Components() {
    return std::is_same_v<V, Engine::Quaternion> ? 4 : 3;
}

constexpr const char* kNames[] = {"x", "y", "z", "w"};
constexpr const char* kFinite = " of finite numbers within 1e+07";

}  // namespace

template <class V>
void ExactVectorCodec<V>::Read(void* value, const Engine::Json& json, Engine::ReadContext& ctx) const {
    constexpr int n = Components<V>();
    // Once the size equals n, finding all n names also proves there is no extra field: a vector
    // with a "w" has size 4 and is refused.
    if (!json.is_object() || json.size() != n) Engine::ThrowExpected(ctx, Expected(), json);
    float c[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        auto it = json.find(kNames[i]);
        if (it == json.end() || !it->is_number()) Engine::ThrowExpected(ctx, Expected(), json);
        // Checked as a double: a float would already be infinite (and the world would vanish).
        const double d = it->template get<double>();
        // The negated <= also refuses NaN, since comparing with NaN is false.
        if (!(std::fabs(d) <= kMaxSavedCoordinate)) Engine::ThrowExpected(ctx, Expected() + kFinite, json);
        c[i] = static_cast<float>(d);
    }
    V& v = *static_cast<V*>(value);
    v.x = c[0];
    v.y = c[1];
    v.z = c[2];
    if constexpr (n == 4) v.w = c[3];
}

template <class V>
void ExactVectorCodec<V>::Write(const void* value, Engine::Json& json) const {
    const V& v = *static_cast<const V*>(value);
    json = Engine::Json::object();
    json["x"] = v.x;
    json["y"] = v.y;
    json["z"] = v.z;
    if constexpr (Components<V>() == 4) json["w"] = v.w;
}

template <class V>
std::string ExactVectorCodec<V>::Expected() const {
    return Components<V>() == 4 ? "a rotation {\"x\", \"y\", \"z\", \"w\"}" : "a vector {\"x\", \"y\", \"z\"}";
}

template struct ExactVectorCodec<Engine::Vector3>;
template struct ExactVectorCodec<Engine::Quaternion>;

}  // namespace Quillfen
