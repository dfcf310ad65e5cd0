// Renders the mother and the child with the game's renderer through the
// offscreen driver: a contact sheet of six phases of the walk, seen from the
// side and from three quarters, a close-up of both standing, and one of the
// three villagers standing together.
//
//   SDL_VIDEODRIVER=offscreen characterpictures <content folder> <output folder>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "animation/register_types.h"
#include "app/game_types.h"
#include "engine/animation/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen_capture.h"
#include "engine/platform/window.h"
#include "engine/reflect/type_info.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_types.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"

using namespace Engine;
using Quillfen::MotionMatching::MixamoMotionData;
using Quillfen::MotionMatching::MoMaAnimator;

namespace {

// One body in the picture together with the clip and frame it is to be held at. The animator
// pointer leads into the Studio's world, so a Figure is of use only while that Studio exists.
struct Figure {
    MoMaAnimator* animator;
    Ref<MixamoMotionData> clip;
    std::uint32_t frame;
};

// A small set for one picture: ground, sun and camera come with the constructor, Add places the
// bodies, and Shoot poses them and writes the file. Nothing takes a figure away again, so each
// picture is given a Studio of its own.
class Studio {
public:
    // The loaders are registered before anything else because Add loads meshes and clips through
    // this world's asset database.
    Studio(const TypeRegistry& types, const std::filesystem::path& content) : world(types, content) {
        RegisterRenderLoaders(world.assets());
        Quillfen::RegisterAnimationLoaders(world.assets());
        world.AddSystem(render);
        auto ground = std::make_shared<Material>();
        ground->Color = {0.30f, 0.42f, 0.20f, 1};
        world.assets().Add("studio/Ground.mat", ground);
        GameObject& plane = world.CreateGameObject("Ground");
        auto& r = plane.AddComponent<MeshRenderer>();
        r.Primitive = PrimitiveType::Plane;
        r.Material = Ref<Material>(ground);
        plane.placement().localScale = {40, 1, 40};
        GameObject& sun = world.CreateGameObject("Sun");
        auto& light = sun.AddComponent<Light>();
        light.Color = {1.0f, 0.86f, 0.70f, 1};
        light.Intensity = 2.4f;
        light.ShadowStrength = 0.75f;
        sun.placement().SetEulerAngles({38, 55, 0});
        GameObject& eye = world.CreateGameObject("Camera");
        eye.tag = "ViewCamera";
        // Kept so that Shoot can aim this camera and set its field of view for the picture at
        // hand.
        camera = &eye.AddComponent<Camera>();
        camera->ShadowDistance = 30;
    }

    // Builds both asset paths from the names given: body "Mother" with clip "Walk" loads
    // assets/characters/Mother.skinmesh and assets/animation/MotherWalk.moclip. A new body
    // therefore needs files named in the same way.
    void Add(const char* body, const char* clip, std::uint32_t frame, Vector3 at, float yaw) {
        GameObject& o = world.CreateGameObject(body);
        o.SetActive(false);  // wakes once its fields are set, as a loaded scene's objects do
        o.placement().localPosition = at;
        o.placement().SetEulerAngles({0, yaw, 0});
        auto& skin = o.AddComponent<SkinnedMeshRenderer>();
        skin.Mesh = world.assets().Load<SkinnedMesh>(std::string("assets/characters/") + body + ".skinmesh");
        o.AddComponent<Skeleton>();
        auto& animator = o.AddComponent<MoMaAnimator>();
        auto data = world.assets().Load<MixamoMotionData>(std::string("assets/animation/") + body + clip + ".moclip");
        animator.CurrentClip = data;
        o.SetActive(true);
        // The frame is only noted here; it is applied in Shoot, once the animator has been
        // started.
        figures.push_back({&animator, data, frame});
    }

    // Needs the figures to have been added already, since it poses what is in the list at the time
    // of the call.
    void Shoot(Vector3 from, Vector3 at, float fov, const std::filesystem::path& file) {
        camera->placement().SetPosition(from);
        camera->placement().LookAt(at);
        camera->FieldOfView = fov;
        world.Step(1.0f / 60);  // starts the animators
        // The poses go in between the two steps: after the first, which starts the animators, and
        // before the second, so that the picture is taken of a world that was stepped with the
        // wanted frames set.
        for (const Figure& f : figures) f.animator->SetPose(*f.clip, f.frame);
        world.Step(1.0f / 60);
        Platform::WriteScreenshot(file);
        std::printf("wrote %s\n", file.string().c_str());
    }

    World world;
    // Declared as a member so that it lives as long as the Studio; it is constructed before the
    // constructor's body runs and hands it to the world.
    RenderSystem render;
    Camera* camera = nullptr;
    std::vector<Figure> figures;
};

}  // namespace

// Makes four kinds of picture with one window and one type registry, both of which outlive the
// Studios built in the blocks below. A wrong argument count returns 2 before anything is set up.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: characterpictures <content folder> <output folder>\n");
        return 2;
    }
    // The last argument 0 leaves a driver already chosen in the environment alone. This has to
    // come before the window is made, as SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path content = argv[1], out = argv[2];
    TypeRegistry types;
    RegisterGameTypes(types);
    Platform::WindowSettings settings;
    settings.width = 1500;
    settings.height = 640;
    settings.pace = false;
    Platform::Window window(settings);

    const int phases = 6;
    // View 0 is the side and view 1 the three-quarter picture; the same twelve figures are placed
    // anew for each.
    for (int view = 0; view < 2; ++view) {
        Studio studio(types, content);
        for (int i = 0; i < phases; ++i) {
            // Six phases spread over one gait cycle of each body's walk.
            const float x = (static_cast<float>(i) - 2.5f) * 1.15f;
            // Integer division spreads the frames: with a cycle of 59 the mother gets 0, 9, 19,
            // 29, 39 and 49, and with 34 the child gets 0, 5, 11, 17, 22 and 28. The end of the
            // cycle is not reached, as it would repeat the first phase. The child's row lies at z
            // -0.6, nearer to the camera, which stands at negative z.
            studio.Add("Mother", "Walk", static_cast<std::uint32_t>(i * 59 / phases), {x, 0, 0.6f}, 90);
            studio.Add("Child", "Walk", static_cast<std::uint32_t>(i * 34 / phases), {x, 0, -0.6f}, 90);
        }
        // A distant camera with a narrow field of view keeps perspective weak, so the bodies along
        // the row appear at nearly the same size.
        if (view == 0) studio.Shoot({0, 0.9f, -11}, {0, 0.75f, 0}, 18, out / "characters-walk-side.png");
        else studio.Shoot({7.5f, 2.2f, -7.0f}, {0.2f, 0.6f, 0}, 21, out / "characters-walk-three-quarter.png");
    }
    {
        Studio studio(types, content);
        studio.Add("Mother", "Idle", 0, {-0.35f, 0, 0}, 200);
        studio.Add("Child", "Idle", 120, {0.45f, 0, -0.1f}, 165);
        studio.Shoot({0.3f, 1.2f, -3.6f}, {0.05f, 0.85f, 0}, 30, out / "characters-standing.png");
    }
    {
        Studio studio(types, content);
        studio.Add("Farmer", "Idle", 40, {-0.85f, 0, 0.1f}, 195);
        studio.Add("Carter", "Idle", 260, {0.05f, 0, -0.15f}, 175);
        studio.Add("Herbwife", "Idle", 150, {0.9f, 0, 0.05f}, 160);
        studio.Shoot({0.2f, 1.35f, -5.2f}, {0.05f, 0.9f, 0}, 30, out / "villagers-standing.png");
    }
    {
        // Four phases of each villager's walk side by side; a gait cycle is 71, 58 and 85 frames.
        Studio studio(types, content);
        const struct {
            const char* body;
            std::uint32_t cycle;
        } rows[] = {{"Farmer", 71}, {"Carter", 58}, {"Herbwife", 85}};
        // Counts the figures across all three villagers, 0 to 11, while i starts again at 0 for
        // each one: at sets the place in the row and i the phase.
        int at = 0;
        // For the farmer the frames are 0, 17, 35 and 53. Neighbours stand 0.92 apart, and at / 4
        // is 0, 1 or 2 by villager, which shifts each group by a further 0.3: figure 3 stands at
        // -2.6 and figure 4 at -1.38, a gap of 1.22. The whole row runs from -5.36 to 5.36,
        // centred on the camera.
        for (const auto& row : rows)
            for (int i = 0; i < 4; ++i, ++at)
                studio.Add(row.body, "Walk", static_cast<std::uint32_t>(i * row.cycle / 4),
                           {(static_cast<float>(at) - 5.5f) * 0.92f + static_cast<float>(at / 4 - 1) * 0.3f, 0, 0}, 90);
        studio.Shoot({0, 0.95f, -16}, {0, 0.85f, 0}, 19, out / "villagers-walk-side.png");
    }
    return 0;
}
