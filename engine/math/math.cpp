#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace Engine {

namespace {
constexpr float kDegrees = 57.29577951308232f;

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;  // fmod of a tiny negative rounds up to 360
    return d;
}
}  // namespace

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return IdentityRotation();
    const Vector3 z = forward / length;
    Vector3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // `up` is parallel to `forward`: the shortest turn of +z onto it.
        return glm::rotation(Vectors::forward, z);
    }
    x = glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 r = degrees / kDegrees;
    return glm::angleAxis(r.y, Vectors::up) * glm::angleAxis(r.x, Vectors::right) *
           glm::angleAxis(r.z, Vectors::forward);
}

Vector3 ToEuler(Quaternion q) {
    // R = Ry * Rx * Rz has R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {Wrap360(x * kDegrees), Wrap360(y * kDegrees), Wrap360(z * kDegrees)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    return glm::angleAxis(degrees / kDegrees, glm::normalize(axis));
}

float Angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation stays exact near zero, where acos of a dot product does not.
    const Quaternion d = glm::conjugate(a) * b;
    return 2.0f * std::atan2(glm::length(Vector3(d.x, d.y, d.z)), std::abs(d.w)) * kDegrees;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float AngleBetween(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-12f) return 0;
    return std::acos(std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * kDegrees;
}

}  // namespace Engine
