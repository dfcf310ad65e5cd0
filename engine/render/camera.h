#pragma once
// A perspective camera looking along its transform's +z. Draws the layers in
// CullingMask over its sky or a clear colour, then its post-processing
// profile. The main camera is the enabled camera on the object tagged
// "ViewCamera". Screen points are in pixels with the origin at the
// bottom-left corner of the screen.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/math/ray.h"
#include "engine/render/post_process_profile.h"

namespace Engine {

template <class T> class TypeBuilder;
class World;

enum class CameraClearFlags { Skybox, SolidColor };

class Camera : public Component {
public:
    static void Describe(TypeBuilder<Camera>& t);

    float FieldOfView = 60;             ///< Vertical, degrees.
    float NearClipPlane = 0.3f;         ///< Nearest distance drawn.
    float FarClipPlane = 1000;          ///< Farthest distance drawn.
    CameraClearFlags ClearFlags = CameraClearFlags::Skybox;  ///< What is behind everything.
    Color BackgroundColor{0.19f, 0.30f, 0.47f, 1};           ///< Clear colour for SolidColor.
    int CullingMask = -1;               ///< Bit per layer drawn; -1 draws all. May change any time.
    float Depth = 0;                    ///< Cameras draw in increasing depth order.
    float ShadowDistance = 60;          ///< How far from the camera shadows reach.
    Ref<PostProcessProfile> PostProcess;  ///< Effects after the 3D image; none for none.

    /// The main camera of the loaded scenes, or null.
    static Camera* Main(const World& world);

    float aspect() const;                 ///< Screen width over height.
    Matrix4 worldToCameraMatrix() const;  ///< View matrix (camera space: x right, y up, z forward).
    Matrix4 projectionMatrix() const;     ///< Camera space to clip space (depth -1..1).

    /// Screen pixel (x, y) of a world point; z is its distance in front of the camera
    /// along the view direction (negative behind it).
    Vector3 ToScreen(Vector3 world) const;
    /// The world point at screen pixel (x, y) and distance z in front of the camera.
    Vector3 FromScreen(Vector3 screen) const;
    /// A ray from the near plane through screen pixel (x, y).
    Ray RayThroughScreen(Vector2 screen) const;
    /// Whether the layer is drawn by this camera.
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (CullingMask >> layer) & 1; }
};

}  // namespace Engine
