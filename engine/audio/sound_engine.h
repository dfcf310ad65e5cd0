#pragma once
// SoundEngine: the interactive sound middleware. The game posts events on
// scene objects, steers them with game parameters, states, switches and
// triggers, and hears back about markers and event ends.
//
// Threads. Every call below is made on the main thread and never waits for the
// mixer: it turns into commands on a lock-free queue that the mixer drains at
// the start of each block (48 kHz stereo float, 480 frames) on the audio
// thread. Markers and event ends come back through a second lock-free queue
// and are handed to their callbacks on the main thread, in BeforeFrame (or
// DeliverNotifications). The mixer takes no lock and allocates nothing: its
// voices, buses and sample memory are made before it runs.
//
// Banks ("<name>.audiobank", JSON) come through the asset database; load them
// with LoadBank. A bank's sounds, events, containers, game parameters, states,
// switches and triggers are looked up by name or by id (IdOf).
//
// Objects. A scene object that sounds are posted on is an emitter: registered
// by SoundEmitter (or RegisterEmitter), its position follows its Transform
// every frame. Posts without an object (null) play at the listener, unpanned.
// The listener is the object with SoundListener (or SetListener). Add the
// engine to the objects' World as a System: that is how it follows them and
// hears of their destruction.
//
// Rendering. OpenDevice plays through SDL's audio device; without one the game
// runs silently (said once in the log). RenderOffline runs the same mixer into
// a buffer, deterministically, for tests and headless runs.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_types.h"
#include "engine/audio/sound_observer.h"
#include "engine/core/result.h"
#include "engine/core/system.h"
#include "engine/math/math.h"

namespace Engine {
class AssetDatabase;
}

namespace Engine::Audio {

class SoundBank;
class SoundEngineImpl;

/// Fixed sizes of the mixer, chosen before it runs.
struct SoundEngineSettings {
    int sampleRate = 48000;       ///< Output rate in Hz, 8000..192000; banks loaded by the database need 48000.
    int blockFrames = 480;        ///< Frames per mixed block (10 ms at 48 kHz), 16..4096.
    int voices = 256;             ///< Voices that may play at once, audible or virtual.
    int audibleVoices = 64;       ///< Voices actually mixed; the rest go virtual by priority.
    int emitters = 512;           ///< Scene objects that may be registered at once.
    int commandQueue = 8192;      ///< Commands the main thread may queue between two blocks.
    int notificationQueue = 2048; ///< Notifications the mixer may queue between two frames.
    int streams = 8;              ///< Streamed sounds that may play at once.
    /// SoundBankLoader reads its banks on a worker thread (LoadBankInBackground), so a
    /// scene's first frame never waits for the decoding; off for runs that must sound
    /// the same every time (headless, tests), whose banks load before the scene starts.
    bool backgroundBanks = false;
};

class SoundEngine final : public System {
public:
    explicit SoundEngine(const SoundEngineSettings& settings = {});
    ~SoundEngine() override;  ///< Closes the device; every voice stops.
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    const SoundEngineSettings& settings() const;

    // Output.
    /// Plays through SDL's default audio device. Unsupported (logged once) when there is none.
    Status OpenDevice();
    void CloseDevice();
    bool HasDevice() const;
    /// Mixes `blocks` blocks into `interleaved` (2 × blockFrames floats per block,
    /// left then right). Only while no device is open. Notifications are queued,
    /// not delivered: call DeliverNotifications after.
    void RenderOffline(float* interleaved, int blocks);
    /// Mixes offline as many blocks as `seconds` of play add up to (the rest is
    /// kept for the next call), appending them to `capture` when given, then
    /// delivers notifications. Keeps a run without a device in step with game time.
    void RenderOfflineFor(double seconds, std::vector<float>* capture = nullptr);
    /// Frames mixed so far (device or offline).
    std::uint64_t RenderedFrames() const;

    // Banks.
    /// Loads "<path>" (a ".audiobank") through the asset database and adds it.
    /// Broken entries are logged with the bank and entry and left out; fails (and
    /// logs) only when the bank itself cannot be read: BadContent for a file that
    /// is missing or no bank, Failed for anything else that broke while loading.
    /// Loading a bank twice adds it once.
    Status LoadBank(AssetDatabase& assets, std::string_view path);
    /// Adds a bank that is already loaded (made in code, or by the database).
    void AddBank(std::shared_ptr<const SoundBank> bank);
    /// Reads "<path>" on a worker thread and adds it at the first BeforeFrame after it
    /// is read, logging its broken entries then. Until every such bank is in, calls
    /// that name what no loaded bank holds (posts, states, switches, triggers, game
    /// parameters), and every call after one of them, wait and are made in order
    /// when the banks arrive; a waiting post returns its PlayingId at once, and
    /// calls on an object destroyed meanwhile are dropped. Fails at once (and logs)
    /// for a path outside the content folder (BadContent) or no such file (NotFound).
    Status LoadBankInBackground(AssetDatabase& assets, std::string_view path);
    /// Some bank of LoadBankInBackground is not in yet.
    bool LoadingBanks() const;

    // Scene objects.
    void RegisterEmitter(const GameObject& object);
    void UnregisterEmitter(const GameObject& object);  ///< Stops what plays on it.
    /// Places an emitter by hand, in world metres (from then on its Transform is not followed).
    void SetEmitterPosition(const GameObject& object, Vector3 position);
    /// The listener (its Transform is read each frame); null returns to the origin facing +z.
    void SetListener(const GameObject* object);
    /// Sets the listener's pose by hand (world: y up, z forward, x right).
    void SetListenerPose(Vector3 position, Vector3 forward, Vector3 up = {0, 1, 0});

    // Events.
    /// Plays an event's actions on `object` (null: global). 0 when the event is unknown.
    PlayingId PostEvent(std::string_view event, const GameObject* object, std::uint32_t flags = NotifyNone,
                        NotificationCallback callback = {});
    PlayingId PostEvent(AudioId event, const GameObject* object, std::uint32_t flags = NotifyNone,
                        NotificationCallback callback = {});
    /// Stops every sound of that event playing on `object` (null: everywhere), fading out.
    void StopEvent(std::string_view event, const GameObject* object, int fadeMs = 0,
                   FadeCurve curve = FadeCurve::Linear);
    void StopEvent(AudioId event, const GameObject* object, int fadeMs = 0, FadeCurve curve = FadeCurve::Linear);
    /// Stops one post, fading out.
    void StopPlaying(PlayingId playing, int fadeMs = 0, FadeCurve curve = FadeCurve::Linear);
    /// Stops everything on `object` (null: everything at all), at once.
    void StopAll(const GameObject* object = nullptr);

    // Game parameters. A per-object value wins over the global one for that object.
    /// Sets a game parameter on `object`, or globally when null; false when unknown.
    bool SetGameParameter(std::string_view parameter, float value, const GameObject* object = nullptr);
    bool SetGameParameter(AudioId parameter, float value, const GameObject* object = nullptr);
    /// The current value (a meter parameter reads its bus in dBFS). False, `value`
    /// untouched, when the parameter is unknown.
    bool GetGameParameter(std::string_view parameter, float& value, const GameObject* object = nullptr) const;
    bool GetGameParameter(AudioId parameter, float& value, const GameObject* object = nullptr) const;

    // States, switches, triggers.
    /// Selects a state of a state group; false when either is unknown.
    bool SetState(std::string_view group, std::string_view state);
    bool SetState(AudioId group, AudioId state);
    /// Selects a switch of a switch group on `object`; false when either is unknown.
    bool SetSwitch(std::string_view group, std::string_view value, const GameObject& object);
    bool SetSwitch(AudioId group, AudioId value, const GameObject& object);
    /// Plays the trigger's stinger on `object` (null: global); false when unknown.
    bool PostTrigger(std::string_view trigger, const GameObject* object = nullptr);
    bool PostTrigger(AudioId trigger, const GameObject* object = nullptr);

    // Meters.
    /// Peak level of a bus over the last mixed block, in dBFS (kSilenceDb for
    /// silence or an unknown bus). Buses: "master", "music", "ambience", "effects", "voice".
    float BusLevel(std::string_view bus) const;

    /// Tells `observer` of every call made from now on (null: nobody); tools and tests watch through it.
    void SetObserver(SoundObserver* observer) { watcher = observer; }

    /// Hands queued notifications to their callbacks (BeforeFrame does this every frame).
    void DeliverNotifications();

    // System hooks.
    void BeforeFrame(World& world) override;    ///< Adds the banks read in the background, delivers notifications.
    void Render(World& world) override;         ///< Sends emitter and listener poses, then the frame's commands.
    void OnDestroyObject(GameObject& object) override;  ///< Unregisters it.

private:
    /// SetSwitch without telling the observer.
    bool ChooseSwitch(AudioId group, AudioId value, const GameObject& object);
    void Tell(const SoundCall& call) const {
        if (watcher) watcher->OnSoundCall(call);
    }

    std::unique_ptr<SoundEngineImpl> impl;
    SoundObserver* watcher = nullptr;
};

}  // namespace Engine::Audio
