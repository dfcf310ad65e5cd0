#pragma once
// Reading back what the screen (the default framebuffer) holds.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine::Platform {

/// The screen's pixels as RGBA8, bottom row first (so (x, y) is at
/// (y * width + x) * 4 with y up from the bottom, like screen points).
void ReadScreen(int& width, int& height, std::vector<std::uint8_t>& rgba);

/// Writes the screen to a picture file (top row first, as pictures are stored),
/// making folders as needed: JPEG for a ".jpg" or ".jpeg" name, PNG for ".png"
/// (either case). Throws std::runtime_error naming the file when it has another
/// extension or cannot be written.
void WriteScreenshot(const std::filesystem::path& path);

}  // namespace Engine::Platform
