#pragma once
// SoundBank: the sounds, containers, events, game parameters, states,
// switches, triggers, buses and attenuation curves of one ".audiobank" file
// (JSON, see docs/architecture.md for the format). Sample data is decoded when
// the bank loads (long files marked "stream" are read while they play).
// Entries that cannot be used are left out, each with a logged error naming
// the bank and the entry; the rest of the bank works.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/audio/audio_types.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Engine::Audio {

/// A piecewise-linear curve through points sorted by x; flat beyond its ends.
struct Curve {
    std::vector<float> x;  ///< Input values, ascending.
    std::vector<float> y;  ///< Output value at each x.
    float Evaluate(float at) const;
    bool empty() const { return x.empty(); }
};

/// What a game-parameter curve of a sound drives.
enum class ParameterTarget : std::int32_t {
    VolumeDb,  ///< Added to the sound's volume, in dB.
    PitchCents,///< Added to the sound's pitch, in cents.
    LowPassHz, ///< Low-pass cut-off in Hz (the lowest of all cut-offs applies).
    SendDb,    ///< Level of the sound's send to its send bus, in dB.
};

/// A game-parameter curve on one sound.
struct ParameterCurve {
    AudioId parameter = 0;  ///< The game parameter read (global, or the object's own value).
    ParameterTarget target = ParameterTarget::VolumeDb;  ///< What the curve's output sets.
    Curve curve;            ///< Parameter value -> target value.
};

/// Distance attenuation, shared by sounds by name.
struct Attenuation {
    std::string name;  ///< As named in the bank.
    Curve volumeDb;    ///< Distance in metres -> volume change in dB.
    Curve lowPassHz;   ///< Distance in metres -> low-pass cut-off in Hz (empty: none).
};

/// A time in a sound that notifies posts asking for markers.
struct Marker {
    std::uint64_t frame = 0;  ///< Position at the output rate, in frames from the start.
    std::uint32_t id = 0;     ///< Cue id in the file, or index in the bank.
    std::string label;        ///< The marker's text ("" when none).
};

/// Decoded sample data at the output rate, de-interleaved.
struct SampleData {
    int channels = 0;               ///< 1 (mono) or 2 (stereo).
    std::uint64_t frames = 0;       ///< Length in frames at the output rate.
    std::vector<float> left, right; ///< Samples; `right` is empty for mono.
};

struct Sound {
    std::string name;              ///< As named in the bank.
    AudioId id = 0;                ///< IdOf(name).
    std::string file;              ///< Content path of the sound file.
    std::filesystem::path fullPath;///< Where the file is read from (streams).
    std::shared_ptr<const SampleData> samples;  ///< Decoded data; null for streams.
    bool stream = false;           ///< Read while playing instead of at load.
    int streamChannels = 0;        ///< Streams: channels of the file.
    int streamRate = 0;            ///< Streams: sample rate of the file in Hz.
    std::uint64_t frames = 0;      ///< Length at the output rate, in frames.
    AudioId bus = 0;               ///< Output bus ("effects" unless set).
    float volumeDb = 0;            ///< Level in dB, -96..+24.
    float pitchCents = 0;          ///< Pitch shift in cents, -2400..+2400.
    float lowPassHz = 0;           ///< Fixed low-pass cut-off in Hz, 0 for none.
    bool loop = false;             ///< Plays until stopped.
    int priority = 50;             ///< 0..100; higher stays audible when voices run short.
    bool spatial = false;          ///< Panned and attenuated from its emitter.
    int attenuation = -1;          ///< Index into the bank's attenuations, -1 for none.
    AudioId sendBus = 0;           ///< Bus of the send, 0 for none.
    float sendDb = kSilenceDb;     ///< Level of the send in dB when no curve drives it.
    float fadeInMs = 0;            ///< Fade-in when it starts, in ms.
    std::vector<Marker> markers;   ///< Sorted by frame.
    std::vector<ParameterCurve> curves;
};

enum class ContainerKind : std::int32_t { Random, Sequence, Switch };

/// Picks one of its children (sounds or containers) each time it plays.
struct Container {
    std::string name;                 ///< As named in the bank.
    AudioId id = 0;                   ///< IdOf(name).
    ContainerKind kind = ContainerKind::Random;  ///< How it picks.
    std::vector<AudioId> children;    ///< Sounds or containers, by id.
    std::vector<float> weights;       ///< Random: one per child, > 0.
    bool avoidRepeat = true;          ///< Random: never the same child twice running (with two or more).
    AudioId switchGroup = 0;          ///< Switch: the group read on the object.
    std::vector<AudioId> switchValues;///< Switch: the switch each child plays for.
    AudioId defaultSwitch = 0;        ///< Switch: used when the object has none selected.
};

enum class ActionKind : std::int32_t { Play, Stop, SetState, SetSwitch, Trigger };

struct Action {
    ActionKind kind = ActionKind::Play;  ///< What it does.
    AudioId target = 0;   ///< Play: sound or container; Stop: event; SetState/SetSwitch: group; Trigger: trigger.
    AudioId value = 0;    ///< SetState / SetSwitch: the state or switch.
    int fadeMs = 0;       ///< Stop: fade-out time in ms, 0..60000.
    FadeCurve curve = FadeCurve::Linear;  ///< Stop: shape of the fade.
};

struct Event {
    std::string name;             ///< As named in the bank.
    AudioId id = 0;               ///< IdOf(name).
    std::vector<Action> actions;  ///< Performed in order when posted.
};

struct GameParameter {
    std::string name;        ///< As named in the bank.
    AudioId id = 0;          ///< IdOf(name).
    float defaultValue = 0;  ///< Value before anything sets it.
    float min = -1e9f;       ///< Lowest value; values set are clamped to min..max.
    float max = 1e9f;        ///< Highest value.
    AudioId meterBus = 0;    ///< Non-zero: reads that bus's peak level in dBFS and cannot be set.
};

/// What selecting a state does to one bus.
struct StateEffect {
    AudioId state = 0;     ///< The state it belongs to.
    AudioId bus = 0;       ///< The bus it changes.
    float volumeDb = 0;    ///< Bus volume change in dB while the state is selected.
    float lowPassHz = 0;   ///< Bus low-pass cut-off in Hz while selected, 0 for none.
};

struct StateGroup {
    std::string name;                  ///< As named in the bank.
    AudioId id = 0;                    ///< IdOf(name).
    std::vector<std::string> stateNames;  ///< Its states, as named.
    std::vector<AudioId> states;       ///< Their ids, in the same order.
    AudioId defaultState = 0;          ///< Selected until something selects another.
    float transitionMs = 0;            ///< Time the buses take to reach a new state's values, 0..60000 ms.
    std::vector<StateEffect> effects;  ///< What its states do to buses.
};

struct SwitchGroup {
    std::string name;                     ///< As named in the bank.
    AudioId id = 0;                       ///< IdOf(name).
    std::vector<std::string> switchNames; ///< Its switches, as named.
    std::vector<AudioId> switches;        ///< Their ids, in the same order.
    AudioId defaultSwitch = 0;            ///< What an object has before one is selected on it.
};

struct Trigger {
    std::string name;     ///< As named in the bank.
    AudioId id = 0;       ///< IdOf(name).
    AudioId stinger = 0;  ///< Sound or container played when posted.
};

struct BusInfo {
    std::string name;     ///< As named in the bank.
    AudioId id = 0;       ///< IdOf(name).
    AudioId parent = 0;   ///< Parent bus; "master" when not given.
    float volumeDb = 0;   ///< Authored level in dB.
};

class SoundBank : public Asset {
public:
    static void Describe(TypeBuilder<SoundBank>& t);
    /// Reads a bank file. Throws ContentError when the file is not a bank at all;
    /// broken entries are left out and kept in errors() for the caller to log
    /// (the reader logs nothing, so it may run on any thread).
    /// Sound files are named relative to `contentRoot`; `shownPath` names the bank in messages.
    static std::shared_ptr<SoundBank> Load(const std::filesystem::path& file, const std::string& shownPath,
                                           const std::filesystem::path& contentRoot, int sampleRate = 48000);

    std::vector<Sound> sounds;              ///< The sounds that loaded.
    std::vector<Container> containers;      ///< The containers whose children all exist.
    std::vector<Event> events;              ///< Events, each with the actions that could be read.
    std::vector<GameParameter> parameters;  ///< Game parameters and meters.
    std::vector<StateGroup> states;         ///< State groups.
    std::vector<SwitchGroup> switches;      ///< Switch groups.
    std::vector<Trigger> triggers;          ///< Triggers with their stingers.
    std::vector<BusInfo> buses;             ///< The bank's own buses (the five standard ones always exist).
    std::vector<Attenuation> attenuations;  ///< Distance curves, referred to by sounds by index.
    int sampleRate = 48000;  ///< Rate the sounds were decoded to.

    /// The messages of the entries left out, as logged.
    const std::vector<std::string>& errors() const { return problems; }

private:
    friend class BankReader;
    std::vector<std::string> problems;
};

}  // namespace Engine::Audio
