#pragma once
// A content folder of generated sound files and banks, a world to hang
// emitters on, a sound engine rendered offline, and measures of what is heard.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "tests/support/temp_dir.h"

namespace AudioTest {

/// A cue point written into a WAV file.
struct Cue {
    double seconds;     ///< Position in the file.
    std::string label;  ///< Its label ("" writes none).
};

/// Samples of one sound file, mono or stereo (interleaved), at `rate`.
struct Tone {
    int channels = 1;
    int rate = 48000;
    std::vector<float> samples;
};
/// A sine of `hz` at `amplitude` (1 = full scale) for `seconds`.
Tone Sine(double seconds, double amplitude = 1.0, double hz = 1000, int rate = 48000);

/// Writes a float WAV (or the format of the name's extension: .flac, .ogg) with its cue points.
void WriteSound(const std::filesystem::path& file, const Tone& tone, const std::vector<Cue>& cues = {});

/// Writes `bytes` as the file (made-up and damaged sound files).
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
/// The 42 bytes of a FLAC file that is only its stream header (no audio frames),
/// claiming `frames` at `rate` Hz with `channels`.
std::string FlacHeader(int rate, int channels, std::uint64_t frames);
/// A 44-byte 16-bit PCM WAV header claiming `dataBytes` of samples, with `extra` bytes after it.
std::string WavHeader(int rate, int channels, std::uint32_t dataBytes, std::size_t extra = 0);

/// Peak of one channel (0 left, 1 right) over [from, to) seconds of an interleaved render, in dBFS (floor -96.3).
double PeakDb(const std::vector<float>& rendered, int channel, double from, double to);

class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(const Engine::Audio::SoundEngineSettings& settings = {});
    ~AudioFixture() override;

    const std::filesystem::path& root() const { return dir.path(); }
    /// Writes "<name>.audiobank" with that JSON and loads it into the engine.
    bool LoadBank(const std::string& name, const std::string& json);
    /// Renders `seconds` (whole blocks) offline, then delivers notifications.
    std::vector<float> Render(double seconds);
    Engine::GameObject& Object(const std::string& name, Engine::Vector3 position = {0, 0, 0});

    QuillfenTest::TempDir dir{"audio"};
    Engine::TypeRegistry types;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::Audio::SoundEngine> sound;
};

}  // namespace AudioTest
