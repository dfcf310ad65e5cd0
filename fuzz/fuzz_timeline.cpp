// Timeline files: read and checked, then a timeline that is accepted is played
// through on objects named after its targets, with a seek back half way.
#include <filesystem>
#include <set>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/register_types.h"
#include "engine/timeline/register_types.h"
#include "engine/timeline/timeline_file.h"
#include "engine/timeline/timeline_player.h"
#include "fuzz/fuzz_support.h"

namespace {

// The registry is allocated on the first call and never freed, so every World built for later
// inputs can share it without registering the types again.
const Engine::TypeRegistry& Types() {
    static Engine::TypeRegistry* r = [] {
        auto* t = new Engine::TypeRegistry();
        Engine::RegisterRenderTypes(*t);
        Engine::RegisterTimelineTypes(*t);
        return t;
    }();
    return *r;
}

void PlayThrough(const std::shared_ptr<Engine::Timeline>& timeline) {
    Engine::World world(Types(), std::filesystem::path());
    Engine::TimelinePlayer& player = world.CreateGameObject("Director").AddComponent<Engine::TimelinePlayer>();
    std::set<std::string> targets;
    // insert().second is true only for a name not seen before, so two tracks with the same target
    // share one object, and tracks with an empty target bind nothing.
    for (const Engine::TimelineTrack& t : timeline->tracks)
        if (!t.target.empty() && targets.insert(t.target).second) player.Bindings.push_back(&world.CreateGameObject(t.target));
    player.Timeline = timeline;
    player.Play();
    // A step is 1/17 of the duration: ten steps reach 10/17, the seek returns to 8.5/17, and the
    // 14 steps left are enough to pass the end. A player that stops earlier ends the loop.
    const float frame = timeline->duration / 17;
    for (int i = 0; i < 24 && player.IsPlaying(); ++i) {
        world.Step(frame);
        if (i == 9) player.Seek(timeline->duration / 2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    const auto timeline = Engine::ParseTimeline(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.timeline");
    if (timeline) PlayThrough(*timeline);
    return 0;
}
