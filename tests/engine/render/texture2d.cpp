/*
 * Writes small files to the temporary folder and loads them back: a real picture to check size,
 * row order, alpha and clamping, then a text file and an absent one, which must both end in a
 * ContentError.
 */
#include "engine/render/texture2d.h"

#include <fstream>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "engine/content/content_error.h"

namespace Engine {
namespace {

TEST(Texture2D, LoadsPngPicturesTopRowFirst) {
    // Four RGBA pixels, left to right and top row first. The stride of 8 passed to the writer is 2
    // pixels * 4 bytes.
    const std::uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 255, 255, 255, 0};
    auto path = std::filesystem::temp_directory_path() / "quillfen_texture.png";
    // Stops here if the write fails, since the load below needs the file.
    ASSERT_TRUE(stbi_write_png(path.string().c_str(), 2, 2, 4, pixels, 8));
    auto texture = Texture2D::LoadPng(path);
    ASSERT_EQ(texture->width(), 2);
    ASSERT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->Pixel(0, 0)[0], 255);  // top-left red
    EXPECT_EQ(texture->Pixel(1, 0)[1], 255);  // top-right green
    EXPECT_EQ(texture->Pixel(0, 1)[2], 255);  // bottom-left blue
    EXPECT_EQ(texture->Pixel(0, 1)[3], 128);
    EXPECT_EQ(texture->Pixel(9, 9), texture->Pixel(1, 1));  // clamped
}

TEST(Texture2D, UnreadableFilesNameTheFile) {
    auto path = std::filesystem::temp_directory_path() / "quillfen_not_a_picture.png";
    std::ofstream(path) << "hello";
    try {
        Texture2D::LoadPng(path);
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("quillfen_not_a_picture.png"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Texture2D::LoadPng(std::filesystem::temp_directory_path() / "quillfen_missing.png"), ContentError);
}

}  // namespace
}  // namespace Engine
