#pragma once
// The mixer: everything that runs on the audio thread. RenderBlock drains the
// command queue, works out each voice's gain, pan, pitch and low-pass from its
// sound, the game parameters, its emitter and the listener, keeps the voices
// beyond the audible limit virtual (advancing in time, unmixed), mixes the rest
// into their buses, runs the buses' fades and filters up the tree, meters
// them and limits the master to full scale. Every buffer is made in the constructor; RenderBlock allocates nothing
// and takes no lock (queues and meters are atomics).
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/mixer_types.h"
#include "engine/audio/sound_engine.h"
#include "engine/audio/spsc_queue.h"

namespace Engine::Audio {

class StreamPool;

class Mixer {
public:
    Mixer(const SoundEngineSettings& settings, StreamPool& streams, SpscQueue<Command>& commands,
          SpscQueue<Notice>& notices);
    ~Mixer();

    /// Mixes one block into `interleaved` (2 × blockFrames floats).
    void RenderBlock(float* interleaved);

    /// Peak of a bus over the last block, linear (any thread).
    float BusPeak(int bus) const { return peaks[static_cast<std::size_t>(bus)].load(std::memory_order_relaxed); }
    /// Frames mixed so far (any thread).
    std::uint64_t RenderedFrames() const { return rendered.load(std::memory_order_relaxed); }
    /// Notices dropped because the queue back to the main thread was full (any thread).
    std::uint64_t LostNotices() const { return lost.load(std::memory_order_relaxed); }

    /// A voice's block kept to be mixed with others of its bus (see MixBatched).
    struct Batched {
        const float* in = nullptr;  ///< The block's source frames (decoded sample data).
        float gl = 0, gr = 0;       ///< Gains at the block's first frame.
        float dl = 0, dr = 0;       ///< Gain steps per frame.
        float a = 1;                ///< Low-pass coefficient.
        float* y = nullptr;         ///< The voice's low-pass state.
        int bus = 0;
    };

private:
    struct Voice;
    struct Bus;
    struct Emitter;
    struct Ramp;
    struct Source;

    void Apply(const Command& c);
    void StartVoice(const Command& c);
    void StopPlaying(const Command& c);
    void StopEvent(const Command& c);
    void StopEmitter(const Command& c);
    void ResetEmitter(const Command& c);
    void SetListener(const Command& c);
    void SetParameter(const Command& c);
    void SetBus(const Command& c);
    void AddBus(const Command& c);
    void BeginFade(Voice& v, std::uint32_t frames, FadeCurve curve);
    void Targets(Voice& v);
    void Play(Voice& v, bool audible, bool silenceAtEnd);
    Ramp BeginRamp(Voice& v, bool silenceAtEnd) const;
    Source ReadSource(const Voice& v, bool stereo, int want);
    void PassMarkers(Voice& v, double from, double to, int produced);
    void MixSource(Voice& v, const Source& src, bool stereo, Ramp& r, int produced);
    static bool Advance(Voice& v, double to);
    void EndVoice(Voice& v, int atFrame);
    void Notify(const Notice& notice);
    void MixBatched();
    void MixBuses(float* interleaved);
    void Limit(const float* left, const float* right, float* interleaved);
    float Parameter(int emitter, int index) const;

    SoundEngineSettings settings;
    StreamPool& streams;
    SpscQueue<Command>& commands;
    SpscQueue<Notice>& notices;
    std::vector<Voice> voices;
    std::vector<Bus> buses;
    int busCount = 0;
    std::vector<Emitter> emitters;
    std::vector<float> emitterParameters;  // emitters × kMaxGameParameters, NaN where unset
    std::vector<float> globalParameters;
    std::vector<int> order;                // voices in play this block
    std::vector<float> scratch;            // 4 × blockFrames: source run, filtered run
    std::vector<Batched> batched;          // this block's voices mixed eight at a time
    int batchedCount = 0;
    Vector3 listenerPosition{0, 0, 0}, listenerRight{1, 0, 0};
    float limiterEnvelope = 0;             // the master's recent peak, falling back over ~100 ms
    std::uint64_t blockStart = 0;
    std::uint64_t started = 0;
    std::atomic<std::uint64_t> rendered{0};
    std::atomic<std::uint64_t> lost{0};
    std::unique_ptr<std::atomic<float>[]> peaks;
};

}  // namespace Engine::Audio
