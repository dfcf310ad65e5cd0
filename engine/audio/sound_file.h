#pragma once
// Reading sound files (WAV, FLAC, Ogg Vorbis and the rest libsndfile knows):
// whole files decoded to float at the output rate, cue points with their
// labels, and what a streamed file holds. Files are outside input: their
// headers are checked against SoundFileLimits before anything is decoded.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_file_handle.h"
#include "engine/core/result.h"

namespace Engine::Audio {

/// A decoded file.
struct DecodedSound {
    SampleData samples;           ///< At the requested rate.
    std::vector<Marker> markers;  ///< Cue points, at the requested rate, sorted.
    int fileRate = 0;             ///< The file's own rate in Hz.
};
/// Decodes a whole file. Fails as SoundFileHandle::Open does, with TooLarge for a
/// file longer than kMaxDecodedSeconds (stream it instead) and BadContent when no
/// frame decodes; the message says what, without the file's name.
Result<DecodedSound> DecodeSoundFile(const std::filesystem::path& file, int outputRate);

/// Only the file's format, channels, rate and cue points (for streamed sounds).
struct SoundFileInfo {
    int channels = 0;             ///< 1 or 2.
    int rate = 0;                 ///< Hz.
    std::uint64_t frames = 0;     ///< At the file's rate.
    std::vector<Marker> markers;  ///< At the requested output rate.
    /// Longer than kMaxDecodedSeconds: played as a stream.
    bool Long() const { return static_cast<double>(frames) / rate > SoundFileLimits::kMaxDecodedSeconds; }
};
/// Reads the header and cue points only. Fails as SoundFileHandle::Open does.
Result<SoundFileInfo> ProbeSoundFile(const std::filesystem::path& file, int outputRate);

/// Linear-interpolated rate change of one channel.
std::vector<float> Resample(const std::vector<float>& in, int fromRate, int toRate);

}  // namespace Engine::Audio
