/*
 * Points the plug-in path at a file that does not exist and checks that the queries still answer,
 * then checks the default path used when the environment variable is unset.
 */
#include "services/platform/android_extensions.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace {

using Quillfen::Platform::AndroidExtensions;

// The set-up happens once per run, so this program only tries the run without a plug-in.
TEST(AndroidExtensions, WithoutAPluginSetUpSucceedsAndThereIsNoHeadset) {
    ::setenv("QUILLFEN_PLATFORM_PLUGIN", "/nonexistent/libquillfen_platform.so", 1);
    Engine::CapturingLogSink log;
    EXPECT_EQ(AndroidExtensions::PluginPath(), "/nonexistent/libquillfen_platform.so");
    EXPECT_FALSE(AndroidExtensions::HasHeadset());
    EXPECT_FALSE(AndroidExtensions::HasPlugin());
    EXPECT_FALSE(AndroidExtensions::HasHeadset());
    // Three queries, one entry: the failed load is reported by the first and not tried or logged
    // again by the others. It counts as information, not as an error.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Info);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "/nonexistent/libquillfen_platform.so"));
    ::unsetenv("QUILLFEN_PLATFORM_PLUGIN");
}

TEST(AndroidExtensions, ThePluginIsLookedForBesideTheProgram) {
    ::unsetenv("QUILLFEN_PLATFORM_PLUGIN");
    // On Linux this link names the running executable, so the expected folder does not depend on
    // the working directory.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(AndroidExtensions::PluginPath(), program.parent_path() / "libquillfen_platform.so");
}

}  // namespace
