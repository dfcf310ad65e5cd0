#pragma once
// A rendered mix written as a WAV file of 32-bit float samples, for listening
// to a headless run afterwards (--audio-out).
#include <filesystem>
#include <vector>

namespace Engine {

/// Writes interleaved samples; false (nothing half-written is left) when the file cannot be written.
bool WriteWavFile(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels, int rate);

}  // namespace Engine
