#pragma once
// Marks a scene object's colliders as walkable geometry for the navigation
// bake, in the named area ("Terrain", "Road", ..., "Not Walkable" to carve).
// Box and mesh colliders give their triangles; spheres and capsules their
// bounding boxes. Children are not included: each object carries its own.
#include <string>

#include "engine/core/component.h"

namespace Engine {

template <class T> class TypeBuilder;

class NavSurface final : public Component {
public:
    static void Describe(TypeBuilder<NavSurface>& t);
    std::string area = "Walkable";  ///< Area name of the object's geometry.
};

}  // namespace Engine
