/*
 * Opens a sound file for libsndfile through callbacks that spend from a call budget. Open checks
 * the size on disk, lets the decoder parse the header under the opening budget, checks the
 * resulting format and then refills the budget for the first pass. From there Read consumes
 * frames, and Rewind starts another pass with a full budget. Once the budget is gone, seeks fail
 * and reads return nothing, which the decoder sees as a failing or ended file.
 */
#include "engine/audio/sound_file_handle.h"

#include <sndfile.h>

#include <algorithm>
#include <string>

namespace Engine::Audio {
namespace {

std::string Seconds(double s) { return std::to_string(static_cast<long long>(s + 0.5)) + " s"; }

/// Refuses a format beyond SoundFileLimits.
Status CheckFormat(const SF_INFO& sf, std::uintmax_t bytes) {
    using L = SoundFileLimits;
    if (sf.channels < 1 || sf.channels > L::kMaxChannels)
        return Status::Fail(ErrorCode::Unsupported,
                            "has " + std::to_string(sf.channels) + " channels; only mono and stereo are played");
    // Also guarantees a rate above zero for the division into seconds further down.
    if (sf.samplerate < L::kMinRate || sf.samplerate > L::kMaxRate)
        return Status::Fail(ErrorCode::Unsupported, "has an unsupported sample rate of " + std::to_string(sf.samplerate) +
                                                     " Hz (" + std::to_string(L::kMinRate) + ".." +
                                                     std::to_string(L::kMaxRate) + " are played)");
    // Has to come before the cast to unsigned, which would turn a negative count into a huge one.
    if (sf.frames <= 0) return Status::Fail(ErrorCode::BadContent, "holds no samples");
    const auto frames = static_cast<std::uint64_t>(sf.frames);
    // Dividing avoids the overflow that multiplying the limit by the size could risk, and the max
    // avoids dividing by zero. A 1000-byte file claiming 70,000,000 frames comes to 70,000 per
    // byte, over the 65,536 allowed.
    if (frames / std::max<std::uintmax_t>(bytes, 1) > L::kMaxFramesPerByte)
        return Status::Fail(ErrorCode::BadContent, "claims " + std::to_string(frames) + " frames in " +
                                                       std::to_string(bytes) + " bytes, more than any file that size holds");
    const double seconds = static_cast<double>(frames) / sf.samplerate;
    if (seconds > L::kMaxSeconds)
        return Status::Fail(ErrorCode::TooLarge, "is " + Seconds(seconds) + " long, over the limit of " + Seconds(L::kMaxSeconds));
    return {};
}

}  // namespace

Result<std::unique_ptr<SoundFileHandle>> SoundFileHandle::Open(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Status::Fail(ErrorCode::NotFound, "file not found");
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) return Status::Fail(ErrorCode::Io, "cannot be read (" + ec.message() + ")");
    if (bytes > SoundFileLimits::kMaxFileBytes)
        return Status::Fail(ErrorCode::TooLarge, "is " + std::to_string(bytes >> 20) + " MiB, over the limit of " +
                                                     std::to_string(SoundFileLimits::kMaxFileBytes >> 20) + " MiB");
    // The constructor is private, so std::make_unique cannot call it. From here on, each early
    // return closes whatever is already open through the destructor.
    std::unique_ptr<SoundFileHandle> h(new SoundFileHandle());
    h->file = std::fopen(path.string().c_str(), "rb");
    if (!h->file) return Status::Fail(ErrorCode::Io, "cannot be opened");
    // Set before the decoder starts, because Length answers from it while the header is being
    // parsed.
    h->info.bytes = bytes;
    SF_VIRTUAL_IO io{&SoundFileHandle::Length, &SoundFileHandle::Seek, &SoundFileHandle::ReadBytes,
                     &SoundFileHandle::Write, &SoundFileHandle::Tell};
    SF_INFO sf{};
    // The decoder keeps this pointer and hands it to every callback, so the handle must stay at
    // one address; it lives on the heap and cannot be copied.
    h->sound = sf_open_virtual(&io, SFM_READ, &sf, h.get());
    if (!h->sound) {
        // An empty budget means the decoder was cut off while parsing, so the message says that
        // instead of giving the decoder's own error.
        if (h->callsLeft == 0) return Status::Fail(ErrorCode::BadContent, "has a header the decoder cannot finish reading");
        // No sound handle exists after a failed open; with null, sf_strerror reports the error of
        // that open.
        return Status::Fail(ErrorCode::BadContent, std::string("is not a readable sound file (") + sf_strerror(nullptr) + ")");
    }
    if (Status s = CheckFormat(sf, bytes); !s) return s;
    h->info.channels = sf.channels;
    h->info.rate = sf.samplerate;
    h->info.frames = static_cast<std::uint64_t>(sf.frames);
    // Drops what is left of the opening budget: a 1,000,000-byte file now gets 65,536 + 1,000,000
    // calls.
    h->ReadBudget();
    return h;
}

SoundFileHandle::~SoundFileHandle() {
    // The decoder goes first, since its callbacks use `file`, which libsndfile does not close
    // itself.
    if (sound) sf_close(sound);
    if (file) std::fclose(file);
}

std::int64_t SoundFileHandle::Read(float* out, std::int64_t frames) {
    const sf_count_t got = sf_readf_float(sound, out, frames);
    return got > 0 ? got : 0;
}

bool SoundFileHandle::Rewind() {
    // Refilled before seeking, because the seek itself spends a call and would fail on an empty
    // budget.
    ReadBudget();
    return sf_seek(sound, 0, SEEK_SET) == 0;
}

// One pass over the file may take a call per byte, at worst, and no more.
void SoundFileHandle::ReadBudget() { callsLeft = SoundFileLimits::kOpenCalls + info.bytes; }

bool SoundFileHandle::Spend() {
    if (callsLeft == 0) return false;
    --callsLeft;
    return true;
}

std::int64_t SoundFileHandle::Length(void* self) { return static_cast<std::int64_t>(static_cast<SoundFileHandle*>(self)->info.bytes); }

std::int64_t SoundFileHandle::Seek(std::int64_t offset, int whence, void* self) {
    auto& h = *static_cast<SoundFileHandle*>(self);
    // Spend is tested first, so a seek that fails is charged as well.
    if (!h.Spend() || std::fseek(h.file, static_cast<long>(offset), whence) != 0) return -1;
    return std::ftell(h.file);
}

std::int64_t SoundFileHandle::ReadBytes(void* to, std::int64_t count, void* self) {
    auto& h = *static_cast<SoundFileHandle*>(self);
    // An empty request costs nothing; a spent budget looks like the end of the file.
    if (count <= 0 || !h.Spend()) return 0;
    return static_cast<std::int64_t>(std::fread(to, 1, static_cast<std::size_t>(count), h.file));
}

// Not charged to the budget, unlike Seek and ReadBytes.
std::int64_t SoundFileHandle::Tell(void* self) { return std::ftell(static_cast<SoundFileHandle*>(self)->file); }

}  // namespace Engine::Audio
