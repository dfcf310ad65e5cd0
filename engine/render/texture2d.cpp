/*
 * Keeps a picture as RGBA8 bytes and builds its GPU texture lazily from them. LoadPng decodes a
 * file and hands the bytes to SetPixels, which drops the GPU copy; the next gpu() call uploads
 * afresh. An empty picture draws as one white pixel.
 */
#include "engine/render/texture2d.h"

#include <algorithm>
#include <cstring>

#include <stb/stb_image.h>

#include "engine/reflect/describe.h"
#include "engine/render/gpu.h"

namespace Engine {

// Defined here because the header only forward-declares Gpu::Texture, and the unique_ptr needs the
// full type to destroy it.
Texture2D::Texture2D() = default;
Texture2D::~Texture2D() = default;

void Texture2D::Describe(TypeBuilder<Texture2D>& t) { t.Base<Asset>(); }

void Texture2D::SetPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    w = std::max(0, width);
    h = std::max(0, height);
    rgba = std::move(pixels);
    // Cuts or zero-fills the data to exactly w * h * 4 bytes, the size that Pixel and the upload
    // rely on.
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    uploaded.reset();
}

const std::uint8_t* Texture2D::Pixel(int x, int y) const {
    // Also keeps clamp from getting an upper bound of -1.
    if (rgba.empty()) return nullptr;
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
}

const Gpu::Texture& Texture2D::gpu() const {
    if (!uploaded) {
        static const std::uint8_t white[4] = {255, 255, 255, 255};
        uploaded = rgba.empty() ? std::make_unique<Gpu::Texture>(1, 1, white)
                                : std::make_unique<Gpu::Texture>(w, h, rgba.data());
    }
    return *uploaded;
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        throw ContentError(file.string() + ": not a readable PNG picture (" + (why ? why : "unknown reason") + ")");
    }
    std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    auto texture = std::make_shared<Texture2D>();
    texture->SetPixels(width, height, std::move(pixels));
    return texture;
}

}  // namespace Engine
