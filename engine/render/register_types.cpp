/*
 * Introduces the render module to the rest of the engine in two independent steps. The first ties
 * each C++ enum, asset, settings record and component to a name string in the TypeRegistry; the
 * second ties file extensions to load callbacks in the AssetDatabase. No file is opened during
 * registration itself, since the loading calls sit inside the lambdas. Those lambdas capture
 * nothing, so they hold no reference to anything local and can outlive the call.
 */
#include "engine/render/register_types.h"

#include "engine/asset/asset_database.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/gltf_model.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_process_profile.h"
#include "engine/render/render_settings.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/render/skinned_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sky_material.h"
#include "engine/render/terrain_mesh.h"
#include "engine/render/texture2d.h"
#include "engine/render/wind_zone.h"

namespace Engine {

void RegisterRenderTypes(TypeRegistry& r) {
    RegisterEnum<LightType>(r, "Engine.LightType", {{"Directional", LightType::Directional}, {"Point", LightType::Point}});
    RegisterEnum<CameraClearFlags>(r, "Engine.CameraClearFlags",
                                   {{"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor}});
    // A new primitive needs more than an entry here: RenderSystem's constructor counts through the
    // values 0 to 6, and PrimitiveMesh has a case for each of them.
    RegisterEnum<PrimitiveType>(r, "Engine.PrimitiveType",
                                {{"None", PrimitiveType::None},
                                 {"Box", PrimitiveType::Box},
                                 {"Sphere", PrimitiveType::Sphere},
                                 {"Capsule", PrimitiveType::Capsule},
                                 {"Cylinder", PrimitiveType::Cylinder},
                                 {"Cone", PrimitiveType::Cone},
                                 {"Plane", PrimitiveType::Plane}});
    Register<Texture2D>(r, "Engine.Texture2D");
    Register<Mesh>(r, "Engine.Mesh");
    Register<TerrainMesh>(r, "Engine.TerrainMesh");
    Register<Material>(r, "Engine.Material");
    Register<SkyMaterial>(r, "Engine.SkyMaterial");
    Register<ChromaticAberrationSettings>(r, "Engine.ChromaticAberrationSettings");
    Register<ColorGradingSettings>(r, "Engine.ColorGradingSettings");
    Register<VignetteSettings>(r, "Engine.VignetteSettings");
    Register<PostProcessProfile>(r, "Engine.PostProcessProfile");
    Register<Camera>(r, "Engine.Camera");
    Register<Light>(r, "Engine.Light");
    Register<WindZone>(r, "Engine.WindZone");
    Register<MeshRenderer>(r, "Engine.MeshRenderer");
    Register<SkeletonRenderer>(r, "Engine.SkeletonRenderer");
    Register<SkinnedMesh>(r, "Engine.SkinnedMesh");
    Register<SkinnedMeshRenderer>(r, "Engine.SkinnedMeshRenderer");
    Register<RenderSettings>(r, "Engine.RenderSettings");
}

void RegisterRenderLoaders(AssetDatabase& assets) {
    // The written return type makes the lambda yield the base pointer whatever its load function
    // returns, so the callbacks share one signature. The unnamed AssetDatabase parameter belongs
    // to that signature; none of these loaders uses it.
    assets.RegisterLoader(".png", [](const std::filesystem::path& file, AssetDatabase&) -> std::shared_ptr<Asset> {
        return Texture2D::LoadPng(file);
    });
    // One callback serves both extensions. The path is passed on whole, so LoadGltfModel still
    // sees which of the two it was given.
    auto model = [](const std::filesystem::path& file, AssetDatabase&) -> std::shared_ptr<Asset> {
        return LoadGltfModel(file);
    };
    assets.RegisterLoader(".gltf", model);
    assets.RegisterLoader(".glb", model);
    assets.RegisterLoader(".skinmesh", [](const std::filesystem::path& file, AssetDatabase&) -> std::shared_ptr<Asset> {
        return SkinnedMesh::Load(file);
    });
}

}  // namespace Engine
