// portraits [--out DIR] [--size PIXELS]
//
// Draws the portraits of the encounter speakers (the mother, the child, the
// farmer and the carter), each with four expressions (neutral, worried, glad,
// angry), and writes them as "<Who><Expression>.png" with a transparent
// surround. They are painted from shapes, lit from the evening side, and
// drawn at four times their size and averaged for smooth edges.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stb_image_write.h>

#include "tools/portraits/faces.h"

int main(int argc, char** argv) {
    std::filesystem::path out = "content/assets/ui/portraits";
    int size = 256;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--size" && i + 1 < argc) size = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: portraits [--out DIR] [--size PIXELS]\n");
            return 2;
        }
    }
    if (size < 32 || size > 2048) {
        std::fprintf(stderr, "portraits: --size must be from 32 to 2048\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    for (const Portraits::Person& person : Portraits::Speakers())
        for (std::size_t e = 0; e < Portraits::kExpressionNames.size(); ++e) {
            Portraits::Canvas canvas(size, 4);
            Portraits::DrawPortrait(canvas, person, static_cast<Portraits::Expression>(e));
            const auto rgba = canvas.Finish();
            const std::filesystem::path file = out / (person.name + Portraits::kExpressionNames[e] + ".png");
            if (!stbi_write_png(file.string().c_str(), size, size, 4, rgba.data(), size * 4)) {
                std::fprintf(stderr, "portraits: cannot write %s\n", file.string().c_str());
                return 1;
            }
            std::printf("%s\n", file.string().c_str());
        }
    return 0;
}
