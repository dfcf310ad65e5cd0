#pragma once
// World-space math for the whole project: y up, z forward, x right (left-handed).
// Rotations are unit quaternions; Euler angles are degrees in 0..360 with the
// decomposition q = Ry(y) * Rx(x) * Rz(z).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/mat4x4.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  ///< (w, x, y, z) in glm's constructor order.
using Matrix4 = glm::mat4;

/// Linear RGBA colour, each channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;  ///< Channels.
    friend bool operator==(const Color&, const Color&) = default;
};

namespace Vectors {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 right{1, 0, 0};
}  // namespace Vectors

/// The identity rotation.
inline Quaternion IdentityRotation() { return Quaternion(1, 0, 0, 0); }

/// Rotation whose +z axis looks along `forward` with +y as close to `up` as possible.
/// A zero `forward` gives the identity.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vectors::up);

/// Rotation from Euler angles in degrees, q = Ry(y) * Rx(x) * Rz(z).
Quaternion FromEuler(Vector3 degrees);

/// Euler angles in degrees, each in 0..360, of the same decomposition.
Vector3 ToEuler(Quaternion q);

/// Rotation by `degrees` around `axis`.
Quaternion AngleAxis(float degrees, Vector3 axis);

/// Angle in degrees between two rotations.
float Angle(Quaternion a, Quaternion b);

/// Rotation from `from` towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

/// Spherical interpolation with `t` clamped to 0..1.
Quaternion Slerp(Quaternion a, Quaternion b, float t);

/// Linear interpolation with `t` clamped to 0..1.
Vector3 Lerp(Vector3 a, Vector3 b, float t);
float Lerp(float a, float b, float t);

/// `value` clamped to 0..1.
float Clamp01(float value);

/// Angle in degrees between two directions (0..180); 0 when either is zero.
float AngleBetween(Vector3 from, Vector3 to);

}  // namespace Engine
