/*
 * Turns sound files into per-channel float samples through libsndfile. Decoding and probing open
 * the file through the same checks, so they reject the same formats by throwing, and both take
 * their markers from the file's cue points, already scaled to the output rate. Decoding reads all
 * frames in one call, splits the channels and resamples each one. Probing decodes no samples, so
 * its frame count stays at the file's rate while its markers do not.
 */
#include "engine/audio/sound_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <sndfile.h>

namespace Engine::Audio {
namespace {

struct FileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using File = std::unique_ptr<SNDFILE, FileCloser>;

File Open(const std::filesystem::path& path, SF_INFO& info) {
    if (!std::filesystem::exists(path)) throw std::runtime_error("file not found");
    // libsndfile wants the format field zero when a file is opened for reading, so the whole
    // struct is cleared first.
    info = {};
    File f(sf_open(path.string().c_str(), SFM_READ, &info));
    if (!f) throw std::runtime_error(std::string("not a readable sound file (") + sf_strerror(nullptr) + ")");
    if (info.channels < 1 || info.channels > 2)
        throw std::runtime_error("has " + std::to_string(info.channels) + " channels; only mono and stereo are played");
    if (info.samplerate < 1000 || info.samplerate > 384000)
        throw std::runtime_error("has an unsupported sample rate of " + std::to_string(info.samplerate) + " Hz");
    return f;
}

std::vector<Marker> ReadCues(SNDFILE* f, int fileRate, int outputRate) {
    std::vector<Marker> markers;
    std::uint32_t count = 0;
    if (sf_command(f, SFC_GET_CUE_COUNT, &count, sizeof count) == 0 || count == 0) return markers;
    auto cues = std::make_unique<SF_CUES>();
    std::memset(cues.get(), 0, sizeof(SF_CUES));
    if (sf_command(f, SFC_GET_CUE, cues.get(), sizeof(SF_CUES)) == 0) return markers;
    const double scale = static_cast<double>(outputRate) / fileRate;
    // SF_CUES has room for 100 points, so later cues are dropped.
    for (std::uint32_t i = 0; i < cues->cue_count && i < 100; ++i) {
        const SF_CUE_POINT& c = cues->cue_points[i];
        // The sample offset is the cue's place in the data; some writers leave it
        // zero and give the place as the position instead.
        const std::uint32_t at = c.sample_offset != 0 ? c.sample_offset : c.position;
        Marker m;
        // Adding 0.5 before the cast rounds to the nearest frame. A cue at frame 22050 of a 44100
        // Hz file lands on frame 24000 at 48000 Hz.
        m.frame = static_cast<std::uint64_t>(at * scale + 0.5);
        m.id = static_cast<std::uint32_t>(c.indx);
        // strnlen stops at the array's end, so a name that fills the field without a terminating
        // zero is not read past it.
        m.label.assign(c.name, strnlen(c.name, sizeof c.name));
        markers.push_back(std::move(m));
    }
    // Stable, so cues on the same frame keep the file's order.
    std::stable_sort(markers.begin(), markers.end(), [](const Marker& a, const Marker& b) { return a.frame < b.frame; });
    return markers;
}

}  // namespace

std::vector<float> Resample(const std::vector<float>& in, int fromRate, int toRate) {
    if (fromRate == toRate || in.empty()) return in;
    // Input samples per output sample. Three samples going from 24000 to 48000 Hz give a step of
    // 0.5 and six outputs: output 3 lies at 1.5, halfway between in[1] and in[2], and output 5 at
    // 2.5 has no right neighbour, so it repeats in[2].
    const double step = static_cast<double>(fromRate) / toRate;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
    std::vector<float> out(outFrames);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto j = static_cast<std::size_t>(at);
        const float t = static_cast<float>(at - static_cast<double>(j));
        const float a = in[j];
        const float b = j + 1 < in.size() ? in[j + 1] : a;
        out[i] = a + (b - a) * t;
    }
    return out;
}

DecodedSound DecodeSoundFile(const std::filesystem::path& path, int outputRate) {
    SF_INFO info;
    File f = Open(path, info);
    if (info.frames <= 0) throw std::runtime_error("holds no samples");
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t got = sf_readf_float(f.get(), interleaved.data(), info.frames);
    if (got <= 0) throw std::runtime_error(std::string("cannot be decoded (") + sf_strerror(f.get()) + ")");
    DecodedSound out;
    out.fileRate = info.samplerate;
    out.samples.channels = info.channels;
    // Sized by the frames really read, which may be fewer than the header promised, so no silent
    // tail is added.
    std::vector<float> left(static_cast<std::size_t>(got)), right;
    if (info.channels == 2) right.resize(static_cast<std::size_t>(got));
    for (sf_count_t i = 0; i < got; ++i) {
        left[static_cast<std::size_t>(i)] = interleaved[static_cast<std::size_t>(i * info.channels)];
        if (info.channels == 2) right[static_cast<std::size_t>(i)] = interleaved[static_cast<std::size_t>(i * 2 + 1)];
    }
    out.samples.left = Resample(left, info.samplerate, outputRate);
    if (info.channels == 2) out.samples.right = Resample(right, info.samplerate, outputRate);
    // Counted after resampling, so the length is in output-rate frames like the markers.
    out.samples.frames = out.samples.left.size();
    out.markers = ReadCues(f.get(), info.samplerate, outputRate);
    return out;
}

SoundFileInfo ProbeSoundFile(const std::filesystem::path& path, int outputRate) {
    SF_INFO info;
    File f = Open(path, info);
    if (info.frames <= 0) throw std::runtime_error("holds no samples");
    SoundFileInfo out;
    out.channels = info.channels;
    out.rate = info.samplerate;
    out.frames = static_cast<std::uint64_t>(info.frames);
    out.markers = ReadCues(f.get(), info.samplerate, outputRate);
    return out;
}

}  // namespace Engine::Audio
