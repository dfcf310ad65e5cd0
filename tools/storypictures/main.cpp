// Renders the story's pictures from the main menu's countryside (the game's
// own meadow, house, pond and woods) with the mother and the child posed from
// their motion clips, through the offscreen driver: the four pictures of the
// new-game sequence and a picture for each of the child's traits (and one for
// none), each with its own light and grade, as assets/menus/StoryShots.json
// (written by content/assets/menus/build_menus.py) lists them.
//
//   SDL_VIDEODRIVER=offscreen storypictures <content folder> <output folder>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "animation/register_types.h"
#include "animation/walk_or_stand.h"
#include "survival/menus/slow_orbit.h"
#include "app/game_types.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/content/json_file.h"
#include "engine/core/world.h"
#include "engine/platform/screen_capture.h"
#include "engine/platform/window.h"
#include "engine/reflect/type_info.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/post_process_profile.h"
#include "engine/render/register_types.h"
#include "engine/render/render_system.h"
#include "engine/ui/register_types.h"

using namespace Engine;
using Quillfen::MotionMatching::MixamoMotionData;
using Quillfen::MotionMatching::MoMaAnimator;

namespace {

Vector3 Vec(const Json& v) { return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()}; }
Color Rgb(const Json& v) { return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>(), 1}; }

class Stage {
public:
    Stage(const TypeRegistry& types, const std::filesystem::path& content) : world(types, content) {
        RegisterRenderLoaders(world.assets());
        RegisterUILoaders(world.assets());
        Quillfen::RegisterAnimationLoaders(world.assets());
        world.AddSystem(render);
        world.LoadScene("MainMenu");
        // Only the countryside: the menu's widgets, sound and turning view stay out of the pictures.
        for (const char* name : {"Canvas", "Audio", "Screen", "Menu"})
            if (GameObject* o = world.Find(name)) o->SetActive(false);
        camera = world.FindFirst<Camera>();
        camera->entity()->FindComponent<Quillfen::UI::SlowOrbit>()->SetEnabled(false);
        sun = world.FindFirst<Light>();
    }

    /// One picture of StoryShots.json.
    void Shoot(const Json& shot, const std::filesystem::path& out) {
        Place("Mother", shot.at("Mother"));
        Place("Child", shot.at("Child"));
        camera->placement().SetPosition(Vec(shot.at("eye")));
        camera->placement().LookAt(Vec(shot.at("target")));
        camera->FieldOfView = shot.at("fov").get<float>();
        sun->Color = Rgb(shot.at("sun"));
        sun->Intensity = shot.at("intensity").get<float>();
        sun->placement().SetEulerAngles(Vec(shot.at("sunEuler")));
        PostProcessProfile& grade = *camera->PostProcess;
        grade.ColorGrading.Saturation = shot.at("saturation").get<float>();
        grade.Vignette.Intensity = shot.at("vignette").get<float>();
        grade.Vignette.Color = Rgb(shot.at("edge"));
        grade.Exposure = shot.at("exposure").get<float>();
        grade.ChromaticAberration.Intensity = 0.04f;
        world.Step(1.0f / 60);  // starts the animators
        for (const Posed& p : posed) p.animator->SetPose(*p.clip, p.frame);
        world.Step(1.0f / 60);
        const std::filesystem::path file = out / shot.at("file").get<std::string>();
        Platform::WriteScreenshot(file);
        std::printf("wrote %s\n", file.string().c_str());
        posed.clear();
    }

private:
    void Place(const char* who, const Json& figure) {
        GameObject& body = *world.Find(who);
        body.placement().SetPosition(Vec(figure.at("position")));
        body.placement().SetEulerAngles({0, figure.at("yaw").get<float>(), 0});
        // The pose is set by hand: the menu's own choice of clip stays out of it.
        if (auto* chooser = body.FindComponent<Quillfen::MotionMatching::WalkOrStand>()) chooser->SetEnabled(false);
        auto* animator = body.FindComponent<MoMaAnimator>();
        const std::string clip = std::string("assets/animation/") + who + figure.at("clip").get<std::string>() + ".moclip";
        auto data = world.assets().Load<MixamoMotionData>(clip);
        animator->CurrentClip = data;
        posed.push_back({animator, data, figure.at("frame").get<std::uint32_t>()});
    }

    struct Posed {
        MoMaAnimator* animator;
        Ref<MixamoMotionData> clip;
        std::uint32_t frame;
    };
    World world;
    RenderSystem render;
    Camera* camera = nullptr;
    Light* sun = nullptr;
    std::vector<Posed> posed;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: storypictures <content folder> <output folder>\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path content = argv[1], out = argv[2];
    std::filesystem::create_directories(out);
    TypeRegistry types;
    RegisterGameTypes(types);
    Platform::WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.pace = false;
    Platform::Window window(settings);

    const Json shots = ReadJsonFile(content / "assets/menus/StoryShots.json", "assets/menus/StoryShots.json");
    for (const Json& shot : shots.at("shots")) {
        Stage stage(types, content);
        stage.Shoot(shot, out);
    }
    return 0;
}
