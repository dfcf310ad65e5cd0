/*
 * Reads the back buffer through OpenGL, turns the rows top-down, makes the picture opaque and
 * encodes it with stb in the format its extension names. It needs a current GL context and has to
 * run after drawing but before the buffer swap.
 */
#include "engine/platform/screen_capture.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <stdexcept>

#include <stb/stb_image_write.h>

#include "engine/render/gl_api.h"
#include "engine/render/screen.h"

namespace Engine::Platform {

void ReadScreen(int& width, int& height, std::vector<std::uint8_t>& rgba) {
    width = Screen::width();
    height = Screen::height();
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The read buffer setting belongs to the bound framebuffer, so the bind comes first.
    // Framebuffer 0 stays bound afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

namespace {
enum class PictureFormat { Png, Jpeg, Unknown };

PictureFormat FormatOf(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // tolower is undefined for negative values, so the lambda takes each character as unsigned.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".png") return PictureFormat::Png;
    if (ext == ".jpg" || ext == ".jpeg") return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

constexpr int kJpegQuality = 92;  ///< 1..100; high enough that the interface's thin lines stay clean.
}  // namespace

Status WriteScreenshot(const std::filesystem::path& path) {
    // Checked before anything else, so an unsupported name costs no read-back and creates no
    // folders.
    const PictureFormat format = FormatOf(path);
    if (format == PictureFormat::Unknown)
        return Status::Fail(ErrorCode::Unsupported, path.string() + ": screenshots are .png, .jpg or .jpeg files");
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    ReadScreen(width, height, pixels);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(pixels.size());
    // With a height of 720, output row 0 comes from row 719 and output row 719 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * row], &pixels[static_cast<std::size_t>(height - 1 - y) * row], row);
    // The image is opaque; drop what blending left in alpha.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    // A folder that cannot be made is not reported here; the write below then fails and gives Io.
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    // Both stb writers return 0 on failure. Only the PNG one takes a row stride; the JPEG one
    // expects tightly packed rows.
    const int written = format == PictureFormat::Png
                            ? stbi_write_png(path.string().c_str(), width, height, 4, flipped.data(), static_cast<int>(row))
                            : stbi_write_jpg(path.string().c_str(), width, height, 4, flipped.data(), kJpegQuality);
    if (!written) return Status::Fail(ErrorCode::Io, path.string() + ": cannot write the screenshot");
    return {};
}

}  // namespace Engine::Platform
