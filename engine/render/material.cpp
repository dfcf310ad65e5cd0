/*
 * Registers the material's four fields with the reflection builder under string names, on top of
 * Asset's registration.
 */
#include "engine/render/material.h"

#include "engine/reflect/describe.h"

namespace Engine {

void Material::Describe(TypeBuilder<Material>& t) {
    t.Base<Asset>();
    t.Field("Color", &Material::Color);
    t.Field("MainTexture", &Material::MainTexture);
    t.Field("Lit", &Material::Lit);
    t.Field("Transparent", &Material::Transparent);
}

}  // namespace Engine
