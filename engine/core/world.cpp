// The World's services and its frame loop.
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/system.h"
#include "engine/core/world_impl.h"
#include "engine/reflect/type_info.h"
#include "engine/routine/routine_scheduler.h"

namespace Engine {

namespace {
/// Clears the in-frame state even when a content error leaves Step early.
struct FrameScope {
    bool& inFrame;
    RoutineScheduler& routines;
    FrameScope(bool& f, RoutineScheduler& r) : inFrame(f), routines(r) {
        inFrame = true;
        routines.BeginFrame();
    }
    // Being a destructor, this also runs when an exception leaves Step, so the next frame starts
    // from a closed one.
    ~FrameScope() {
        inFrame = false;
        routines.EndFrame();
    }
};
}  // namespace

World::World(const TypeRegistry& types, std::filesystem::path contentRoot)
    : registry(types),
      // No content folder (tests that build in code) or one without a build list: no scenes to load.
      buildList(!contentRoot.empty() && std::filesystem::exists(contentRoot / "manifest.json") ? Manifest::Load(contentRoot)
                                                                                              : Manifest{}),
      assetDb(types, contentRoot),
      scheduler(std::make_unique<RoutineScheduler>(clock)),
      impl(std::make_unique<Impl>()) {
    for (const auto& [name, path] : buildList.resources) assetDb.AddResource(name, path);
    auto persistent = std::make_unique<Scene>();
    persistent->name = "Persistent";
    persistent->isLoaded = true;
    scenes.push_back(std::move(persistent));
    // A second scene from the start means scenes.back() is not the persistent one, so objects can
    // be created before any scene is loaded.
    auto untitled = std::make_unique<Scene>();
    untitled->isLoaded = true;
    scenes.push_back(std::move(untitled));
}

World::~World() {
    systems.clear();  // systems may be gone already; teardown needs none of them
    // Goes backwards so that the persistent scene is emptied last. The scheduler is released only
    // afterwards, since routines() dereferences it and teardown may still need it.
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) DestroyAll(**it);
    scheduler.reset();
}

void World::AddSystem(System& system) {
    if (std::find(systems.begin(), systems.end(), &system) == systems.end()) systems.push_back(&system);
}

void World::RemoveSystem(System& system) { systems.erase(std::remove(systems.begin(), systems.end(), &system), systems.end()); }

template <class Call>
void World::RunList(FrameList list, Call call) {
    auto& components = impl->lists[static_cast<int>(list)];
    const std::size_t n = components.size();  // components added now take part from the next moment
    // Access is by index because a call may add components and make the vector reallocate. The
    // list must not shrink during the loop; removed entries are null slots until CompactList
    // closes them.
    for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = components[i]) call(*c);
    }
    CompactList(list);
}

void World::CompactList(FrameList list) {
    const int k = static_cast<int>(list);
    if (impl->holes[k] == 0) return;
    auto& components = impl->lists[k];
    std::size_t kept = 0;
    for (Component* c : components) {
        if (!c) continue;
        // Each component remembers its own slot, so the number must follow the move: [A, null, B]
        // becomes [A, B], and B's slot goes from 2 to 1.
        c->listSlot[k] = static_cast<int>(kept);
        components[kept++] = c;
    }
    components.resize(kept);
    impl->holes[k] = 0;
}

void World::Step(float dt) {
    FrameScope frame(impl->inFrame, *scheduler);
    // Written as a negated comparison so that NaN is caught together with negative values.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;  // a bad clock must not poison game time
    const float capped = std::min(dt, clock.longestFrame);
    clock.unscaledFrameDelta = dt;
    // The cap and the speed apply to game time only. With longestFrame 0.1 and gameSpeed 2, a dt
    // of 0.5 gives a frameDelta of 0.2 but an unscaledFrameDelta of 0.5.
    clock.frameDelta = capped * clock.gameSpeed;
    clock.frames += 1;
    clock.gameTime += clock.frameDelta;
    clock.unscaledGameTime += clock.unscaledFrameDelta;

    RunStarts();

    // Physics steps catch the fixed clock up with game time.
    constexpr double kSlack = 1e-7;
    // With both clocks at zero, a frame of 0.05 s runs two steps of 0.02 and leaves 0.01 for later
    // frames. The slack keeps a rounding error from pushing a due step into the next frame.
    while (clock.fixedTime + Time::kStepSeconds <= clock.gameTime + kSlack) {
        clock.fixedTime += Time::kStepSeconds;
        clock.inFixedStep = true;
        // Repeated for each step, so a component activated during one step has begun before the
        // next.
        RunStarts();
        RunList(FrameList::OnPhysicsStep, [](Component& c) { c.OnPhysicsStep(); });
        for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->FixedStep(*this);
        clock.inFixedStep = false;
    }

    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->BeforeFrame(*this);
    // Systems may have activated components in BeforeFrame; these must begin before their first
    // OnFrame.
    RunStarts();
    RunList(FrameList::OnFrame, [](Component& c) { c.OnFrame(); });
    scheduler->RunFramePhase();
    RunList(FrameList::OnLateFrame, [](Component& c) { c.OnLateFrame(); });
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->Render(*this);
    scheduler->RunEndOfFramePhase();
    // Destruction waits until the components, systems and routines have had their turn, and comes
    // before the scene switch.
    ProcessDestroys();
    ProcessSceneLoads();
}

GameObject& World::CreateGameObject(std::string name) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    registry.Stamp(*object);
    // The reference is taken first because the shared pointer is moved into the scene; `roots`
    // holds only a plain pointer.
    GameObject& made = *object;
    Scene& scene = *scenes.back();
    AddOwned(scene, std::move(object));
    scene.roots.push_back(&made);
    return made;
}

GameObject* World::Find(std::string_view name) const {
    // ForEachObject cannot stop early, so the check on `found` keeps the first match. The
    // persistent scene is visited first and wins over later ones.
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.Name() == name && o.activeInTree()) found = &o;
    });
    return found;
}

GameObject* World::FindFirstWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.tag == tag && o.activeInTree()) found = &o;
    });
    return found;
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    // `out` is not cleared, so a caller that reuses its vector must empty it first.
    ForEachObject([&](GameObject& o) {
        if (o.tag == tag && o.activeInTree()) out.push_back(&o);
    });
}

const Scene& World::activeScene() const { return *scenes.back(); }

}  // namespace Engine
