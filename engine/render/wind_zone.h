#pragma once
// The scene's wind: one strength that everything bending in the wind reads
// (the vegetation's sway, later). Put on one object of the scene; its
// controller moves the strength with the wind's level.
#include "engine/core/component.h"

namespace Engine {

template <class T> class TypeBuilder;

class WindZone : public Component {
public:
    static void Describe(TypeBuilder<WindZone>& t);

    float Main = 0;  ///< The wind's main strength, 0 (still) upwards; 1 bends a young tree well over.
};

}  // namespace Engine
