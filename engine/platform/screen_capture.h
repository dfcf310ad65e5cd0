#pragma once
// Reading back what the screen (the default framebuffer) holds.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/result.h"

namespace Engine::Platform {

/// The screen's pixels as RGBA8, bottom row first (so (x, y) is at
/// (y * width + x) * 4 with y up from the bottom, like screen points).
void ReadScreen(int& width, int& height, std::vector<std::uint8_t>& rgba);

/// Writes the screen to a picture file (top row first, as pictures are stored),
/// making folders as needed: JPEG for a ".jpg" or ".jpeg" name, PNG for ".png"
/// (either case). Fails naming the file: Unsupported for another extension, Io
/// when it cannot be written.
Status WriteScreenshot(const std::filesystem::path& path);

}  // namespace Engine::Platform
