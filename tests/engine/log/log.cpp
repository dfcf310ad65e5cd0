// The log reaches every attached sink, with the context object's name.
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"

using namespace Engine;

namespace {

// Two sinks are attached at once and both receive what is logged. The outer one ends with three
// entries: two from the inner block and one logged after the inner sink is gone.
TEST(EngineCoreLog, CapturingSinksSeeLevelsMessagesAndContext) {
    TypeRegistry types;
    World world(types, "");
    GameObject& lamp = world.CreateGameObject("Lamp");
    CapturingLogSink outer;
    {
        CapturingLogSink inner;
        Log::Warning("flicker", &lamp);
        Log::Error("broken");
        ASSERT_EQ(inner.Entries().size(), 2u);
        EXPECT_EQ(inner.Entries()[0].level, LogLevel::Warning);
        EXPECT_EQ(inner.Entries()[0].context, "Lamp");
        EXPECT_EQ(inner.Entries()[1].context, "");
        // Contains accepts a part of the message, but the level has to match as well.
        EXPECT_TRUE(inner.Contains(LogLevel::Error, "brok"));
        EXPECT_FALSE(inner.Contains(LogLevel::Info, "broken"));
    }
    Log::Info("after");
    EXPECT_EQ(outer.Entries().size(), 3u);
    EXPECT_TRUE(outer.Contains(LogLevel::Info, "after"));
}

}  // namespace
