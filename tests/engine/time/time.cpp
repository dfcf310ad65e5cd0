// Frame time as the World advances it: the cap, the time scale, the fixed step and the counters.
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"

using namespace Engine;

namespace {

/// Writes down the frame time seen inside each moment.
class Clockwatcher : public Component {
public:
    std::vector<float> fixed, frame;
    void OnPhysicsStep() override { fixed.push_back(world().time().frameSeconds()); }
    void OnFrame() override { frame.push_back(world().time().frameSeconds()); }
};

TEST(EngineCoreTime, FrameTimeIsCappedScaledAndCounted) {
    TypeRegistry types;
    World world(types, "");
    auto& watcher = world.CreateGameObject("Watcher").AddComponent<Clockwatcher>();
    Time& time = world.time();
    world.Step(0.1f);
    EXPECT_EQ(time.framesBegun(), 1);
    EXPECT_FLOAT_EQ(time.frameSeconds(), 0.1f);
    EXPECT_EQ(watcher.fixed.size(), 5u);
    EXPECT_FLOAT_EQ(watcher.fixed[0], 0.02f);
    world.Step(5.0f);  // a stall: game time moves by the cap only
    EXPECT_FLOAT_EQ(time.frameSeconds(), time.longestFrame);
    EXPECT_FLOAT_EQ(time.realFrameSeconds(), 5.0f);
    EXPECT_NEAR(time.time(), 0.1 + 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(time.realElapsed(), 5.1, 1e-6);
    time.gameSpeed = 0;
    watcher.fixed.clear();
    world.Step(0.1f);
    EXPECT_EQ(time.frameSeconds(), 0.0f);
    EXPECT_TRUE(watcher.fixed.empty()) << "paused game time takes no physics steps";
    time.gameSpeed = 2;
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(time.frameSeconds(), 0.2f);
    EXPECT_EQ(watcher.fixed.size(), 10u);
    EXPECT_EQ(time.framesBegun(), 4);
    EXPECT_EQ(watcher.frame.size(), 4u);
    EXPECT_GT(time.wallSeconds(), 0.0);
    const double before = time.time();
    world.Step(std::nanf(""));
    world.Step(-1);
    EXPECT_EQ(time.time(), before) << "a broken frame time counts as none";
}

}  // namespace
