#pragma once
// A rendered mix written as a WAV file of 32-bit float samples while it is
// mixed, for listening to a headless run afterwards (--audio-out). Samples go
// to "<file>.partial" as they come, so memory stays at one frame's mix however
// long the run; Finish writes the sizes into the header and renames the file
// over its target, so a failed or cut-short run leaves no torn file there.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/result.h"

namespace Engine {

class WavWriter {
public:
    /// A WAV file holds at most 4 GiB of samples (its sizes are 32-bit): about
    /// three hours of 48 kHz stereo. Samples beyond are left out and told at Finish.
    static constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

    /// Opens "<file>.partial"; Io when it cannot be made.
    static Result<std::unique_ptr<WavWriter>> Open(std::filesystem::path file, int channels, int rate);
    ~WavWriter();  ///< Unfinished: removes the partial file.
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Appends interleaved samples.
    void Append(const std::vector<float>& interleaved);
    /// Writes the sizes and renames the file over its target. Io when a write
    /// failed, TooLarge (the file is kept) when the run was longer than a WAV holds.
    Status Finish();

private:
    WavWriter(std::filesystem::path file, int channels, int rate);
    std::filesystem::path target, partial;
    int channels, rate;
    std::ofstream out;
    std::uint64_t dataBytes = 0;
    bool cut = false;
};

}  // namespace Engine
