#pragma once
// What a ray reports: the point, the collider and its object.
struct RayHit {
    Vector3 point{};                   ///< Where the ray met the collider.
    GameObject* entity = nullptr;      ///< Its scene object.
};
