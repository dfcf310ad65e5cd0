#pragma once
// What a ray reports: the point, the collider and its object.
struct RaycastHit {
    Vector3 point{};                   ///< Where the ray met the collider.
    GameObject* gameObject = nullptr;  ///< Its scene object.
};
