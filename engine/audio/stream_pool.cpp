#include "engine/audio/stream_pool.h"

#include <algorithm>
#include <chrono>

#include <sndfile.h>

namespace Engine::Audio {

namespace {
constexpr int kChunkFrames = 2048;
enum SlotState : int { Free, Opening, Playing, Released };
}  // namespace

struct StreamPool::Slot {
    std::atomic<int> state{Free};
    SNDFILE* file = nullptr;
    int channels = 1;
    bool loop = false;
    std::atomic<bool> ended{false};
    std::unique_ptr<float[]> ring;   // stereo frames, interleaved
    std::unique_ptr<float[]> chunk;  // one read from the file
    std::atomic<std::uint64_t> written{0};
    std::atomic<std::uint64_t> consumed{0};
};

StreamPool::StreamPool(int count, int frames) : ringFrames(frames) {
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<Slot>();
        s->ring = std::make_unique<float[]>(static_cast<std::size_t>(frames) * 2);
        s->chunk = std::make_unique<float[]>(kChunkFrames * 2);
        slots.push_back(std::move(s));
    }
}

StreamPool::~StreamPool() {
    StopWorker();
    for (auto& s : slots)
        if (s->file) sf_close(s->file);
}

int StreamPool::Open(const std::filesystem::path& path, bool loop) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& s = *slots[i];
        int expected = Free;
        if (!s.state.compare_exchange_strong(expected, Opening)) continue;
        SF_INFO info{};
        s.file = sf_open(path.string().c_str(), SFM_READ, &info);
        if (!s.file || info.channels < 1 || info.channels > 2) {
            if (s.file) sf_close(s.file);
            s.file = nullptr;
            s.state.store(Free);
            return -1;
        }
        s.channels = info.channels;
        s.loop = loop;
        s.ended.store(false);
        s.written.store(0);
        s.consumed.store(0);
        FillSlot(s);
        s.state.store(Playing, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

void StreamPool::FillSlot(Slot& s) {
    while (!s.ended.load(std::memory_order_relaxed)) {
        const std::uint64_t w = s.written.load(std::memory_order_relaxed);
        const std::uint64_t room = static_cast<std::uint64_t>(ringFrames) - (w - s.consumed.load(std::memory_order_acquire));
        if (room == 0) return;
        const auto want = static_cast<sf_count_t>(std::min<std::uint64_t>(room, kChunkFrames));
        const sf_count_t got = sf_readf_float(s.file, s.chunk.get(), want);
        if (got <= 0) {
            if (s.loop && sf_seek(s.file, 0, SEEK_SET) == 0 && w > 0) continue;
            s.ended.store(true, std::memory_order_release);
            return;
        }
        for (sf_count_t i = 0; i < got; ++i) {
            const std::size_t at = static_cast<std::size_t>((w + static_cast<std::uint64_t>(i)) % static_cast<std::uint64_t>(ringFrames)) * 2;
            const float l = s.chunk[static_cast<std::size_t>(i * s.channels)];
            s.ring[at] = l;
            s.ring[at + 1] = s.channels == 2 ? s.chunk[static_cast<std::size_t>(i * 2 + 1)] : l;
        }
        s.written.store(w + static_cast<std::uint64_t>(got), std::memory_order_release);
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
    s.consumed.store(r + static_cast<std::uint64_t>(n), std::memory_order_release);
    return n;
}

bool StreamPool::Finished(int slot) const {
    const Slot& s = *slots[static_cast<std::size_t>(slot)];
    return s.ended.load(std::memory_order_acquire) &&
           s.written.load(std::memory_order_acquire) == s.consumed.load(std::memory_order_relaxed);
}

void StreamPool::Release(int slot) { slots[static_cast<std::size_t>(slot)]->state.store(Released, std::memory_order_release); }

void StreamPool::Fill() {
    for (auto& p : slots) {
        Slot& s = *p;
        const int state = s.state.load(std::memory_order_acquire);
        if (state == Released) {
            sf_close(s.file);
            s.file = nullptr;
            s.state.store(Free, std::memory_order_release);
        } else if (state == Playing) {
            FillSlot(s);
        }
    }
}

void StreamPool::StartWorker() {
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
    worker.join();
}

}  // namespace Engine::Audio
