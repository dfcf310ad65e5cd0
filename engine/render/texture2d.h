#pragma once
// A picture from a PNG file in content, kept on the CPU and uploaded to the GPU
// when first drawn.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/asset/asset.h"

namespace Engine {

namespace Gpu { class Texture; }
class AssetDatabase;
template <class T> class TypeBuilder;

class Texture2D : public Asset {
public:
    Texture2D();
    ~Texture2D() override;
    static void Describe(TypeBuilder<Texture2D>& t);

    /// Replaces the pixels: width * height RGBA8 values, top row first.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    int width() const { return w; }
    int height() const { return h; }
    const std::vector<std::uint8_t>& pixels() const { return rgba; }
    /// The RGBA8 value at (x, y), y from the top; clamped to the picture.
    const std::uint8_t* Pixel(int x, int y) const;

    /// The GPU copy (made on first use; needs the GL context).
    const Gpu::Texture& gpu() const;

    /// Reads a PNG file; throws ContentError naming the file when it cannot.
    static std::shared_ptr<Texture2D> LoadPng(const std::filesystem::path& file);

private:
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    mutable std::unique_ptr<Gpu::Texture> uploaded;
};

}  // namespace Engine
