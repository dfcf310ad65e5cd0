/*
 * Builds a 44-byte header in memory, then writes it and the raw samples to a side file that takes
 * the target's name only after a successful flush.
 */
#include "app/wav_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace Engine {
namespace {

// Shifts out the lowest byte first, so 0x01020304 is stored as 04 03 02 01 on any host.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, std::uint16_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

bool WriteWavFile(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels, int rate) {
    const auto bytes = static_cast<std::uint32_t>(interleaved.size() * sizeof(float));
    std::string header = "RIFF";
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the samples.
    Put32(header, 36 + bytes);
    header += "WAVEfmt ";
    Put32(header, 16);
    Put16(header, 3);  // IEEE float
    Put16(header, static_cast<std::uint16_t>(channels));
    Put32(header, static_cast<std::uint32_t>(rate));
    // Bytes per second: 48000 Hz in stereo gives 48000 * 2 * 4 = 384000, with 8 bytes per frame in
    // the next field.
    Put32(header, static_cast<std::uint32_t>(rate * channels * 4));
    Put16(header, static_cast<std::uint16_t>(channels * 4));
    Put16(header, 32);
    header += "data";
    Put32(header, bytes);

    // Written beside the target and renamed over it, so a failed write leaves no torn file.
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(header.data(), static_cast<std::streamsize>(header.size()));
        // Little-endian hosts only, as every platform the program runs on is.
        out.write(reinterpret_cast<const char*>(interleaved.data()), static_cast<std::streamsize>(bytes));
        // A failed open or write leaves the stream in its failed state, so this one test covers
        // them too.
        if (!out.flush()) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    return !error;
}

}  // namespace Engine
