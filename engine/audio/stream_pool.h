#pragma once
// Streamed sounds: each playing stream owns a slot with an open file and a
// ring of decoded frames. The main thread claims a slot and fills it before the
// voice starts; a filler (the stream worker thread while a device plays, or the
// offline render before each block) keeps the rings topped up and closes the
// files of slots the mixer has released. The mixer only reads rings and
// releases slots: atomics, no locks.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace Engine::Audio {

class StreamPool {
public:
    /// `slots` streams of up to `ringFrames` buffered frames each at `outputRate`
    /// (files at other rates are converted as they are read), made here.
    StreamPool(int slots, int ringFrames, int outputRate);
    ~StreamPool();
    StreamPool(const StreamPool&) = delete;
    StreamPool& operator=(const StreamPool&) = delete;

    /// Main thread: opens the file into a free slot and fills its ring; -1 when
    /// every slot is busy or the file cannot be opened.
    int Open(const std::filesystem::path& file, bool loop);

    /// Mixer: copies up to `frames` frames (de-interleaved into left/right; mono
    /// fills both) and returns how many there were.
    int Read(int slot, float* left, float* right, int frames);
    /// Mixer: the stream has no more frames and never will.
    bool Finished(int slot) const;
    /// Mixer: the voice is done with the slot.
    void Release(int slot);

    /// Filler: tops up every ring and closes released slots.
    void Fill();
    /// Runs Fill every few milliseconds on a thread of its own until StopWorker.
    void StartWorker();
    void StopWorker();

private:
    struct Slot;
    void FillSlot(Slot& slot);
    bool ReadChunk(Slot& slot);
    std::vector<std::unique_ptr<Slot>> slots;
    int ringFrames;
    int rate;
    std::thread worker;
    std::atomic<bool> running{false};
};

}  // namespace Engine::Audio
