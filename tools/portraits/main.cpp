// portraits [--out DIR] [--size PIXELS] [--sheet FILE]
//
// Draws the portraits of the encounter speakers (the mother, the child, the
// farmer and the carter), each with four expressions (neutral, worried, glad,
// angry), and writes them as "<Who><Expression>.png" with a transparent
// surround. They are painted from shapes, lit from the evening side, and
// drawn at four times their size and averaged for smooth edges. With --sheet,
// every portrait is also laid out on one picture, a speaker a row, for docs/.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "tools/portraits/faces.h"

int main(int argc, char** argv) {
    std::filesystem::path out = "content/assets/ui/portraits";
    int size = 256;
    std::filesystem::path sheetFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--size" && i + 1 < argc) size = std::atoi(argv[++i]);
        else if (a == "--sheet" && i + 1 < argc) sheetFile = argv[++i];
        else {
            std::fprintf(stderr, "usage: portraits [--out DIR] [--size PIXELS] [--sheet FILE]\n");
            return 2;
        }
    }
    if (size < 32 || size > 2048) {
        std::fprintf(stderr, "portraits: --size must be from 32 to 2048\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    const std::size_t faces = Portraits::kExpressionNames.size(), people = Portraits::Speakers().size();
    const std::size_t row = faces * static_cast<std::size_t>(size) * 4;
    std::vector<std::uint8_t> sheet(row * people * static_cast<std::size_t>(size), 0);
    for (std::size_t who = 0; who < people; ++who)
        for (std::size_t e = 0; e < faces; ++e) {
            const Portraits::Person& person = Portraits::Speakers()[who];
            Portraits::Canvas canvas(size, 4);
            Portraits::DrawPortrait(canvas, person, static_cast<Portraits::Expression>(e));
            const auto rgba = canvas.Finish();
            const std::filesystem::path file = out / (person.name + Portraits::kExpressionNames[e] + ".png");
            if (!stbi_write_png(file.string().c_str(), size, size, 4, rgba.data(), size * 4)) {
                std::fprintf(stderr, "portraits: cannot write %s\n", file.string().c_str());
                return 1;
            }
            std::printf("%s\n", file.string().c_str());
            for (int y = 0; y < size; ++y)
                std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(y) * size * 4, size * 4,
                            sheet.begin() + static_cast<std::ptrdiff_t>((who * static_cast<std::size_t>(size) +
                                                                         static_cast<std::size_t>(y)) * row +
                                                                        e * static_cast<std::size_t>(size) * 4));
        }
    const int sheetWidth = static_cast<int>(faces) * size, sheetHeight = static_cast<int>(people) * size;
    if (!sheetFile.empty() &&
        !stbi_write_png(sheetFile.string().c_str(), sheetWidth, sheetHeight, 4, sheet.data(), sheetWidth * 4)) {
        std::fprintf(stderr, "portraits: cannot write %s\n", sheetFile.string().c_str());
        return 1;
    }
    return 0;
}
