/*
 * Maps points between world space and screen pixels for a perspective view, and registers the
 * camera's authored fields. ToScreen goes through the view and projection matrices, while
 * FromScreen works back from the field of view by trigonometry, so the two must keep the same
 * conventions. Nothing is cached: every conversion reads the transform, fields and screen size
 * afresh.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/render/screen.h"

namespace Engine {

// Only the first tagged object is considered: if its camera is absent or disabled the result is
// null, and no other object is tried.
Camera* Camera::Main(const World& world) {
    GameObject* object = world.FindFirstWithTag("ViewCamera");
    if (!object) return nullptr;
    Camera* camera = object->FindComponent<Camera>();
    return camera && camera->enabled() ? camera : nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = placement();
    // The transform's scale is left out, so a scaled object does not distort the view.
    Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(FieldOfView), aspect(), NearClipPlane, FarClipPlane);
}

Vector3 Camera::ToScreen(Vector3 world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    Vector4 clip = projectionMatrix() * view;
    // With this projection clip.w equals the view depth, so zero means a point in the camera's own
    // plane, which has no pixel.
    if (clip.w == 0) return {0, 0, view.z};
    Vector2 ndc = Vector2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::height()), view.z};
}

Vector3 Camera::FromScreen(Vector3 screen) const {
    // Half the view's height at distance 1: 60 degrees gives 0.577, so at z = 10 the top edge lies
    // 5.77 above the axis.
    float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
    float nx = screen.x / static_cast<float>(Screen::width()) * 2 - 1;
    float ny = screen.y / static_cast<float>(Screen::height()) * 2 - 1;
    Vector3 view(nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z);
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(view, 1));
}

Ray Camera::RayThroughScreen(Vector2 screen) const {
    Vector3 nearPoint = FromScreen({screen.x, screen.y, NearClipPlane});
    Vector3 farPoint = FromScreen({screen.x, screen.y, NearClipPlane + 1});
    return Ray(nearPoint, farPoint - nearPoint);
}

}  // namespace Engine

namespace Engine {

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Base<Component>();
    t.Field("FieldOfView", &Camera::FieldOfView);
    t.Field("NearClipPlane", &Camera::NearClipPlane);
    t.Field("FarClipPlane", &Camera::FarClipPlane);
    t.Field("ClearFlags", &Camera::ClearFlags);
    t.Field("BackgroundColor", &Camera::BackgroundColor);
    t.Field("CullingMask", &Camera::CullingMask);
    t.Field("Depth", &Camera::Depth);
    t.Field("ShadowDistance", &Camera::ShadowDistance);
    t.Field("PostProcess", &Camera::PostProcess);
}

}  // namespace Engine
