/*
 * Loads the real desktop plug-in and drives it through its context and headset calls, then checks
 * that libraries which cannot serve as plug-ins yield null and a message.
 */
#include "services/platform/platform_plugin.h"

#include <gtest/gtest.h>

namespace {

using Quillfen::Platform::PlatformPlugin;

TEST(PlatformPlugin, TheDesktopPluginLoadsTakesTheActivityAndAnswersTheHeadsetQuery) {
    std::string problem;
    std::unique_ptr<PlatformPlugin> plugin = PlatformPlugin::Load(QF_PLATFORM_PLUGIN, problem);
    ASSERT_NE(plugin, nullptr) << problem;
    EXPECT_TRUE(problem.empty());
    const QuillfenActivity activity{kQuillfenPluginAbi, "test"};
    plugin->SetContext(activity);
    // The tests run with SDL's dummy audio driver, whose only output is no headset.
    EXPECT_FALSE(plugin->HasHeadset());
}

TEST(PlatformPlugin, ALibraryThatIsMissingOrNoPluginIsRefusedWithItsName) {
    // The first path fails to open, so only the text up to the colon is fixed and the loader's own
    // words may follow. The second is a real library that opens but is no plug-in.
    const std::pair<const char*, const char*> cases[] = {
        {"/nonexistent/libquillfen_platform.so", "/nonexistent/libquillfen_platform.so: "},
        {"libm.so.6", "libm.so.6: not a platform plug-in"},
    };
    for (const auto& [path, message] : cases) {
        std::string problem;
        EXPECT_EQ(PlatformPlugin::Load(path, problem), nullptr) << path;
        EXPECT_EQ(problem.rfind(message, 0), 0u) << problem;
    }
}

}  // namespace
