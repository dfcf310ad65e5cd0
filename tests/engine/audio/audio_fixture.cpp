/*
 * Gives the audio tests sound files to play, an engine and world to play them in, and a way to
 * measure what comes out. Sine makes samples, and WriteSound stores them with cue points and adds
 * the labels afterwards. The fixture then loads a bank that names those sounds, and Render mixes
 * offline into a buffer that PeakDb can measure.
 */
#include "tests/engine/audio/audio_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include <sndfile.h>

#include "engine/audio/register_types.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace AudioTest {
namespace {

// libsndfile writes cue points but not their labels: add a LIST/adtl chunk
// of "labl" entries, the way sound editors store them.
void AppendLabels(const std::filesystem::path& file, const std::vector<Cue>& cues) {
    std::string labels;
    // Lowest byte first, as RIFF stores numbers: 0x0102 becomes 02 01 00 00.
    auto u32 = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    for (std::size_t i = 0; i < cues.size(); ++i) {
        // A cue without a label is skipped but still uses up its number, so later labels keep
        // matching their cues.
        if (cues[i].label.empty()) continue;
        std::string text = cues[i].label + '\0';
        // Keeps each entry at an even length. "Loop" with its closing zero is 5 bytes and gets one
        // more; "Mid" is 4 and needs none.
        if (text.size() % 2) text.push_back('\0');
        labels += "labl";
        u32(labels, static_cast<std::uint32_t>(4 + text.size()));
        // Must equal the indx that WriteSound gives the same cue.
        u32(labels, static_cast<std::uint32_t>(i + 1));
        labels += text;
    }
    if (labels.empty()) return;
    std::string list = "LIST";
    u32(list, static_cast<std::uint32_t>(4 + labels.size()));
    list += "adtl" + labels;
    // Opening for both reading and writing keeps the existing contents; out alone would empty the
    // file.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0, std::ios::end);
    f.write(list.data(), static_cast<std::streamsize>(list.size()));
    // The write position is now the file's new length. The RIFF size at byte 4 leaves out the 8
    // bytes of its own header, and must be updated or readers would stop before the labels.
    const auto size = static_cast<std::uint32_t>(f.tellp()) - 8;
    std::string riff;
    u32(riff, size);
    f.seekp(4);
    f.write(riff.data(), 4);
}

}  // namespace

Tone Sine(double seconds, double amplitude, double hz, int rate) {
    Tone t;
    t.rate = rate;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    t.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
        t.samples[i] = static_cast<float>(amplitude * std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / rate));
    return t;
}

void WriteSound(const std::filesystem::path& file, const Tone& tone, const std::vector<Cue>& cues) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = tone.rate;
    info.channels = tone.channels;
    const std::string ext = file.extension().string();
    info.format = ext == ".flac" ? (SF_FORMAT_FLAC | SF_FORMAT_PCM_24)
                  : ext == ".ogg" ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS)
                                  : (SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    SNDFILE* f = sf_open(file.string().c_str(), SFM_WRITE, &info);
    // On failure this returns from the helper only, and the calling test goes on.
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    if (!cues.empty()) {
        auto c = std::make_unique<SF_CUES>();
        std::memset(c.get(), 0, sizeof(SF_CUES));
        c->cue_count = static_cast<std::uint32_t>(cues.size());
        for (std::size_t i = 0; i < cues.size(); ++i) {
            SF_CUE_POINT& p = c->cue_points[i];
            p.indx = static_cast<std::int32_t>(i + 1);
            p.fcc_chunk = 0x61746164;  // "data"
            // Seconds become a frame number: 0.05 s at 48000 Hz is frame 2400.
            p.sample_offset = static_cast<std::uint32_t>(cues[i].seconds * tone.rate);
        }
        // Has to come before the samples are written.
        sf_command(f, SFC_SET_CUE, c.get(), sizeof(SF_CUES));
    }
    // Counts frames, not samples, so the interleaved total is divided by the channels.
    sf_writef_float(f, tone.samples.data(), static_cast<sf_count_t>(tone.samples.size() / static_cast<std::size_t>(tone.channels)));
    sf_close(f);
    // Only after sf_close is the file complete and free to be extended.
    if (!cues.empty()) AppendLabels(file, cues);
}

// Expects interleaved stereo at 48000 Hz. Channel 1 from 0.5 s starts at 24000 * 2 + 1 = 48001,
// and an end past the buffer is cut to its size.
double PeakDb(const std::vector<float>& rendered, int channel, double from, double to) {
    const auto a = static_cast<std::size_t>(from * 48000) * 2 + static_cast<std::size_t>(channel);
    const auto b = std::min(rendered.size(), static_cast<std::size_t>(to * 48000) * 2);
    float peak = 0;
    for (std::size_t i = a; i < b; i += 2) peak = std::max(peak, std::fabs(rendered[i]));
    // The tiny floor avoids the logarithm of zero, and silence comes out as -96.3. A peak of 0.5
    // gives about -6.02.
    return std::max(-96.3, 20.0 * std::log10(std::max(peak, 1e-9f)));
}

AudioFixture::AudioFixture(const Engine::Audio::SoundEngineSettings& settings)
    : world(std::make_unique<Engine::World>(types, dir.path())),
      sound(std::make_unique<Engine::Audio::SoundEngine>(settings)) {
    Engine::Audio::RegisterAudioTypes(types);
    Engine::Audio::RegisterAudioLoaders(world->assets());
}

AudioFixture::~AudioFixture() {
    // The world goes first, so its objects are destroyed while the sound engine still exists.
    world.reset();
    sound.reset();
}

bool AudioFixture::LoadBank(const std::string& name, const std::string& json) {
    // The unnamed stream closes at the end of this statement, so the bank is fully written before
    // it is loaded.
    std::ofstream(root() / (name + ".audiobank")) << json;
    return sound->LoadBank(world->assets(), name + ".audiobank");
}

std::vector<float> AudioFixture::Render(double seconds) {
    const int blockFrames = sound->settings().blockFrames;
    // Rounds up to whole blocks, so the result may run longer than asked. The small subtraction
    // stops a product a hair above 10 from becoming 11 blocks.
    const int blocks = static_cast<int>(std::ceil(seconds * sound->settings().sampleRate / blockFrames - 1e-9));
    std::vector<float> out(static_cast<std::size_t>(blocks) * static_cast<std::size_t>(blockFrames) * 2);
    sound->RenderOffline(out.data(), blocks);
    // Runs the callbacks due from this stretch before Render returns.
    sound->DeliverNotifications();
    return out;
}

Engine::GameObject& AudioFixture::Object(const std::string& name, Engine::Vector3 position) {
    Engine::GameObject& object = world->CreateGameObject(name);
    object.placement().SetPosition(position);
    return object;
}

}  // namespace AudioTest
