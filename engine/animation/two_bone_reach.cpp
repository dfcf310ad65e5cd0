#include "engine/animation/two_bone_reach.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace Engine {

TwoBoneTurns TwoBoneReach(Vector3 hip, Vector3 knee, Vector3 ankle, Vector3 target, Vector3 bendAxis) {
    constexpr float kEpsilon = 1e-5f;
    const Vector3 upper = knee - hip, lower = ankle - knee;
    const float a = glm::length(upper), b = glm::length(lower);
    TwoBoneTurns turns;
    if (a < kEpsilon || b < kEpsilon || glm::length(target - hip) < kEpsilon) return turns;
    // The knee's hinge: the plane the limb bends in, or the given axis when it is straight.
    Vector3 hinge = glm::cross(upper, lower);
    if (glm::length(hinge) < 1e-6f * a * b) hinge = bendAxis;
    if (glm::length(hinge) < kEpsilon) return turns;
    hinge = glm::normalize(hinge);
    // Bend the knee so hip and ankle lie as far apart as hip and target.
    const float reach = std::clamp(glm::length(target - hip), std::fabs(a - b) + 1e-4f, a + b - 1e-4f);
    const float wanted = std::acos(std::clamp((a * a + b * b - reach * reach) / (2 * a * b), -1.0f, 1.0f));
    const float now = std::acos(std::clamp(glm::dot(upper / a, lower / b), -1.0f, 1.0f));
    // `now` is the angle between the bones' directions, pi less the knee's inside angle.
    const Quaternion knock = glm::angleAxis((glm::pi<float>() - wanted) - now, hinge);
    const Vector3 bentAnkle = knee + knock * lower;
    // Then swing the whole limb about the hip onto the target.
    const Quaternion swing = glm::rotation(glm::normalize(bentAnkle - hip), glm::normalize(target - hip));
    turns.upper = swing;
    turns.lower = swing * knock;
    return turns;
}

}  // namespace Engine
