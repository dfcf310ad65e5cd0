#include "engine/audio/stream_pool.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/sound_file_handle.h"

namespace Engine::Audio {

namespace {
constexpr int kChunkFrames = 2048;
enum SlotState : int { Free, Opening, Playing, Released };
}  // namespace

struct StreamPool::Slot {
    std::atomic<int> state{Free};
    std::unique_ptr<SoundFileHandle> file;  // opened with the same limits as every sound file
    int channels = 1;
    bool loop = false;
    std::atomic<bool> ended{false};
    std::unique_ptr<float[]> ring;   // stereo frames at the output rate, interleaved
    std::unique_ptr<float[]> raw;    // one read from the file, its own channels
    std::unique_ptr<float[]> chunk;  // that read as stereo frames
    std::atomic<std::uint64_t> written{0};
    std::atomic<std::uint64_t> consumed{0};
    // Rate conversion: the next output frame lies `at` frames into `chunk`
    // (between -1 and 0 it lies after `prev`, the last frame of the chunk before).
    double step = 1;        // file frames per output frame
    int chunkFrames = 0;
    double at = 0;
    float prev[2] = {0, 0};
    bool readAny = false;   // the file gave frames at all (a loop of nothing never ends otherwise)
    bool draining = false;  // the file is done; the frames left in `chunk` are going out

    // Index -1 means the last frame of the chunk before, which lets interpolation run across a
    // chunk border.
    float Frame(long index, int channel) const {
        return index < 0 ? prev[channel] : chunk[static_cast<std::size_t>(index) * 2 + static_cast<std::size_t>(channel)];
    }
};

StreamPool::StreamPool(int count, int frames, int outputRate) : ringFrames(frames), rate(outputRate) {
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<Slot>();
        s->ring = std::make_unique<float[]>(static_cast<std::size_t>(frames) * 2);
        s->raw = std::make_unique<float[]>(kChunkFrames * 2);
        s->chunk = std::make_unique<float[]>(kChunkFrames * 2);
        slots.push_back(std::move(s));
    }
}

StreamPool::~StreamPool() {
    StopWorker();
}

int StreamPool::Open(const std::filesystem::path& path, bool loop) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& s = *slots[i];
        int expected = Free;
        if (!s.state.compare_exchange_strong(expected, Opening)) continue;
        auto opened = SoundFileHandle::Open(path);
        if (!opened) {
            s.state.store(Free);
            return -1;
        }
        s.file = std::move(*opened);
        s.channels = s.file->format().channels;
        s.loop = loop;
        s.step = static_cast<double>(s.file->format().rate) / rate;
        s.chunkFrames = 0;
        s.at = 0;
        s.prev[0] = s.prev[1] = 0;
        s.readAny = false;
        s.draining = false;
        s.ended.store(false);
        s.written.store(0);
        s.consumed.store(0);
        FillSlot(s);
        s.state.store(Playing, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

// Reads the next piece of the file (from its start again when looping) into
// `chunk`, keeping the last frame of the piece before; false at the end.
bool StreamPool::ReadChunk(Slot& s) {
    std::int64_t got = s.file->Read(s.raw.get(), kChunkFrames);
    if (got <= 0 && s.loop && s.readAny && s.file->Rewind()) got = s.file->Read(s.raw.get(), kChunkFrames);
    if (got <= 0) return false;
    s.readAny = true;
    const long last = s.chunkFrames - 1;
    s.prev[0] = s.Frame(last, 0);
    s.prev[1] = s.Frame(last, 1);
    s.at -= s.chunkFrames;
    for (std::int64_t i = 0; i < got; ++i) {
        const float l = s.raw[static_cast<std::size_t>(i * s.channels)];
        s.chunk[static_cast<std::size_t>(i) * 2] = l;
        s.chunk[static_cast<std::size_t>(i) * 2 + 1] = s.channels == 2 ? s.raw[static_cast<std::size_t>(i) * 2 + 1] : l;
    }
    s.chunkFrames = static_cast<int>(got);
    return true;
}

void StreamPool::FillSlot(Slot& s) {
    while (!s.ended.load(std::memory_order_relaxed)) {
        const std::uint64_t w = s.written.load(std::memory_order_relaxed);
        // Both counters only grow while the slot plays; the ring position is their remainder. With
        // a ring of 8, written 10 and consumed 5, five frames are buffered and three fit, at
        // positions 2, 3 and 4.
        const std::uint64_t room = static_cast<std::uint64_t>(ringFrames) - (w - s.consumed.load(std::memory_order_acquire));
        if (room == 0) return;
        const long last = s.chunkFrames - 1;
        std::uint64_t made = 0;
        // Each output frame lies between two file frames; at equal rates `at`
        // stays whole and the frames pass through unchanged.
        while (made < room) {
            const auto j = static_cast<long>(std::floor(s.at));
            // A frame needs its right neighbour, so the loop stops for another chunk when that is
            // not loaded yet. While draining there is none to come, and k falls back to the last
            // frame, which is held until at passes it.
            if (j + 1 > last && !(s.draining && j <= last)) break;
            const long k = std::min(j + 1, last);
            const float t = static_cast<float>(s.at - static_cast<double>(j));
            const std::size_t to = static_cast<std::size_t>((w + made) % static_cast<std::uint64_t>(ringFrames)) * 2;
            for (int c = 0; c < 2; ++c) {
                const float a = s.Frame(j, c), b = s.Frame(k, c);
                s.ring[to + static_cast<std::size_t>(c)] = a + (b - a) * t;
            }
            s.at += s.step;
            ++made;
        }
        // Stored after the samples, so a reader that sees the new count also sees the frames.
        s.written.store(w + made, std::memory_order_release);
        if (made == room) return;
        // Reached only when the remaining frames have run out with room to spare. Setting ended
        // after the final written lets Finished trust the count it reads.
        if (s.draining) {
            s.ended.store(true, std::memory_order_release);
            return;
        }
        if (!ReadChunk(s)) s.draining = true;
    }
}

int StreamPool::Read(int slot, float* left, float* right, int frames) {
    Slot& s = *slots[static_cast<std::size_t>(slot)];
    const std::uint64_t r = s.consumed.load(std::memory_order_relaxed);
    const std::uint64_t available = s.written.load(std::memory_order_acquire) - r;
    const int n = static_cast<int>(std::min<std::uint64_t>(available, static_cast<std::uint64_t>(frames)));
    for (int i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>((r + static_cast<std::uint64_t>(i)) % static_cast<std::uint64_t>(ringFrames)) * 2;
        left[i] = s.ring[at];
        right[i] = s.ring[at + 1];
    }
    // Advanced only after copying, because this lets the filler overwrite those frames. A short
    // count means the ring ran dry, not necessarily that the stream ended; Finished tells the two
    // apart.
    s.consumed.store(r + static_cast<std::uint64_t>(n), std::memory_order_release);
    return n;
}

bool StreamPool::Finished(int slot) const {
    const Slot& s = *slots[static_cast<std::size_t>(slot)];
    // ended is loaded first: once it is seen as true, written is final and can be compared with
    // consumed.
    return s.ended.load(std::memory_order_acquire) &&
           s.written.load(std::memory_order_acquire) == s.consumed.load(std::memory_order_relaxed);
}

// Only marks the slot, so the mixer never closes a file. Open cannot reuse the slot until the next
// Fill has closed it.
void StreamPool::Release(int slot) { slots[static_cast<std::size_t>(slot)]->state.store(Released, std::memory_order_release); }

void StreamPool::Fill() {
    for (auto& p : slots) {
        Slot& s = *p;
        const int state = s.state.load(std::memory_order_acquire);
        if (state == Released) {
            s.file.reset();
            s.state.store(Free, std::memory_order_release);
        } else if (state == Playing) {
            FillSlot(s);
        }
    }
}

void StreamPool::StartWorker() {
    // A second call while running does nothing. Nothing else may call Fill meanwhile, since a
    // slot's file and conversion state have no lock.
    if (running.exchange(true)) return;
    worker = std::thread([this] {
        while (running.load()) {
            Fill();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
}

void StreamPool::StopWorker() {
    if (!running.exchange(false)) return;
    // Waits out the current pass and its sleep; afterwards the caller may run Fill itself.
    worker.join();
}

}  // namespace Engine::Audio
