/*
 * Turns the components of a World into per-camera draw lists and hands them to the renderer once a
 * frame. Render starts the clocks of debug lines, calls Draw, then drops expired lines. Draw
 * gathers the enabled components, updates skeleton and skinned meshes once, then for each camera
 * refills the same list and view before drawing them, and resolves the frame at the end. FillList
 * depends on the pointers that Gather has just collected, so Gather has to run first. Debug
 * drawing calls reach the current system through a file-wide pointer.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/frustum.h"
#include "engine/render/gpu.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/light.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/skinning_pass.h"
#include "engine/render/sky_material.h"

namespace Engine {
namespace {

// The system constructed last, or null. Destroying an older system leaves it alone; destroying the
// current one sets it to null and does not bring back an earlier one.
RenderSystem* activeSystem = nullptr;

Vector3 Rgb(Color c) { return {c.r, c.g, c.b}; }
Vector4 Rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

SkyData SkyFrom(const SkyMaterial& m) {
    SkyData s;
    s.zenith = Rgb(m.ZenithColor);
    s.horizon = Rgb(m.HorizonColor);
    s.ground = Rgb(m.GroundColor);
    s.exponent = std::max(0.05f, m.Exponent);
    s.sunColor = Rgb(m.SunColor);
    s.sunSize = glm::radians(std::max(0.0f, m.SunSize));
    s.stars = std::clamp(m.Stars, 0.0f, 1.0f);
    return s;
}

// A null profile, or an effect the profile lacks, leaves the PostData defaults in place: exposure
// 1 and no fringes, saturation change or vignette.
PostData PostFrom(PostProcessProfile* profile) {
    PostData p;
    if (!profile) return p;
    p.exposure = profile->Exposure;
    if (auto* c = profile->TryGetChromaticAberration()) p.chromaticAberration = c->Intensity;
    if (auto* g = profile->TryGetColorGrading()) p.saturation = g->Saturation;
    if (auto* v = profile->TryGetVignette()) {
        p.vignetteIntensity = v->Intensity;
        p.vignetteColor = Rgb(v->Color);
        p.vignetteSmoothness = v->Smoothness;
    }
    return p;
}

}  // namespace

RenderSystem::RenderSystem() : defaultSky(std::make_shared<SkyMaterial>()) {
    activeSystem = this;
    // Made before any scene's meshes, the shared primitives sort first among
    // items of one surface, so the scenery they make up is drawn before the
    // ground it stands on and hides the ground's pixels behind it from the
    // lighting; and no frame pays for making one.
    for (int type = 0; type < 7; ++type)
        for (int detail = 0; detail < kDetailLevels; ++detail) PrimitiveMesh(static_cast<PrimitiveType>(type), detail);
}

// Skinning is released ahead of the other members, which are destroyed only after this body has
// run.
RenderSystem::~RenderSystem() {
    skinning.reset();
    if (activeSystem == this) activeSystem = nullptr;
}

RenderSystem* RenderSystem::active() { return activeSystem; }

// Builds each mesh on first request and keeps it, so the returned reference stays good as long as
// its slot is not reset. Box, Plane and None have one level: any detail asked of them lands in
// slot 0. None yields a mesh with nothing uploaded.
const GpuMesh& RenderSystem::PrimitiveMesh(PrimitiveType type, int detail) {
    const bool round = type != PrimitiveType::Box && type != PrimitiveType::Plane && type != PrimitiveType::None;
    detail = round ? std::clamp(detail, 0, kDetailLevels - 1) : 0;
    auto& slot = primitives[static_cast<std::size_t>(type)][static_cast<std::size_t>(detail)];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        // Eight segments is the least that still reads as round.
        const auto segments = [detail](int full) { return std::max(8, full >> detail); };
        // Each detail step halves the segment count, down to the floor of eight. For details 0, 1
        // and 2, a full count of 32 gives 32, 16 and 8, while 24 gives 24, 12 and 8, because 24 >>
        // 2 is 6 and is raised.
        switch (type) {
            case PrimitiveType::None: break;
            case PrimitiveType::Box: slot->Upload(Primitives::Box()); break;
            case PrimitiveType::Sphere: slot->Upload(Primitives::Sphere(segments(32))); break;
            case PrimitiveType::Capsule: slot->Upload(Primitives::Capsule(segments(24))); break;
            case PrimitiveType::Cylinder: slot->Upload(Primitives::Cylinder(segments(32))); break;
            case PrimitiveType::Cone: slot->Upload(Primitives::Cone(segments(32))); break;
            case PrimitiveType::Plane: slot->Upload(Primitives::Plane()); break;
        }
    }
    return *slot;
}

int RenderSystem::DetailFor(const GpuMesh& full, const Matrix4& model, const Matrix4& viewProjection,
                            float pixelsPerUnit) const {
    if (!gl.options.detailBySize) return 0;
    // WorldBounds takes a DrawItem, so a throwaway one carries the mesh and matrix. Measuring the
    // full mesh keeps the choice independent of the level picked before.
    DrawItem probe;
    probe.mesh = &full;
    probe.model = model;
    const BoundingSphere bounds = WorldBounds(probe);
    // The clip-space w is the distance along the view axis for a perspective camera and 1 for an
    // orthographic one. An object that straddles the camera plane can have a w near or below zero;
    // the division below then uses 0.001, which makes it count as very large and so fully
    // detailed.
    const float depth = (viewProjection * Vector4(bounds.centre, 1)).w;
    // Wholly behind the camera it is never seen (only its shadow may be).
    if (depth < -bounds.radius) return kDetailLevels - 1;
    // A circle of r pixels cut into n segments misses the curve by
    // r (1 - cos(pi / n)): under two pixels at every step chosen here.
    const float pixels = bounds.radius * pixelsPerUnit / std::max(depth, 1e-3f);
    // With a 60 degree view 1080 pixels high, pixelsPerUnit is about 935. A bounding radius of 0.5
    // then covers 117 pixels at depth 4 (level 0), 47 at depth 10 (level 1) and 23 at depth 20
    // (level 2).
    if (pixels >= 96) return 0;
    return pixels >= 24 ? 1 : 2;
}

// The end time is not set here: Render reads a negative one as not started yet. A duration of zero
// or less means a single frame.
void RenderSystem::AddLine(Vector3 start, Vector3 end, Color color, float duration) {
    debugLines.push_back({{start, Rgba(color)}, {end, Rgba(color)}, duration});
}

// The lists hold bare pointers into the world, so they are valid only while those components live
// and are rebuilt on every call. Disabled components are removed here, and FillList does not check
// for them again.
void RenderSystem::Gather(World& world) {
    cameras.clear();
    meshRenderers.clear();
    skeletons.clear();
    lights.clear();
    world.FindAll(cameras);
    world.FindAll(meshRenderers);
    world.FindAll(skeletons);
    skinned.clear();
    world.FindAll(skinned);
    std::erase_if(skinned, [](SkinnedMeshRenderer* s) { return !s->enabled(); });
    world.FindAll(lights);
    std::erase_if(cameras, [](Camera* c) { return !c->enabled(); });
    std::erase_if(meshRenderers, [](MeshRenderer* r) { return !r->enabled(); });
    std::erase_if(skeletons, [](SkeletonRenderer* s) { return !s->enabled(); });
    std::erase_if(lights, [](Light* l) { return !l->enabled(); });
    // By depth, keeping scene order among equals (insertion sort: few cameras,
    // and std::stable_sort would allocate).
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras[j]->Depth < cameras[j - 1]->Depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
}

void RenderSystem::FillList(const Camera& camera) {
    list.Clear();
    const Matrix4 projection = camera.projectionMatrix();
    const Matrix4 viewProjection = projection * camera.worldToCameraMatrix();
    // Pixels per world unit at one unit of depth (for a perspective camera;
    // an orthographic one has a depth of one everywhere).
    const float pixelsPerUnit = std::abs(projection[1][1]) * static_cast<float>(Screen::height()) * 0.5f;
    for (MeshRenderer* r : meshRenderers) {
        GameObject& object = *r->entity();
        if (!camera.DrawsLayer(object.layer)) continue;
        DrawItem item;
        item.model = object.placement().localToWorldMatrix();
        // A primitive takes precedence over an assigned Mesh, and a renderer with neither adds no
        // item.
        if (r->Primitive != PrimitiveType::None) {
            const GpuMesh& full = PrimitiveMesh(r->Primitive);
            item.mesh = &PrimitiveMesh(r->Primitive, DetailFor(full, item.model, viewProjection, pixelsPerUnit));
            if (gl.options.detailBySize) item.coarseMesh = &PrimitiveMesh(r->Primitive, kDetailLevels - 1);
        } else if (r->Mesh) {
            item.mesh = &r->Mesh->gpu();
        } else {
            continue;
        }
        // Without a material the DrawItem defaults stand: white, untextured, lit and opaque.
        if (const Material* m = r->Material.Get()) {
            item.color = Rgba(m->Color);
            item.texture = m->MainTexture ? &m->MainTexture->gpu() : nullptr;
            item.lit = m->Lit;
            item.transparent = m->Transparent;
        }
        // Reads item.transparent, so it has to come after the material block. Transparent items
        // cast no shadow, whatever the renderer asks for.
        item.castShadows = r->CastShadows && !item.transparent;
        item.receiveShadows = r->ReceiveShadows;
        list.items.push_back(item);
    }
    // Meshes are matched to skeletons by index. The second bound covers a CollectView before the
    // first Draw, when no meshes have been made. The model matrix stays identity, so the vertices
    // are taken as world positions; the same holds for the skinned meshes below.
    for (std::size_t i = 0; i < skeletons.size() && i < skeletonMeshes.size(); ++i) {
        if (!skeletonMeshes[i] || !camera.DrawsLayer(skeletons[i]->entity()->layer)) continue;
        DrawItem item;
        item.mesh = skeletonMeshes[i];
        item.color = Rgba(skeletons[i]->Tint);
        item.castShadows = skeletons[i]->CastShadows;
        list.items.push_back(item);
    }
    for (std::size_t i = 0; i < skinned.size() && i < skinnedMeshes.size(); ++i) {
        if (!skinnedMeshes[i] || !camera.DrawsLayer(skinned[i]->entity()->layer)) continue;
        DrawItem item;
        item.mesh = skinnedMeshes[i];
        item.color = Rgba(skinned[i]->Tint);
        item.castShadows = skinned[i]->CastShadows;
        item.receiveShadows = skinned[i]->ReceiveShadows;
        list.items.push_back(item);
    }
    // Lights are not filtered by layer as the items are, so every camera receives the same ones.
    for (Light* light : lights) {
        Vector3 color = Rgb(light->Color) * light->Intensity;
        if (light->Type == LightType::Directional) {
            if (list.sun.present) continue;  // the first directional light is the sun
            list.sun.present = true;
            list.sun.direction = light->placement().forward();
            list.sun.color = color;
            list.sun.shadows = light->Shadows;
            list.sun.shadowStrength = std::clamp(light->ShadowStrength, 0.0f, 1.0f);
        } else {
            list.pointLights.push_back({light->placement().position(), color, light->Range});
        }
    }
    for (const TimedLine& line : debugLines) {
        list.lines.push_back(line.a);
        list.lines.push_back(line.b);
    }
}

// Fills the list without drawing or ageing debug lines. The result refers to the system's own
// list, which the next CollectView or Draw overwrites.
const RenderList& RenderSystem::CollectView(World& world, const Camera& camera) {
    Gather(world);
    FillList(camera);
    return list;
}

// The time is read once, so starting and expiring agree. A line of duration 2 first seen at time
// 10 ends at 12, and the first frame at or past 12 still draws it before it is erased. With
// drawing disabled, lines still age and go, so they do not pile up.
void RenderSystem::Render(World& world) {
    const double now = world.time().time();
    // A timed line's clock starts with the first frame that shows it.
    for (TimedLine& line : debugLines)
        if (line.duration > 0 && line.until < 0) line.until = now + line.duration;

    if (drawEnabled) Draw(world);
    // Lines for one frame have been shown; timed ones stay until their time is up.
    std::erase_if(debugLines, [now](const TimedLine& l) { return l.duration <= 0 || l.until <= now; });
}

void RenderSystem::Draw(World& world) {
    const int width = Screen::width(), height = Screen::height();
    Gather(world);
    RenderSettings* settings = world.FindFirst<RenderSettings>();
    if (settings && !settings->enabled()) settings = nullptr;
    const SkyMaterial& sky = settings && settings->Sky ? *settings->Sky : *defaultSky;

    // Null results are pushed too, which keeps the indices in step with the skeletons; FillList
    // skips them. This runs ahead of the camera loop, so the work is done once however many
    // cameras there are.
    skeletonMeshes.clear();
    for (SkeletonRenderer* s : skeletons) skeletonMeshes.push_back(s->UpdateMesh());
    skinnedMeshes.clear();
    // Created at the first frame that has an enabled skinned renderer. The loop below dereferences
    // it only when the list is not empty, and by then it exists.
    if (!skinned.empty() && !skinning) skinning = std::make_unique<SkinningPass>();
    for (SkinnedMeshRenderer* s : skinned) skinnedMeshes.push_back(s->Skin(*skinning));

    gl.BeginFrame(width, height);
    PostProcessProfile* profile = nullptr;
    for (Camera* camera : cameras) {
        FillList(*camera);
        // Has to come before the fog, which may take its colour from list.sky.horizon.
        list.sky = SkyFrom(sky);
        if (settings)
            list.fog = {settings->FogEnabled, settings->FogColorFromSky ? list.sky.horizon : Rgb(settings->FogColor),
                        settings->FogDensity};
        const Transform& t = camera->placement();
        // The view object is reused from camera to camera, so each ViewData field is assigned
        // here; a new field left out would carry over the previous camera's value.
        view.view = camera->worldToCameraMatrix();
        view.projection = camera->projectionMatrix();
        view.position = t.position();
        view.forward = t.forward();
        view.nearPlane = camera->NearClipPlane;
        view.farPlane = camera->FarClipPlane;
        view.fieldOfView = camera->FieldOfView;
        view.aspect = camera->aspect();
        view.clearToSky = camera->ClearFlags == CameraClearFlags::Skybox;
        view.clearColor = Rgb(camera->BackgroundColor);
        // Light from above is 60% zenith and 40% horizon: reds of 0.15 and 0.65 give 0.35 before
        // the intensity is applied. It comes from the sky even if the camera clears to a plain
        // colour.
        view.ambientSky = glm::mix(list.sky.zenith, list.sky.horizon, 0.4f) * sky.AmbientIntensity;
        view.ambientGround = list.sky.ground * sky.AmbientIntensity;
        view.shadowDistance = camera->ShadowDistance;
        gl.DrawView(view, list);
        // Overwritten on each pass, so the camera with the highest Depth decides the
        // post-processing of the whole frame, even when its profile is null.
        profile = camera->PostProcess.Get();
    }
    gl.Resolve(PostFrom(profile));
}

namespace Debug {

// With no active system the line is silently dropped.
void DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
    if (RenderSystem* s = RenderSystem::active()) s->AddLine(start, end, color, duration);
}

// The direction is not normalised, so its length is the length of the ray: (0, 0, 5) ends five
// units from the start.
void DrawRay(Vector3 start, Vector3 direction, Color color, float duration) {
    DrawLine(start, start + direction, color, duration);
}

}  // namespace Debug
}  // namespace Engine
