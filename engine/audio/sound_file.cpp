/*
 * Turns sound files into float channels and cue markers on the output rate's time line. Both entry
 * points go through SoundFileHandle::Open, so the header has passed its limits before the rate is
 * divided by or the channel count sizes a buffer. Decoding then reads interleaved pieces, splits
 * them into channels, resamples each and adds the markers. Probing takes the header's figures and
 * the markers without decoding samples.
 */
#include "engine/audio/sound_file.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <sndfile.h>

namespace Engine::Audio {
namespace {

// Gives an empty list when the file has no cues or they cannot be read, so missing cues never make
// a sound fail to load.
std::vector<Marker> ReadCues(SNDFILE* f, int fileRate, int outputRate) {
    std::vector<Marker> markers;
    std::uint32_t count = 0;
    if (sf_command(f, SFC_GET_CUE_COUNT, &count, sizeof count) == 0 || count == 0) return markers;
    // SF_CUES holds 100 cue points with 256-byte names, about 28 KB, so it is kept off the stack.
    auto cues = std::make_unique<SF_CUES>();
    std::memset(cues.get(), 0, sizeof(SF_CUES));
    if (sf_command(f, SFC_GET_CUE, cues.get(), sizeof(SF_CUES)) == 0) return markers;
    const double scale = static_cast<double>(outputRate) / fileRate;
    // The count comes from the file's data, so the loop also stops at the 100 entries the array
    // holds.
    for (std::uint32_t i = 0; i < cues->cue_count && i < 100; ++i) {
        const SF_CUE_POINT& c = cues->cue_points[i];
        // The sample offset is the cue's place in the data; some writers leave it
        // zero and give the place as the position instead.
        const std::uint32_t at = c.sample_offset != 0 ? c.sample_offset : c.position;
        Marker m;
        // Adding 0.5 rounds to the nearest frame: cue 100 at 44100 Hz lies at 108.84 when played
        // at 48000 Hz and becomes 109.
        m.frame = static_cast<std::uint64_t>(at * scale + 0.5);
        m.id = static_cast<std::uint32_t>(c.indx);
        // A name that fills its array may have no terminator, so the length is bounded by the
        // array.
        m.label.assign(c.name, strnlen(c.name, sizeof c.name));
        markers.push_back(std::move(m));
    }
    // Cues need not be stored in time order; the stable sort keeps the file's order for those on
    // the same frame.
    std::stable_sort(markers.begin(), markers.end(), [](const Marker& a, const Marker& b) { return a.frame < b.frame; });
    return markers;
}

}  // namespace

std::vector<float> Resample(const std::vector<float>& in, int fromRate, int toRate) {
    if (fromRate == toRate || in.empty()) return in;
    const double step = static_cast<double>(fromRate) / toRate;
    // Rounds down, which keeps `j` below inside the input: 3 samples from 24000 to 48000 Hz have a
    // step of 0.5 and give 6, the last read at 2.5. Input shorter than one step gives an empty
    // result.
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
    std::vector<float> out(outFrames);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto j = static_cast<std::size_t>(at);
        const float t = static_cast<float>(at - static_cast<double>(j));
        const float a = in[j];
        // Past the last sample there is nothing to blend towards, so that sample is held.
        const float b = j + 1 < in.size() ? in[j + 1] : a;
        out[i] = a + (b - a) * t;
    }
    return out;
}

Result<DecodedSound> DecodeSoundFile(const std::filesystem::path& path, int outputRate) {
    auto opened = SoundFileHandle::Open(path);
    if (!opened) return opened.state();
    SoundFileHandle& f = **opened;
    const SoundFormat& format = f.format();
    const double seconds = static_cast<double>(format.frames) / format.rate;
    if (seconds > SoundFileLimits::kMaxDecodedSeconds)
        return Status::Fail(ErrorCode::TooLarge, "is " + std::to_string(static_cast<long long>(seconds)) +
                                                     " s long; sounds over " +
                                                     std::to_string(static_cast<int>(SoundFileLimits::kMaxDecodedSeconds)) +
                                                     " s are streamed");
    // Read piece by piece up to what the header claims (already within the
    // limits), so a header that lies about its length costs nothing extra.
    constexpr std::int64_t kPiece = 16384;
    std::vector<float> piece(static_cast<std::size_t>(kPiece * format.channels));
    std::vector<float> left, right;
    std::uint64_t got = 0;
    while (got < format.frames) {
        const auto want = static_cast<std::int64_t>(std::min<std::uint64_t>(kPiece, format.frames - got));
        const std::int64_t n = f.Read(piece.data(), want);
        // An early end or a decoding error keeps the frames read so far; only a file that gives
        // none at all is refused below.
        if (n <= 0) break;
        for (std::int64_t i = 0; i < n; ++i) {
            // Frames are interleaved, so in stereo frame 1 has its left sample at index 2 and its
            // right at 3.
            left.push_back(piece[static_cast<std::size_t>(i * format.channels)]);
            if (format.channels == 2) right.push_back(piece[static_cast<std::size_t>(i * 2 + 1)]);
        }
        got += static_cast<std::uint64_t>(n);
    }
    if (got == 0) return Status::Fail(ErrorCode::BadContent, std::string("cannot be decoded (") + sf_strerror(f.get()) + ")");
    DecodedSound out;
    out.fileRate = format.rate;
    out.samples.channels = format.channels;
    out.samples.left = Resample(left, format.rate, outputRate);
    if (format.channels == 2) out.samples.right = Resample(right, format.rate, outputRate);
    // Counts frames at the output rate. Both channels had equal lengths before Resample, so the
    // left one speaks for both.
    out.samples.frames = out.samples.left.size();
    out.markers = ReadCues(f.get(), format.rate, outputRate);
    return out;
}

Result<SoundFileInfo> ProbeSoundFile(const std::filesystem::path& path, int outputRate) {
    auto opened = SoundFileHandle::Open(path);
    if (!opened) return opened.state();
    const SoundFormat& format = (*opened)->format();
    SoundFileInfo out;
    out.channels = format.channels;
    out.rate = format.rate;
    // This is the header's claim at the file's rate, not a count of decoded frames.
    out.frames = format.frames;
    out.markers = ReadCues((*opened)->get(), format.rate, outputRate);
    return out;
}

}  // namespace Engine::Audio
