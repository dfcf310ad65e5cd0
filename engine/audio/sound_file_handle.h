#pragma once
// An open sound file, read through libsndfile with bounded work: the file is
// read through our own reads and seeks, each counted against a budget, so a
// header that sends the decoder round in circles ends in a refusal instead of
// a hang. Used by everything that opens sound files (decoding, probing, streams).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/result.h"

struct sf_private_tag;
typedef struct sf_private_tag SNDFILE;

namespace Engine::Audio {

/// Limits on sound files read at run time.
struct SoundFileLimits {
    static constexpr int kMaxChannels = 2;                ///< Mono and stereo only.
    static constexpr int kMinRate = 8000;                 ///< Hz.
    static constexpr int kMaxRate = 192000;               ///< Hz.
    static constexpr double kMaxSeconds = 4 * 3600;       ///< Longest sound, streamed or not.
    static constexpr double kMaxDecodedSeconds = 30;      ///< Longer sounds are streamed, not decoded whole.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(1) << 30;  ///< 1 GiB.
    /// No codec packs more frames into a byte than this (FLAC silence reaches a
    /// few hundred); a header that claims more describes data that is not there.
    static constexpr std::uint64_t kMaxFramesPerByte = 1u << 16;
    static constexpr std::uint64_t kOpenCalls = 1u << 16;   ///< Reads and seeks allowed while the header is read.
};

/// What the header of a sound file says, once it passed the limits.
struct SoundFormat {
    int channels = 0;          ///< 1 or 2.
    int rate = 0;              ///< Hz, kMinRate..kMaxRate.
    std::uint64_t frames = 0;  ///< At the file's rate, > 0, at most kMaxSeconds long.
    std::uintmax_t bytes = 0;  ///< Size of the file.
};

class SoundFileHandle {
public:
    /// Opens `file` and checks its header against SoundFileLimits. Fails with
    /// NotFound (no such file), BadContent (not a sound, or one the decoder
    /// cannot finish reading the header of), Unsupported (channels or rate beyond
    /// the limits) or TooLarge (length or size beyond them); the message says
    /// what, without the file's name.
    static Result<std::unique_ptr<SoundFileHandle>> Open(const std::filesystem::path& file);
    ~SoundFileHandle();
    SoundFileHandle(const SoundFileHandle&) = delete;
    SoundFileHandle& operator=(const SoundFileHandle&) = delete;

    const SoundFormat& format() const { return info; }
    SNDFILE* get() const { return sound; }

    /// Reads up to `frames` interleaved frames into `out`; 0 at the end or on an error.
    std::int64_t Read(float* out, std::int64_t frames);
    /// Back to the first frame (with a new pass's budget); false when the file cannot seek.
    bool Rewind();

private:
    SoundFileHandle() = default;
    static std::int64_t Length(void* self);
    static std::int64_t Seek(std::int64_t offset, int whence, void* self);
    static std::int64_t ReadBytes(void* to, std::int64_t count, void* self);
    static std::int64_t Write(const void*, std::int64_t, void*) { return 0; }
    static std::int64_t Tell(void* self);
    bool Spend();
    void ReadBudget();

    std::FILE* file = nullptr;
    SNDFILE* sound = nullptr;
    SoundFormat info;
    std::uint64_t callsLeft = SoundFileLimits::kOpenCalls;
};

}  // namespace Engine::Audio
