#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/stream_pool.h"

namespace Engine::Audio {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kNoFilterHz = 20000.0f;

float DbToGain(float db) { return db <= kSilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f); }

// Coefficient of a one-pole low-pass at `hz` (1 = no filtering).
float LowPassCoefficient(float hz, int rate) {
    if (hz <= 0 || hz >= kNoFilterHz) return 1.0f;
    return 1.0f - std::exp(-2.0f * kPi * hz / static_cast<float>(rate));
}

// Rises 0..1 over t = 0..1 in the curve's shape.
float Shape(FadeCurve curve, float t) {
    switch (curve) {
    case FadeCurve::Logarithmic: return std::sin(t * kPi * 0.5f);
    case FadeCurve::Exponential: return t * t;
    case FadeCurve::SCurve: return 0.5f - 0.5f * std::cos(t * kPi);
    case FadeCurve::Linear: break;
    }
    return t;
}

// Adds a run of source frames, low-passed and panned with gains ramping by a
// step per frame, into a bus. The low-pass is a one-pole, y = (1 - a) y + a x,
// written so that only one multiply and one add wait on the last output.
template <bool Stereo, bool Filter>
void MixRun(const float* inL, const float* inR, int count, float* outL, float* outR, float& gl, float& gr, float dgl,
            float dgr, float a, float& yl, float& yr) {
    float l = gl, r = gr, sl = yl, sr = yr;
    const float b = 1.0f - a;
    for (int i = 0; i < count; ++i) {
        float xl = inL[i];
        float xr = Stereo ? inR[i] : xl;
        if constexpr (Filter) {
            sl = sl * b + a * xl;
            xl = sl;
            if constexpr (Stereo) {
                sr = sr * b + a * xr;
                xr = sr;
            } else {
                xr = sl;
            }
        }
        outL[i] += xl * l;
        outR[i] += xr * r;
        l += dgl;
        r += dgr;
    }
    gl = l;
    gr = r;
    yl = sl;
    yr = Stereo ? sr : sl;
}

// Eight mono, low-passed voices of whole blocks at once, as two sets of four
// lanes: the filters' dependency chains run side by side instead of each
// waiting on its own last output. The low-pass state is kept divided by its
// coefficient (y' = y / a), so each frame costs one multiply and one add.
using Lanes = float __attribute__((vector_size(16)));

void MixEight(const Mixer::Batched* v, int count, float* outL, float* outR) {
    Lanes b[2], y[2], gl[2], gr[2], dl[2], dr[2];
    const float* in[8];
    for (int k = 0; k < 8; ++k) {
        const int s = k / 4, j = k % 4;
        in[k] = v[k].in;
        b[s][j] = 1 - v[k].a;
        y[s][j] = *v[k].y / v[k].a;
        gl[s][j] = v[k].gl * v[k].a;
        gr[s][j] = v[k].gr * v[k].a;
        dl[s][j] = v[k].dl * v[k].a;
        dr[s][j] = v[k].dr * v[k].a;
    }
    for (int i = 0; i < count; ++i) {
        const Lanes x0 = {in[0][i], in[1][i], in[2][i], in[3][i]};
        const Lanes x1 = {in[4][i], in[5][i], in[6][i], in[7][i]};
        y[0] = y[0] * b[0] + x0;
        y[1] = y[1] * b[1] + x1;
        const Lanes l = y[0] * gl[0] + y[1] * gl[1];
        const Lanes r = y[0] * gr[0] + y[1] * gr[1];
        outL[i] += (l[0] + l[1]) + (l[2] + l[3]);
        outR[i] += (r[0] + r[1]) + (r[2] + r[3]);
        gl[0] += dl[0];
        gl[1] += dl[1];
        gr[0] += dr[0];
        gr[1] += dr[1];
    }
    for (int k = 0; k < 8; ++k) *v[k].y = y[k / 4][k % 4] * v[k].a;
}

// Adds a stereo run into a bus with gains ramping by a step per frame.
void AddWithRamp(const float* inL, const float* inR, int count, float* outL, float* outR, float& gl, float& gr, float dl,
                 float dr) {
    for (int i = 0; i < count; ++i) {
        outL[i] += inL[i] * gl;
        outR[i] += inR[i] * gr;
        gl += dl;
        gr += dr;
    }
}

using MixFunction = void (*)(const float*, const float*, int, float*, float*, float&, float&, float, float, float, float&,
                             float&);
MixFunction Mixing(bool stereo, bool filter) {
    if (stereo) return filter ? MixRun<true, true> : MixRun<true, false>;
    return filter ? MixRun<false, true> : MixRun<false, false>;
}

}  // namespace

struct Mixer::Voice {
    bool active = false;
    bool audible = false;
    const MixSound* sound = nullptr;
    PlayingId playing = 0;
    AudioId event = 0;
    int emitter = kGlobalEmitter;
    std::uint32_t flags = 0;
    int stream = -1;
    std::uint64_t order = 0;   // start order: older voices win ties
    double position = 0;       // in frames of the sound
    std::size_t nextMarker = 0;
    // Gains (before the fade) wanted this block, and those applied at the end of the last.
    float targetL = 0, targetR = 0, sendGain = 0;
    float appliedL = 0, appliedR = 0, appliedSend = 0;
    bool fresh = true;         // first block: no ramp from the last applied gains
    float step = 1;            // source frames per output frame
    float filter = 1;          // low-pass coefficient
    float yl = 0, yr = 0;      // low-pass state
    float yls = 0, yrs = 0;    // low-pass state of the send run
    // Fade: gain goes from `fadeFrom` to `fadeTo` over `fadeTotal` frames in the curve's shape.
    float fadeFrom = 1, fadeTo = 1;
    std::uint32_t fadeTotal = 0, fadeDone = 0;
    FadeCurve fadeCurve = FadeCurve::Linear;
    bool stopWhenFaded = false;
    float loudness = 0;        // for choosing the audible voices (with a bonus while heard)

    float FadeGain() const {
        if (fadeTotal == 0 || fadeDone >= fadeTotal) return fadeTo;
        return fadeFrom + (fadeTo - fadeFrom) * Shape(fadeCurve, static_cast<float>(fadeDone) / static_cast<float>(fadeTotal));
    }
};

struct Mixer::Bus {
    int parent = 0;
    float authoredDb = 0;
    float stateDb = 0, stateTargetDb = 0;
    float lowPass = kNoFilterHz, lowPassTarget = kNoFilterHz;  // Hz; kNoFilterHz and above: none
    std::uint32_t transitionLeft = 0;
    float applied = 1;
    float yl = 0, yr = 0;
    std::vector<float> left, right;
};

struct Mixer::Emitter {
    Vector3 position{0, 0, 0};
};

Mixer::Mixer(const SoundEngineSettings& s, StreamPool& streams, SpscQueue<Command>& commands, SpscQueue<Notice>& notices)
    : settings(s), streams(streams), commands(commands), notices(notices),
      voices(static_cast<std::size_t>(s.voices)), buses(kMaxBuses),
      emitters(static_cast<std::size_t>(s.emitters) + 1),
      emitterParameters((static_cast<std::size_t>(s.emitters) + 1) * kMaxGameParameters, std::numeric_limits<float>::quiet_NaN()),
      globalParameters(kMaxGameParameters, 0.0f), order(static_cast<std::size_t>(s.voices)),
      scratch(static_cast<std::size_t>(s.blockFrames) * 4), batched(static_cast<std::size_t>(s.voices)), peaks(std::make_unique<std::atomic<float>[]>(kMaxBuses)) {
    for (Bus& b : buses) {
        b.left.assign(static_cast<std::size_t>(s.blockFrames), 0.0f);
        b.right.assign(static_cast<std::size_t>(s.blockFrames), 0.0f);
    }
    for (int i = 0; i < kMaxBuses; ++i) peaks[static_cast<std::size_t>(i)].store(0.0f);
    busCount = 1;  // master
}

Mixer::~Mixer() = default;

float Mixer::Parameter(int emitter, int index) const {
    const float own = emitterParameters[static_cast<std::size_t>(emitter) * kMaxGameParameters + static_cast<std::size_t>(index)];
    return std::isnan(own) ? globalParameters[static_cast<std::size_t>(index)] : own;
}

void Mixer::Notify(const Notice& notice) {
    if (!notices.Push(notice)) lost.fetch_add(1, std::memory_order_relaxed);
}

void Mixer::BeginFade(Voice& v, std::uint32_t frames, FadeCurve curve) {
    // Stops repeated while the voice fades out (the game may stop every frame)
    // keep its fade, unless they ask it to end sooner.
    if (v.stopWhenFaded && v.fadeTotal - v.fadeDone <= frames) return;
    v.fadeFrom = v.FadeGain();
    v.fadeTo = 0;
    // A stop at once still ramps over one block, so it does not click.
    v.fadeTotal = std::max<std::uint32_t>(frames, static_cast<std::uint32_t>(settings.blockFrames));
    v.fadeDone = 0;
    v.fadeCurve = curve;
    v.stopWhenFaded = true;
}

void Mixer::StartVoice(const Command& c) {
    Voice* free = nullptr;
    for (Voice& v : voices)
        if (!v.active) {
            free = &v;
            break;
        }
    if (!free) {
        // No voice left: the post still hears that it ended.
        if (c.stream >= 0) streams.Release(c.stream);
        Notify({NoticeType::VoiceEnded, c.playing, nullptr, blockStart});
        return;
    }
    Voice& v = *free;
    v = Voice{};
    v.active = true;
    v.sound = c.sound;
    v.playing = c.playing;
    v.event = c.event;
    v.emitter = c.emitter;
    v.flags = c.flags;
    v.stream = c.stream;
    v.order = started++;
    const float fadeIn = c.sound->sound->fadeInMs;
    if (fadeIn > 0) {
        v.fadeFrom = 0;
        v.fadeTo = 1;
        v.fadeTotal = static_cast<std::uint32_t>(fadeIn * 0.001f * static_cast<float>(settings.sampleRate));
    }
}

void Mixer::Apply(const Command& c) {
    switch (c.type) {
    case CommandType::StartVoice: StartVoice(c); break;
    case CommandType::StopPlaying: StopPlaying(c); break;
    case CommandType::StopEvent: StopEvent(c); break;
    case CommandType::StopEmitter: StopEmitter(c); break;
    case CommandType::SetEmitterPose: emitters[static_cast<std::size_t>(c.emitter)].position = c.a; break;
    case CommandType::ResetEmitter: ResetEmitter(c); break;
    case CommandType::SetListener: SetListener(c); break;
    case CommandType::SetParameter: SetParameter(c); break;
    case CommandType::SetBus: SetBus(c); break;
    case CommandType::AddBus: AddBus(c); break;
    }
}

void Mixer::StopPlaying(const Command& c) {
    for (Voice& v : voices)
        if (v.active && v.playing == c.playing) BeginFade(v, c.frames, c.curve);
}

void Mixer::StopEvent(const Command& c) {
    for (Voice& v : voices)
        if (v.active && v.event == c.event && (c.emitter < 0 || v.emitter == c.emitter)) BeginFade(v, c.frames, c.curve);
}

void Mixer::StopEmitter(const Command& c) {
    for (Voice& v : voices)
        if (v.active && (c.emitter < 0 || v.emitter == c.emitter)) EndVoice(v, 0);
}

void Mixer::ResetEmitter(const Command& c) {
    std::fill_n(emitterParameters.begin() + static_cast<std::ptrdiff_t>(c.emitter) * kMaxGameParameters,
                kMaxGameParameters, std::numeric_limits<float>::quiet_NaN());
}

void Mixer::SetListener(const Command& c) {
    listenerPosition = c.a;
    const Vector3 right = glm::cross(c.c, c.b);
    const float length = glm::length(right);
    listenerRight = length > 1e-6f ? right / length : Vector3(1, 0, 0);
}

void Mixer::SetParameter(const Command& c) {
    if (c.emitter < 0) globalParameters[static_cast<std::size_t>(c.index)] = c.value;
    else emitterParameters[static_cast<std::size_t>(c.emitter) * kMaxGameParameters + static_cast<std::size_t>(c.index)] = c.value;
}

void Mixer::SetBus(const Command& c) {
    Bus& b = buses[static_cast<std::size_t>(c.index)];
    b.stateTargetDb = c.value;
    b.lowPassTarget = c.value2 > 0 ? std::min(c.value2, kNoFilterHz) : kNoFilterHz;
    b.transitionLeft = c.frames;
    if (c.frames == 0) {
        b.stateDb = b.stateTargetDb;
        b.lowPass = b.lowPassTarget;
    }
}

void Mixer::AddBus(const Command& c) {
    Bus& b = buses[static_cast<std::size_t>(c.index)];
    b.parent = c.parent;
    b.authoredDb = c.value;
    b.applied = DbToGain(c.value);
    busCount = std::max(busCount, c.index + 1);
}

void Mixer::Targets(Voice& v) {
    const MixSound& ms = *v.sound;
    const Sound& s = *ms.sound;
    float volumeDb = s.volumeDb, pitch = s.pitchCents, sendDb = s.sendDb;
    float lowPass = s.lowPassHz > 0 ? s.lowPassHz : kNoFilterHz;
    for (const MixSound::CurveUse& c : ms.curves) {
        const float out = c.curve->Evaluate(Parameter(v.emitter, c.parameter));
        switch (c.target) {
        case ParameterTarget::VolumeDb: volumeDb += out; break;
        case ParameterTarget::PitchCents: pitch += out; break;
        case ParameterTarget::LowPassHz: if (out > 0) lowPass = std::min(lowPass, out); break;
        case ParameterTarget::SendDb: sendDb += out; break;
        }
    }
    float left = 1, right = 1;
    if (s.spatial && v.emitter != kGlobalEmitter) {
        const Vector3 offset = emitters[static_cast<std::size_t>(v.emitter)].position - listenerPosition;
        const float distance = glm::length(offset);
        if (ms.attenuation) {
            volumeDb += ms.attenuation->volumeDb.Evaluate(distance);
            if (!ms.attenuation->lowPassHz.empty())
                lowPass = std::min(lowPass, ms.attenuation->lowPassHz.Evaluate(distance));
        }
        // Constant-power pan from how far to the right the source lies: centre
        // is -3 dB on each side, fully to one side 0 dB there and silence on the other.
        const float side = distance > 1e-4f ? std::clamp(glm::dot(offset, listenerRight) / distance, -1.0f, 1.0f) : 0.0f;
        const float angle = (side + 1.0f) * kPi * 0.25f;
        left = std::cos(angle);
        right = std::sin(angle);
    }
    const float gain = DbToGain(volumeDb);
    v.targetL = gain * left;
    v.targetR = gain * right;
    v.sendGain = ms.sendBus >= 0 ? gain * DbToGain(sendDb) : 0.0f;
    v.step = v.stream >= 0 ? 1.0f : std::exp2(pitch / 1200.0f);
    v.filter = LowPassCoefficient(lowPass, settings.sampleRate);
    // A voice that is being heard keeps its place against ones up to 3.5 dB
    // louder, so two alike voices do not trade places block after block.
    v.loudness = gain * std::max(v.FadeGain(), v.fadeTo) * (v.audible ? 1.5f : 1.0f);
}

void Mixer::EndVoice(Voice& v, int atFrame) {
    if (v.stream >= 0) streams.Release(v.stream);
    Notify({NoticeType::VoiceEnded, v.playing, nullptr, blockStart + static_cast<std::uint64_t>(atFrame)});
    v.active = false;
}

// This block's gains of a voice: ramping from what the last block applied to
// this block's targets (fade included), or down to zero by the block's end.
struct Mixer::Ramp {
    float gl = 0, gr = 0, gs = 0;        // gains at the next frame to mix
    float dl = 0, dr = 0, ds = 0;        // steps per frame
    float endL = 0, endR = 0, endS = 0;  // gains reached at the block's end

    /// Moves the gains on over frames that are not mixed here.
    void Skip(int frames) {
        gl += dl * static_cast<float>(frames);
        gr += dr * static_cast<float>(frames);
        gs += ds * static_cast<float>(frames);
    }
};

// A run of source frames ready to be mixed.
struct Mixer::Source {
    const float* left = nullptr;
    const float* right = nullptr;
    int frames = 0;
    bool ended = false;  // a stream that has nothing more to give
};

Mixer::Ramp Mixer::BeginRamp(Voice& v, bool silenceAtEnd) const {
    const int n = settings.blockFrames;
    const float fadeStart = v.FadeGain();
    v.fadeDone = std::min(v.fadeDone + static_cast<std::uint32_t>(n), std::max(v.fadeTotal, v.fadeDone));
    const float fadeEnd = v.FadeGain();
    if (v.fresh) {
        v.appliedL = v.targetL * fadeStart;
        v.appliedR = v.targetR * fadeStart;
        v.appliedSend = v.sendGain * fadeStart;
        v.fresh = false;
    }
    const float keep = silenceAtEnd ? 0.0f : fadeEnd;
    Ramp r;
    r.endL = v.targetL * keep;
    r.endR = v.targetR * keep;
    r.endS = v.sendGain * keep;
    const float inv = 1.0f / static_cast<float>(n);
    r.dl = (r.endL - v.appliedL) * inv;
    r.dr = (r.endR - v.appliedR) * inv;
    r.ds = (r.endS - v.appliedSend) * inv;
    r.gl = v.appliedL;
    r.gr = v.appliedR;
    r.gs = v.appliedSend;
    return r;
}

// Up to `want` frames from the voice's position: straight from the decoded
// samples where it plays at its own pitch, interpolated into the scratch run
// where it is pitched, or read from its stream's ring.
Mixer::Source Mixer::ReadSource(const Voice& v, bool stereo, int want) {
    const MixSound& ms = *v.sound;
    float* runL = scratch.data();
    float* runR = runL + settings.blockFrames;
    Source src{runL, runR, 0, false};
    if (v.stream >= 0) {
        src.frames = streams.Read(v.stream, runL, runR, want);
        src.ended = src.frames == 0 && streams.Finished(v.stream);
        return src;
    }
    const std::uint64_t frames = ms.sound->frames;
    const double from = v.position;
    if (v.step == 1.0f && from == std::floor(from)) {
        const auto at = static_cast<std::uint64_t>(from);
        src.frames = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(want), frames - at));
        src.left = ms.samples->left.data() + at;
        src.right = stereo ? ms.samples->right.data() + at : src.left;
        return src;
    }
    const float* left = ms.samples->left.data();
    const float* right = stereo ? ms.samples->right.data() : left;
    double p = from;
    const auto last = static_cast<double>(frames);
    while (src.frames < want && p < last) {
        const auto j = static_cast<std::uint64_t>(p);
        const float t = static_cast<float>(p - static_cast<double>(j));
        const std::uint64_t k = j + 1 < frames ? j + 1 : (ms.sound->loop ? 0 : j);
        runL[src.frames] = left[j] + (left[k] - left[j]) * t;
        if (stereo) runR[src.frames] = right[j] + (right[k] - right[j]) * t;
        ++src.frames;
        p += v.step;
    }
    return src;
}

// Tells of the markers the voice passes between source frames `from` and
// `to`, each at the output frame where it falls (`produced` frames into the block).
void Mixer::PassMarkers(Voice& v, double from, double to, int produced) {
    const auto& markers = v.sound->sound->markers;
    const double rate = v.stream >= 0 ? 1.0 : v.step;
    while (v.nextMarker < markers.size() && static_cast<double>(markers[v.nextMarker].frame) < to) {
        const Marker& m = markers[v.nextMarker++];
        if (static_cast<double>(m.frame) < from || !(v.flags & NotifyMarker)) continue;
        const double offset = (static_cast<double>(m.frame) - from) / rate;
        Notify({NoticeType::Marker, v.playing, &m,
                blockStart + static_cast<std::uint64_t>(produced) + static_cast<std::uint64_t>(offset)});
    }
}

// Adds a run into the voice's bus (and its send) at `produced` frames into the block.
void Mixer::MixSource(Voice& v, const Source& src, bool stereo, Ramp& r, int produced) {
    const MixSound& ms = *v.sound;
    Bus& bus = buses[static_cast<std::size_t>(ms.bus)];
    const MixFunction mix = Mixing(stereo, v.filter < 1.0f);
    if (ms.sendBus >= 0) {
        // A send hears the same filtered signal: filter once, then add it to both buses.
        float* filteredL = scratch.data() + 2 * settings.blockFrames;
        float* filteredR = filteredL + settings.blockFrames;
        float unit = 1, unitR = 1;
        std::fill_n(filteredL, src.frames, 0.0f);
        std::fill_n(filteredR, src.frames, 0.0f);
        mix(src.left, src.right, src.frames, filteredL, filteredR, unit, unitR, 0, 0, v.filter, v.yl, v.yr);
        Bus& send = buses[static_cast<std::size_t>(ms.sendBus)];
        AddWithRamp(filteredL, filteredR, src.frames, bus.left.data() + produced, bus.right.data() + produced, r.gl,
                    r.gr, r.dl, r.dr);
        float gsR = r.gs;
        AddWithRamp(filteredL, filteredR, src.frames, send.left.data() + produced, send.right.data() + produced, r.gs,
                    gsR, r.ds, r.ds);
        return;
    }
    if (!stereo && v.filter < 1.0f && src.frames == settings.blockFrames && src.left != scratch.data()) {
        // A whole block of a mono, filtered, decoded sound: mixed later, eight of its bus at once.
        batched[static_cast<std::size_t>(batchedCount++)] = {src.left, r.gl, r.gr, r.dl, r.dr, v.filter, &v.yl, ms.bus};
        r.Skip(src.frames);
        return;
    }
    mix(src.left, src.right, src.frames, bus.left.data() + produced, bus.right.data() + produced, r.gl, r.gr, r.dl,
        r.dr, v.filter, v.yl, v.yr);
}

// Moves the voice on to source frame `to`, looping round; true when a
// one-shot sound has played to its end.
bool Mixer::Advance(Voice& v, double to) {
    v.position = to;
    const auto frames = static_cast<double>(v.sound->sound->frames);
    if (v.stream >= 0 || v.position < frames) return false;
    if (!v.sound->sound->loop) return true;
    v.position -= frames;
    v.nextMarker = 0;
    return false;
}

// Plays one block of a voice: mixed into its bus when audible, only moved on
// in time (markers and its end still heard about) when virtual. With
// `silenceAtEnd` its gains reach zero by the block's end: a voice going
// virtual is faded out over its last mixed block, and comes back faded in.
void Mixer::Play(Voice& v, bool audible, bool silenceAtEnd) {
    const int n = settings.blockFrames;
    const MixSound& ms = *v.sound;
    const bool stereo = ms.samples ? ms.samples->channels == 2 : ms.sound->streamChannels == 2;
    Ramp r = BeginRamp(v, silenceAtEnd);
    int produced = 0;
    bool ended = false;
    while (produced < n && !ended) {
        const Source src = ReadSource(v, stereo, n - produced);
        // An empty ring is an underrun: silence until the filler catches up.
        if (src.frames == 0) {
            ended = src.ended;
            break;
        }
        const double from = v.position;
        const double to = v.stream >= 0 ? from + src.frames : from + src.frames * static_cast<double>(v.step);
        PassMarkers(v, from, to, produced);
        if (audible) MixSource(v, src, stereo, r, produced);
        else r.Skip(src.frames);
        produced += src.frames;
        ended = Advance(v, to);
    }
    v.appliedL = r.endL;
    v.appliedR = r.endR;
    v.appliedSend = r.endS;
    if (ended) EndVoice(v, produced);
    else if (v.stopWhenFaded && v.fadeDone >= v.fadeTotal) EndVoice(v, n);
}

void Mixer::MixBatched() {
    const int n = settings.blockFrames;
    // Per bus, eight voices at a time; the few left over one by one.
    for (int bus = 0; bus < busCount && batchedCount > 0; ++bus) {
        int group = 0;
        Batched eight[8];
        Bus& b = buses[static_cast<std::size_t>(bus)];
        for (int i = 0; i < batchedCount; ++i) {
            if (batched[static_cast<std::size_t>(i)].bus != bus) continue;
            eight[group++] = batched[static_cast<std::size_t>(i)];
            if (group == 8) {
                MixEight(eight, n, b.left.data(), b.right.data());
                group = 0;
            }
        }
        for (int i = 0; i < group; ++i) {
            float gl = eight[i].gl, gr = eight[i].gr, unused = 0;
            MixRun<false, true>(eight[i].in, eight[i].in, n, b.left.data(), b.right.data(), gl, gr, eight[i].dl,
                                eight[i].dr, eight[i].a, *eight[i].y, unused);
        }
    }
}

// The master's last step: a peak limiter that holds the output at full scale.
// It takes any over at once and lets go over about 100 ms, so a mix that adds
// up past 0 dBFS is turned down instead of clipped; below full scale it does
// nothing.
void Mixer::Limit(const float* l, const float* r, float* interleaved) {
    const int n = settings.blockFrames;
    const float release = std::exp(-1.0f / (0.1f * static_cast<float>(settings.sampleRate)));
    float envelope = limiterEnvelope;
    for (int k = 0; k < n; ++k) {
        envelope = std::max(std::max(std::fabs(l[k]), std::fabs(r[k])), envelope * release);
        const float gain = envelope > 1.0f ? 1.0f / envelope : 1.0f;
        interleaved[2 * k] = l[k] * gain;
        interleaved[2 * k + 1] = r[k] * gain;
    }
    limiterEnvelope = envelope;
}

void Mixer::MixBuses(float* interleaved) {
    const int n = settings.blockFrames;
    const float inv = 1.0f / static_cast<float>(n);
    // Children have higher indices than their parents: walking down adds each
    // bus into its parent before the parent is processed.
    for (int i = busCount - 1; i >= 0; --i) {
        Bus& b = buses[static_cast<std::size_t>(i)];
        if (b.transitionLeft > 0) {
            const float t = std::min(1.0f, static_cast<float>(n) / static_cast<float>(b.transitionLeft));
            b.stateDb += (b.stateTargetDb - b.stateDb) * t;
            // The cut-off moves evenly in pitch (octaves), as it is heard.
            b.lowPass *= std::pow(b.lowPassTarget / b.lowPass, t);
            b.transitionLeft = b.transitionLeft > static_cast<std::uint32_t>(n) ? b.transitionLeft - static_cast<std::uint32_t>(n) : 0;
        }
        const float target = DbToGain(b.authoredDb + b.stateDb);
        float g = b.applied;
        const float dg = (target - g) * inv;
        const float a = LowPassCoefficient(b.lowPass, settings.sampleRate);
        float* l = b.left.data();
        float* r = b.right.data();
        float peak = 0;
        float yl = b.yl, yr = b.yr;
        for (int k = 0; k < n; ++k) {
            float xl = l[k], xr = r[k];
            if (a < 1.0f) {
                yl += a * (xl - yl);
                yr += a * (xr - yr);
                xl = yl;
                xr = yr;
            }
            xl *= g;
            xr *= g;
            g += dg;
            l[k] = xl;
            r[k] = xr;
            peak = std::max(peak, std::max(std::fabs(xl), std::fabs(xr)));
        }
        b.yl = yl;
        b.yr = yr;
        b.applied = target;
        peaks[static_cast<std::size_t>(i)].store(peak, std::memory_order_relaxed);
        if (i > 0) {
            Bus& p = buses[static_cast<std::size_t>(b.parent)];
            for (int k = 0; k < n; ++k) {
                p.left[static_cast<std::size_t>(k)] += l[k];
                p.right[static_cast<std::size_t>(k)] += r[k];
            }
        } else {
            Limit(l, r, interleaved);
        }
        std::fill(b.left.begin(), b.left.end(), 0.0f);
        std::fill(b.right.begin(), b.right.end(), 0.0f);
    }
}

void Mixer::RenderBlock(float* interleaved) {
    Command c;
    while (commands.Pop(c)) Apply(c);

    // Every voice's gains; the loudest of the highest priorities are mixed, up
    // to the audible limit, and the rest stay virtual.
    int count = 0;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        Voice& v = voices[i];
        if (!v.active) continue;
        Targets(v);
        order[static_cast<std::size_t>(count++)] = static_cast<int>(i);
    }
    const int audible = std::min(count, settings.audibleVoices);
    if (count > audible) {
        auto louder = [&](int a, int b) {
            const Voice& x = voices[static_cast<std::size_t>(a)];
            const Voice& y = voices[static_cast<std::size_t>(b)];
            if (x.sound->sound->priority != y.sound->sound->priority) return x.sound->sound->priority > y.sound->sound->priority;
            if (x.loudness != y.loudness) return x.loudness > y.loudness;
            return x.order < y.order;
        };
        std::nth_element(order.begin(), order.begin() + audible, order.begin() + count, louder);
    }
    batchedCount = 0;
    for (int k = 0; k < count; ++k) {
        Voice& v = voices[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
        const bool wasAudible = v.audible;
        v.audible = k < audible;
        Play(v, v.audible || wasAudible, !v.audible);
    }
    MixBatched();
    MixBuses(interleaved);
    blockStart += static_cast<std::uint64_t>(settings.blockFrames);
    rendered.store(blockStart, std::memory_order_relaxed);
}

}  // namespace Engine::Audio
