#pragma once
// Reading sound files (WAV, FLAC, Ogg Vorbis and the rest libsndfile knows):
// whole files decoded to float at the output rate, cue points with their
// labels, and an open file read piece by piece for streaming.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/sound_bank.h"

namespace Engine::Audio {

/// A decoded file. Throws std::runtime_error with libsndfile's reason when the
/// file is missing, broken or not a sound, or has more than two channels.
struct DecodedSound {
    SampleData samples;           ///< At the requested rate.
    std::vector<Marker> markers;  ///< Cue points, at the requested rate, sorted.
    int fileRate = 0;             ///< The file's own rate in Hz.
};
DecodedSound DecodeSoundFile(const std::filesystem::path& file, int outputRate);

/// Only the file's format, channels, rate and cue points (for streamed sounds).
struct SoundFileInfo {
    int channels = 0;             ///< 1 or 2.
    int rate = 0;                 ///< Hz.
    std::uint64_t frames = 0;     ///< At the file's rate.
    std::vector<Marker> markers;  ///< At the requested output rate.
};
SoundFileInfo ProbeSoundFile(const std::filesystem::path& file, int outputRate);

/// Linear-interpolated rate change of one channel.
std::vector<float> Resample(const std::vector<float>& in, int fromRate, int toRate);

}  // namespace Engine::Audio
