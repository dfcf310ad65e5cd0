// The modules of a run: made from the list in order, each called at its points
// of the run, detached newest first; the program's own list as the frame
// benchmarks build it.
#include "app/attached_modules.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/render_system.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_renderer.h"
#include "tests/engine/core/test_world.h"
#include "tests/support/game_types.h"

using namespace Engine;

namespace {

/// Writes down every call it gets; `open` is what its PollInput answers.
class Witness : public AppModule {
public:
    // The log is held by reference and shared by all witnesses of a test, so it shows the order of
    // calls between modules and not just within one. It must outlive them.
    Witness(std::string n, std::vector<std::string>& l, bool o = true) : name(std::move(n)), log(l), open(o) {}
    void Attach(World&) override { log.push_back(name + " attach"); }
    bool PollInput(InputState&) override {
        log.push_back(name + " poll");
        return open;
    }
    void EndFrame(World&) override { log.push_back(name + " end"); }
    void Detach(World&) override { log.push_back(name + " detach"); }

private:
    std::string name;
    std::vector<std::string>& log;
    bool open;
};

class Modules : public ::testing::Test {
protected:
    void Add(const std::string& name, bool open = true) {
        // The name and the answer are copied into the factory because it runs only when
        // AttachedModules is built, long after Add has returned.
        services.modules.push_back([this, name, open](const AppOptions&) { return std::make_unique<Witness>(name, log, open); });
    }
    TypeRegistry types;
    EngineTest::ContentFolder content;
    // Built from the two members above, so it must stay declared after them: members are
    // initialized in declaration order.
    World world{types, content.path()};
    AppServices services;
    std::vector<std::string> log;
};

TEST_F(Modules, AttachInListOrderAreAllPolledAndEndedAndDetachNewestFirst) {
    Add("a");
    services.modules.push_back([](const AppOptions&) -> std::unique_ptr<AppModule> { return nullptr; });  // no part in the run
    Add("b", false);
    Add("c");
    {
        // The inner scope ends the modules' life before the log is compared; without it the three
        // detach lines would be missing.
        AttachedModules modules(world, services, AppOptions{});
        EXPECT_FALSE(modules.PollInput(world.input()));  // b ends the run, but every module is still polled
        modules.EndFrame();
    }
    const std::vector<std::string> expected = {"a attach", "b attach", "c attach", "a poll", "b poll", "c poll",
                                               "a end",    "b end",    "c end",    "c detach", "b detach", "a detach"};
    EXPECT_EQ(log, expected);
}

TEST_F(Modules, ThoseAttachedBeforeAFactoryFailsAreDetached) {
    Add("a");
    // The second factory throws, so the third one is never reached and 'c' leaves no line in the
    // log.
    services.modules.push_back([](const AppOptions&) -> std::unique_ptr<AppModule> { throw std::runtime_error("no device"); });
    Add("c");
    // Construction never completes, so 'a detach' has to be logged while the exception is on its
    // way out of the constructor.
    EXPECT_THROW(AttachedModules(world, services, AppOptions{}), std::runtime_error);
    const std::vector<std::string> expected = {"a attach", "a detach"};
    EXPECT_EQ(log, expected);
}

// What the frame benchmarks build: the program's list, headless but drawing every frame.
TEST(ProgramModules, AHeadlessRunDrawingEveryFrameHasTheProgramsSystemsAndAWindow) {
    EngineTest::ContentFolder data;
    // Set before any module attaches, so that stored settings land in the temporary folder. The
    // setting is static and would outlast this test, hence the reset at the end.
    SettingsStore::UseDataDirectory(data.path());
    for (const bool drawEveryFrame : {false, true}) {
        SCOPED_TRACE(drawEveryFrame ? "drawing every frame" : "drawing nothing");
        World world(QuillfenTest::GameTypes(), std::filesystem::path(QF_SOURCE_DIR) / "content");
        AppServices services;
        AddPlatformModules(services);
        AppOptions options;
        options.headless = true;
        options.drawEveryFrame = drawEveryFrame;
        // Declared after the world and therefore destroyed before it, so the modules can still
        // reach the world when they detach.
        AttachedModules modules(world, services, options);
        EXPECT_NE(world.GetSystem<Physics::PhysicsWorld>(), nullptr);
        EXPECT_NE(world.GetSystem<NavMesh>(), nullptr);
        EXPECT_NE(world.GetSystem<Audio::SoundEngine>(), nullptr);
        // The drawing systems depend on the flag, while physics, navigation and sound are expected
        // in both passes.
        EXPECT_EQ(world.GetSystem<RenderSystem>() != nullptr, drawEveryFrame);
        EXPECT_EQ(world.GetSystem<UI::UIRenderer>() != nullptr, drawEveryFrame);
        // In the pass that draws nothing there is no render system, so the pointer is tested
        // before use.
        if (RenderSystem* render = world.GetSystem<RenderSystem>()) EXPECT_TRUE(render->drawEnabled);
    }
    SettingsStore::UseDataDirectory({});
}

}  // namespace
