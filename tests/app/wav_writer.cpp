// The mix written by --audio-out goes to disk as it is mixed and becomes a
// WAV file only once it is whole.
#include "app/wav_writer.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(WavWriter, SamplesGoToDiskAsTheyComeAndTheFileAppearsWhenFinished) {
    QuillfenTest::TempDir dir{"wav"};
    const auto file = dir.path() / "mix.wav";
    auto opened = Engine::WavWriter::Open(file, 2, 48000);
    ASSERT_TRUE(opened) << opened.error();
    // One dereference opens the result, the other the pointer inside it. The result keeps the
    // writer alive, so this reference must not outlive it.
    Engine::WavWriter& wav = **opened;
    // 960 interleaved samples are 480 stereo frames, or 10 ms at 48000 Hz.
    std::vector<float> block(960);
    for (int frame = 0; frame < 100; ++frame) {
        // The left channel carries the block number in hundredths and the right one lies 0.001
        // higher, so swapped channels or a lost block would show.
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<float>(frame) / 100 + (i % 2 ? 0.001f : 0);
        wav.Append(block);
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "no file at the target until it is whole";
    const auto partial = dir.path() / "mix.wav.partial";
    // 44 bytes of header and 100 * 960 * 4 bytes of samples make 384044, measured before Finish.
    EXPECT_EQ(std::filesystem::file_size(partial), 44u + 100 * 960 * sizeof(float)) << "written as it came, not held";
    ASSERT_TRUE(wav.Finish());
    EXPECT_FALSE(std::filesystem::exists(partial));

    SF_INFO info{};
    SNDFILE* f = sf_open(file.string().c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(info.frames, 100 * 480);
    std::vector<float> back(static_cast<std::size_t>(info.frames) * 2);
    sf_readf_float(f, back.data(), info.frames);
    sf_close(f);
    EXPECT_FLOAT_EQ(back[0], 0);
    EXPECT_FLOAT_EQ(back[1], 0.001f);
    // The second sample from the end is the left one of the last block: 99 / 100.
    EXPECT_FLOAT_EQ(back[back.size() - 2], 0.99f);
}

TEST(WavWriter, ARunThatNeverFinishesLeavesNoFile) {
    QuillfenTest::TempDir dir{"wav"};
    {
        auto opened = Engine::WavWriter::Open(dir.path() / "mix.wav", 2, 48000);
        ASSERT_TRUE(opened);
        (*opened)->Append(std::vector<float>(960, 0.5f));
    }
    // The writer went out of scope without Finish, and not even the partial file remains.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    auto nowhere = Engine::WavWriter::Open(dir.path() / "no" / "such" / "mix.wav", 2, 48000);
    // Missing parent folders are not created; opening fails instead.
    ASSERT_FALSE(nowhere);
    EXPECT_EQ(nowhere.code(), Engine::ErrorCode::Io);
}

}  // namespace
