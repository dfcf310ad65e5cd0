/*
 * Opens a window with a GL context, draws three frames and checks the screenshot asked for the
 * second. Each round polls events, steps the world, paints the default framebuffer and only then
 * calls Present, so the picture is complete when it can be captured. The PNG is then read back
 * from disk to check its size and which way up it is. Further Present calls show SDL's screen
 * saver setting following keepScreenAwake.
 */
#include "engine/platform/window.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/platform/screen_capture.h"
#include "engine/render/gl_api.h"
#include "engine/render/screen.h"

namespace Engine::Platform {
namespace {

TEST(Window, OpensAGlContextAndWritesScreenshotsOfChosenFrames) {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings s;
    s.width = 96;
    s.height = 64;
    s.pace = false;
    Window window(s);
    EXPECT_EQ(window.width(), 96);
    EXPECT_EQ(Screen::width(), 96);
    EXPECT_EQ(Screen::height(), 64);
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // The context must be at least GL 4.3: 4 * 10 + 3 = 43.
    EXPECT_GE(major * 10 + minor, 43);

    auto dir = std::filesystem::temp_directory_path() / "quillfen_window_test";
    std::filesystem::remove_all(dir);
    // The folder was just removed, so saving must create both levels.
    window.RequestScreenshot({2, dir / "nested" / "two.png"});
    TypeRegistry types;
    auto content = std::filesystem::temp_directory_path() / "quillfen_window_test_content";
    std::filesystem::create_directories(content);
    World world(types, content);
    for (int f = 1; f <= 3; ++f) {
        EXPECT_TRUE(window.PollEvents(world.input()));
        world.Step(0.02f);
        // Top half red, bottom half blue, to check the picture's orientation.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 96, 64);
        glEnable(GL_SCISSOR_TEST);
        // GL counts y from the bottom, so rows 32 to 63 are the top half.
        glScissor(0, 32, 96, 32);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, 0, 96, 32);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        window.Present(world.time());
    }
    ASSERT_EQ(window.screenshotsTaken().size(), 1u);
    // Keeping the screen awake follows the time settings.
    world.time().keepScreenAwake = true;
    window.Present(world.time());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    world.time().keepScreenAwake = false;
    window.Present(world.time());
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    int w = 0, h = 0, n = 0;
    stbi_uc* png = stbi_load((dir / "nested" / "two.png").string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 96);
    EXPECT_EQ(h, 64);
    EXPECT_EQ(png[0], 255);              // top-left pixel: red
    EXPECT_EQ(png[2], 0);
    // The image is stored from the top row down with 4 bytes a pixel, so row 63 is the bottom one
    // and + 2 picks blue.
    EXPECT_EQ(png[(63 * 96) * 4 + 2], 255);  // bottom-left: blue
    stbi_image_free(png);
}

}  // namespace
}  // namespace Engine::Platform
