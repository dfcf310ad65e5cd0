// Markers from WAV cue points and from the bank, notified at their time with
// their labels; the formats libsndfile reads.
#include "engine/audio/sound_file.h"

#include <gtest/gtest.h>

#include "engine/asset/asset_database.h"
#include "engine/core/world.h"
#include "tests/engine/audio/audio_fixture.h"

using namespace Engine::Audio;
using AudioTest::PeakDb;

namespace {

class MarkerTest : public AudioTest::AudioFixture {};

TEST_F(MarkerTest, CuePointsAndBankMarkersAreNotifiedAtTheirTimeWithTheirLabels) {
    // The cues are written out of time order (0.25, 0.6, 0.125) and one has an empty label, so the
    // expected list below checks sorting and unlabelled cues too. The bank adds a fourth marker at
    // 0.8 s, still inside the one-second sound.
    AudioTest::WriteSound(root() / "vo/line.wav", AudioTest::Sine(1.0, 0.5),
                          {{0.25, "Hit"}, {0.6, ""}, {0.125, "Breath in"}});
    ASSERT_TRUE(LoadBank("markers", R"({"sounds": [
            {"name": "Line", "file": "vo/line.wav", "bus": "voice", "markers": [{"time": 0.8, "label": "Authored"}]}],
        "events": [{"name": "Say", "actions": [{"play": "Line"}]}]})"));
    Render(0.033);  // start the post part-way into the run
    // Notifications carry a frame on the engine's running count, not one counted from the post, so
    // the starting point has to be kept. The cue at 0.25 s is expected near posted + 12000.
    const std::uint64_t posted = sound->RenderedFrames();
    std::vector<Notification> heard;
    sound->PostEvent("Say", nullptr, NotifyMarker, [&](const Notification& n) { heard.push_back(n); });
    Render(1.2);
    const struct {
        const char* label;
        double seconds;
    } expected[] = {{"Breath in", 0.125}, {"Hit", 0.25}, {"", 0.6}, {"Authored", 0.8}};
    // The loop below indexes the expected list by what was heard, so a wrong count has to end the
    // test here.
    ASSERT_EQ(heard.size(), std::size(expected));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(heard[i].type, NotificationType::Marker);
        EXPECT_EQ(heard[i].label, expected[i].label);
        EXPECT_NEAR(heard[i].soundSeconds, expected[i].seconds, 1e-4);
        const auto cue = posted + static_cast<std::uint64_t>(expected[i].seconds * 48000);
        // Both frames are unsigned, so the smaller is taken from the larger; a plain difference
        // would wrap to a huge number whenever the notification came just before the cue. At 48000
        // Hz, 480 frames are 10 ms.
        EXPECT_LE(heard[i].renderFrame > cue ? heard[i].renderFrame - cue : cue - heard[i].renderFrame, 480u)
            << "within one block of the cue";
    }
}

TEST_F(MarkerTest, MarkersReachOnlyPostsThatAskedForThem) {
    AudioTest::WriteSound(root() / "vo/line.wav", AudioTest::Sine(0.5), {{0.1, "Hit"}});
    ASSERT_TRUE(LoadBank("markers", R"({"sounds": [{"name": "Line", "file": "vo/line.wav"}],
        "events": [{"name": "Say", "actions": [{"play": "Line"}]}]})"));
    int markers = 0, ends = 0;
    // Whatever is not a marker counts as an end. Zero markers and one end therefore mean that a
    // single notification arrived in all, and that the NotifyNone post stayed silent.
    auto count = [&](const Notification& n) { (n.type == NotificationType::Marker ? markers : ends)++; };
    sound->PostEvent("Say", nullptr, NotifyEndOfEvent, count);
    sound->PostEvent("Say", nullptr, NotifyNone, count);
    // Runs past the end of the 0.5 s sounds, so both posts go by the cue at 0.1 s and have time to
    // finish.
    Render(0.7);
    EXPECT_EQ(markers, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(MarkerTest, ALoopingSoundsMarkersComeRoundEachTime) {
    AudioTest::WriteSound(root() / "amb/loop.wav", AudioTest::Sine(0.2), {{0.05, "Beat"}});
    ASSERT_TRUE(LoadBank("loop", R"({"sounds": [{"name": "Loop", "file": "amb/loop.wav", "loop": true}],
        "events": [{"name": "Play", "actions": [{"play": "Loop"}]}]})"));
    std::vector<std::uint64_t> at;
    sound->PostEvent("Play", nullptr, NotifyMarker, [&](const Notification& n) { at.push_back(n.renderFrame); });
    Render(1.0);
    // A 0.2 s loop with its cue at 0.05 s passes that cue at 0.05, 0.25, 0.45, 0.65 and 0.85 s of
    // the rendered second, which makes five.
    ASSERT_EQ(at.size(), 5u);
    // One turn of the loop is 0.2 * 48000 = 9600 frames. Consecutive gaps are checked rather than
    // absolute times, so the block in which the post started does not matter.
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(static_cast<double>(at[i] - at[i - 1]), 9600, 1);
}

TEST_F(MarkerTest, FlacOggAndOtherRatesDecodeToTheOutputRate) {
    const struct {
        const char* file;
        int rate;
        // Allowed error of the peak, set by what happens to the signal: FLAC at the output rate is
        // lossless and not resampled, Ogg is lossy, and the last two cases go through rate
        // conversion.
        double toleranceDb;
    } cases[] = {{"a.flac", 48000, 0.01}, {"b.ogg", 48000, 0.5}, {"c.wav", 22050, 0.1}, {"d.flac", 44100, 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        AudioTest::WriteSound(root() / c.file, AudioTest::Sine(0.5, 0.5, 440, c.rate));
        DecodedSound decoded = DecodeSoundFile(root() / c.file, 48000).value();
        EXPECT_EQ(decoded.fileRate, c.rate);
        // Half a second is 24000 frames at the output rate whatever the file's own rate; the two
        // frames of slack cover rounding in the conversion.
        EXPECT_NEAR(static_cast<double>(decoded.samples.frames), 24000, 2);
        std::vector<float> asStereo;
        // Each left sample is written twice, which turns the single channel into the interleaved
        // stereo layout that PeakDb is given.
        for (float s : decoded.samples.left) asStereo.insert(asStereo.end(), {s, s});
        // A sine of amplitude 0.5 peaks at 20 * log10(0.5) = -6.02 dB.
        EXPECT_NEAR(PeakDb(asStereo, 0, 0.1, 0.4), -6.02, c.toleranceDb);
    }
}

// Sound files are outside input: what their headers claim is checked before
// anything is decoded, so no header can make the game allocate or wait.
TEST_F(MarkerTest, HeadersThatClaimTooMuchAreRefusedBeforeAnythingIsDecoded) {
    using Engine::ErrorCode;
    AudioTest::Tone surround = AudioTest::Sine(0.1);
    surround.channels = 3;
    // The mono tone is merely relabelled as three channels, so its length is cut to a multiple of
    // three to leave whole frames: 4801 samples would become 4800.
    surround.samples.resize(surround.samples.size() / 3 * 3);
    AudioTest::WriteSound(root() / "surround.wav", surround);
    AudioTest::WriteSound(root() / "low.wav", AudioTest::Sine(0.5, 0.5, 100, 1000));
    // A FLAC header stores the total in 36 bits, so this is the largest claim it can make.
    AudioTest::WriteBytes(root() / "years.flac", AudioTest::FlacHeader(44100, 1, (std::uint64_t(1) << 36) - 1));
    // The extra byte makes the file 43 bytes instead of the bare header's 42, and the expected
    // message quotes that size.
    AudioTest::WriteBytes(root() / "gigabytes.flac", AudioTest::FlacHeader(48000, 2, 900'000'000) + "x");
    // Ten seconds is a modest claim that gets past the size check, so this file is expected to
    // fail with the decoder's message instead.
    AudioTest::WriteBytes(root() / "hollow.flac", AudioTest::FlacHeader(48000, 1, 480'000));
    // The claimed size is close to the 32-bit limit although only a header is written. The
    // expected answer is that the file holds no samples.
    AudioTest::WriteBytes(root() / "hollow.wav", AudioTest::WavHeader(48000, 2, 0xFFFFFFF0u));
    const struct {
        const char* file;
        ErrorCode code;
        const char* message;
    } cases[] = {
        {"absent.wav", ErrorCode::NotFound, "file not found"},
        {"surround.wav", ErrorCode::Unsupported, "has 3 channels; only mono and stereo are played"},
        {"low.wav", ErrorCode::Unsupported, "has an unsupported sample rate of 1000 Hz (8000..192000 are played)"},
        {"years.flac", ErrorCode::BadContent, "claims 68719476735 frames in 42 bytes, more than any file that size holds"},
        {"gigabytes.flac", ErrorCode::BadContent, "claims 900000000 frames in 43 bytes, more than any file that size holds"},
        {"hollow.flac", ErrorCode::BadContent, "cannot be decoded"},
        {"hollow.wav", ErrorCode::BadContent, "holds no samples"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Engine::Result<DecodedSound> decoded = DecodeSoundFile(root() / c.file, 48000);
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.code(), c.code);
        // The error is cut to the expected length before comparing, so detail that follows "cannot
        // be decoded" may vary. The full text is printed on a mismatch.
        EXPECT_EQ(decoded.error().substr(0, std::string(c.message).size()), c.message) << decoded.error();
    }
}

TEST_F(MarkerTest, ALongFileIsStreamedNotDecodedWhole) {
    // Five seconds over the limit, at the lowest rate that is accepted, which keeps the file to
    // 280000 frames. The messages and the frame count below spell out 35 s and 30 s, so they have
    // to change together with kMaxDecodedSeconds.
    AudioTest::WriteSound(root() / "long.flac", AudioTest::Sine(SoundFileLimits::kMaxDecodedSeconds + 5, 0.5, 440, 8000));
    Engine::Result<DecodedSound> whole = DecodeSoundFile(root() / "long.flac", 48000);
    ASSERT_FALSE(whole);
    EXPECT_EQ(whole.code(), Engine::ErrorCode::TooLarge);
    EXPECT_EQ(whole.error(), "is 35 s long; sounds over 30 s are streamed");
    // Probing succeeds on the very file that decoding refused, which is how a caller can learn
    // that it must be streamed.
    Engine::Result<SoundFileInfo> probed = ProbeSoundFile(root() / "long.flac", 48000);
    ASSERT_TRUE(probed) << probed.error();
    EXPECT_TRUE(probed->Long());

    ASSERT_TRUE(LoadBank("long", R"({"sounds": [{"name": "Drone", "file": "long.flac"}],
        "events": [{"name": "Play", "actions": [{"play": "Drone"}]}]})"));
    auto bank = world->assets().Load<SoundBank>("long.audiobank");
    ASSERT_EQ(bank->sounds.size(), 1u);
    EXPECT_TRUE(bank->sounds[0].stream) << "streamed without being asked to";
    EXPECT_EQ(bank->sounds[0].samples, nullptr) << "nothing decoded at load";
    // Length is held in frames at the output rate, not at the file's 8000 Hz: 35 * 48000 =
    // 1680000.
    EXPECT_EQ(bank->sounds[0].frames, static_cast<std::uint64_t>(35 * 48000));
    sound->PostEvent("Play", nullptr);
    auto out = Render(0.5);
    EXPECT_NEAR(PeakDb(out, 0, 0.1, 0.5), -6.02, 0.2) << "and it plays";
}

}  // namespace
