#pragma once
// Saved vectors and rotations: {"x":..,"y":..,"z":..} and {"x":..,"y":..,"z":..,"w":..}
// read back exactly as written. Unlike content, a saved rotation is not
// normalised (that would change its bits) and may be all zeros. A component that
// is not finite, or lies further out than kMaxSavedCoordinate, is refused.
#include <string>

#include "engine/math/math.h"
#include "engine/reflect/type_info.h"

namespace Quillfen {

/// Largest magnitude of a saved component, in metres for positions: a world is a few kilometres
/// across, and out here a float's steps are already a metre.
inline constexpr double kMaxSavedCoordinate = 1e7;

template <class V>
struct ExactVectorCodec final : Engine::ValueCodec {
    void Read(void* value, const Engine::Json& json, Engine::ReadContext& ctx) const override;
    void Write(const void* value, Engine::Json& json) const override;
    std::string Expected() const override;
};
extern template struct ExactVectorCodec<Engine::Vector3>;
extern template struct ExactVectorCodec<Engine::Quaternion>;

}  // namespace Quillfen
