// The sound engine's public face: each call handed to its state (sound_engine_impl.h).
#include "engine/audio/sound_engine.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/asset/asset_database.h"
#include "engine/audio/sound_engine_impl.h"
#include "engine/content/content_error.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"

namespace Engine::Audio {

// Constructor and destructor are defined in this file because unique_ptr needs the complete
// SoundEngineImpl to delete it, and the header only declares that class.
SoundEngine::SoundEngine(const SoundEngineSettings& settings) : impl(std::make_unique<SoundEngineImpl>(settings)) {}
SoundEngine::~SoundEngine() { CloseDevice(); }

const SoundEngineSettings& SoundEngine::settings() const { return impl->settings; }

// An open device counts as success at once, so a repeated call starts nothing twice. A failure is
// returned on every call but logged only the first time, which saidSilent remembers.
Status SoundEngine::OpenDevice() {
    if (impl->device.IsOpen()) return {};
    Status opened = impl->device.Open();
    if (!opened) {
        if (!impl->saidSilent) Log::Info("No audio device (" + opened.error() + "): the game runs silently");
        impl->saidSilent = true;
        return opened;
    }
    // Started only once the device is open; without a device, RenderOffline fills the streams
    // itself.
    impl->streams.StartWorker();
    return {};
}

void SoundEngine::CloseDevice() {
    impl->device.Close();
    impl->streams.StopWorker();
}

bool SoundEngine::HasDevice() const { return impl->device.IsOpen(); }

void SoundEngine::RenderOffline(float* interleaved, int blocks) {
    // An open device drives the same mixer from the audio thread, so mixing here as well is
    // refused and the buffer is left untouched.
    if (impl->device.IsOpen()) return;
    // Two floats per frame: with blockFrames at 480 a block takes 960 floats, so the block with i
    // = 2 starts 1920 floats into the buffer.
    const std::size_t block = static_cast<std::size_t>(impl->settings.blockFrames) * 2;
    for (int i = 0; i < blocks; ++i) {
        // Filled in step with the mixing, before each block, so streamed sounds do not depend on
        // the timing of another thread.
        impl->streams.Fill();
        impl->mixer.RenderBlock(interleaved + block * static_cast<std::size_t>(i));
    }
}

void SoundEngine::RenderOfflineFor(double seconds, std::vector<float>* capture) {
    // The test is written as a negation so that NaN is refused along with zero and negative times;
    // added to offlineOwed, it would stay there for good.
    if (impl->device.IsOpen() || !(seconds > 0)) return;
    const auto& s = impl->settings;
    // Carries the part of a block that is left over to the next call. At 48000 Hz and 480 frames,
    // 0.016 s adds 768 frames: one block is mixed and 288 stay owed. The next 0.016 s makes 1056:
    // two blocks, with 96 left.
    impl->offlineOwed += seconds * s.sampleRate;
    const std::size_t block = static_cast<std::size_t>(s.blockFrames) * 2;
    impl->offlineBlock.resize(block);
    while (impl->offlineOwed >= s.blockFrames) {
        impl->offlineOwed -= s.blockFrames;
        RenderOffline(impl->offlineBlock.data(), 1);
        if (capture) capture->insert(capture->end(), impl->offlineBlock.begin(), impl->offlineBlock.end());
    }
    // Runs once per call, after the mixing, even when too little time was owed for a whole block.
    impl->Deliver();
}

std::uint64_t SoundEngine::RenderedFrames() const { return impl->mixer.RenderedFrames(); }

Status SoundEngine::LoadBank(AssetDatabase& assets, std::string_view path) {
    if (impl->bankPaths.count(path)) return {};  // added already, or read in the background
    Status failed;
    try {
        auto bank = std::dynamic_pointer_cast<SoundBank>(assets.Load(path));
        // The cast gives null when the database returns some other kind of asset, which ends as
        // BadContent below.
        if (bank) {
            AddBank(bank);
            return {};
        }
        failed = Status::Fail(ErrorCode::BadContent, std::string(path) + ": not a sound bank");
    } catch (const ContentError& error) {
        failed = Status::Fail(ErrorCode::BadContent, error.what());
    } catch (const std::exception& error) {
        // Whatever a decoder throws that the bank's reader did not catch stops here.
        failed = Status::Fail(ErrorCode::Failed, std::string(path) + ": cannot be loaded (" + error.what() + ")");
    }
    // Every failure path meets here and is logged once. Nothing was added for the path, so a later
    // call tries it again.
    Log::Error(failed.error());
    return failed;
}

Status SoundEngine::LoadBankInBackground(AssetDatabase& assets, std::string_view path) {
    const std::string shown(path);
    // Banks still being read are searched as well, or a second request for the same path would
    // start a second read.
    const bool pending = std::any_of(impl->pendingBanks.begin(), impl->pendingBanks.end(),
                                     [&](const SoundEngineImpl::PendingBank& p) { return p.path == shown; });
    if (impl->bankPaths.count(shown) || pending) return {};
    Status refused;
    // The path itself is checked first, so Exists is asked only about paths that passed.
    if (const std::string problem = AssetDatabase::ContentPathProblem(path); !problem.empty())
        refused = Status::Fail(ErrorCode::BadContent, shown + ": the path " + problem);
    else if (!assets.Exists(path))
        refused = Status::Fail(ErrorCode::NotFound, shown + ": asset not found");
    if (!refused) {
        Log::Error(refused.error());
        return refused;
    }
    const std::filesystem::path file = assets.Resolve(path), root = assets.contentRoot();
    // The engine's own rate is passed to the reader here, while the ".audiobank" asset loader
    // leaves it at the default of 48000.
    const int rate = impl->settings.sampleRate;
    // The reader touches only its own files and logs nothing: it runs on a thread of its own.
    impl->pendingBanks.push_back({shown, std::async(std::launch::async, [file, root, shown, rate] {
                                      // Everything is captured by value because the thread may
                                      // outlast this call and the caller's string. An exception
                                      // thrown by Load is kept in the future and comes out where
                                      // the result is fetched.
                                      return SoundBank::Load(file, shown, root, rate);
                                  })});
    return {};
}

bool SoundEngine::LoadingBanks() const { return !impl->pendingBanks.empty(); }

void SoundEngine::AddBank(std::shared_ptr<const SoundBank> bank) { impl->AddBank(std::move(bank)); }

// The second argument of Emitter asks for a missing record to be made. StopEvent and StopAll pass
// false and must handle null.
void SoundEngine::RegisterEmitter(const GameObject& object) { impl->Emitter(&object, true); }
void SoundEngine::UnregisterEmitter(const GameObject& object) { impl->Unregister(object); }

void SoundEngine::SetEmitterPosition(const GameObject& object, Vector3 position) {
    auto* e = impl->Emitter(&object, true);
    // Render skips emitters with this flag; otherwise the object's Transform would overwrite the
    // position in the next frame.
    e->posedByHand = true;
    if (e->slot != kGlobalEmitter) impl->SendPose(e->slot, position);
}

void SoundEngine::SetListener(const GameObject* object) {
    // Only the pointer is kept, and Render reads its pose each frame. OnDestroyObject must clear
    // it before the object goes away.
    impl->listener = object;
    if (!object) impl->SendListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
}

void SoundEngine::SetListenerPose(Vector3 position, Vector3 forward, Vector3 up) {
    // Render would otherwise replace this pose with that of the earlier listener object.
    impl->listener = nullptr;
    impl->SendListener(position, forward, up);
}

PlayingId SoundEngine::PostEvent(std::string_view event, const GameObject* object, std::uint32_t flags,
                                 NotificationCallback callback) {
    const PlayingId playing = impl->PostOrWait(IdOf(event), std::string(event), object, flags, std::move(callback));
    // Unlike the other calls, a post is reported when it is made, even if it has to wait, because
    // its PlayingId is known at once.
    Tell({SoundCall::Kind::PostEvent, IdOf(event), event, 0, {}, 0, object, playing != 0});
    return playing;
}
PlayingId SoundEngine::PostEvent(AudioId event, const GameObject* object, std::uint32_t flags,
                                 NotificationCallback callback) {
    const PlayingId playing = impl->PostOrWait(event, {}, object, flags, std::move(callback));
    Tell({SoundCall::Kind::PostEvent, event, {}, 0, {}, 0, object, playing != 0});
    return playing;
}

void SoundEngine::StopEvent(std::string_view event, const GameObject* object, int fadeMs, FadeCurve curve) {
    StopEvent(IdOf(event), object, fadeMs, curve);
}
void SoundEngine::StopEvent(AudioId event, const GameObject* object, int fadeMs, FadeCurve curve) {
    // MustWait is told whether the loaded banks hold what the call names. A stop passes true, so
    // it waits only to keep its place behind calls already waiting. When its turn comes, the
    // lambda makes the same call again.
    if (impl->MustWait(true)) return impl->Wait(object, [=, this] { StopEvent(event, object, fadeMs, curve); });
    int slot = -1;
    if (object) {
        auto* e = impl->Emitter(object, false);
        // Going on with slot still at -1 would stop the event on every object.
        if (!e) return;  // nothing ever played on it
        slot = e->slot;
    }
    impl->StopEvent(event, slot, fadeMs, curve);
}

void SoundEngine::StopPlaying(PlayingId playing, int fadeMs, FadeCurve curve) {
    // Queued under no object, so the destruction of an object does not drop it.
    if (impl->MustWait(true)) return impl->Wait(nullptr, [=, this] { StopPlaying(playing, fadeMs, curve); });
    Command c;
    c.type = CommandType::StopPlaying;
    c.playing = playing;
    c.frames = impl->Frames(fadeMs);
    c.curve = curve;
    impl->Send(c);
}

void SoundEngine::StopAll(const GameObject* object) {
    if (impl->MustWait(true)) return impl->Wait(object, [=, this] { StopAll(object); });
    Command c;
    c.type = CommandType::StopEmitter;
    c.emitter = -1;
    if (object) {
        auto* e = impl->Emitter(object, false);
        // An object without an emitter has nothing to stop; sending the -1 set above would silence
        // everything.
        if (!e) return;
        c.emitter = e->slot;
    }
    impl->Send(c);
}

bool SoundEngine::SetGameParameter(std::string_view parameter, float value, const GameObject* object) {
    if (impl->MustWait(impl->parameters.count(IdOf(parameter)) > 0)) {
        // The name is copied into the lambda because the caller's view may be gone when the call
        // is finally made.
        impl->Wait(object, [=, this, name = std::string(parameter)] { SetGameParameter(name, value, object); });
        // True here means only that the call is queued. Whether the parameter is known turns out
        // later, when the observer is told as well.
        return true;
    }
    const bool known = impl->SetParameter(IdOf(parameter), parameter, value, object);
    Tell({SoundCall::Kind::SetGameParameter, IdOf(parameter), parameter, 0, {}, value, object, known});
    return known;
}
bool SoundEngine::SetGameParameter(AudioId parameter, float value, const GameObject* object) {
    if (impl->MustWait(impl->parameters.count(parameter) > 0)) {
        impl->Wait(object, [=, this] { SetGameParameter(parameter, value, object); });
        return true;
    }
    const bool known = impl->SetParameter(parameter, {}, value, object);
    Tell({SoundCall::Kind::SetGameParameter, parameter, {}, 0, {}, value, object, known});
    return known;
}
bool SoundEngine::GetGameParameter(std::string_view parameter, float& value, const GameObject* object) const {
    // Reads at once and never queues, so a set that is still waiting does not show yet.
    return impl->GetParameter(IdOf(parameter), value, object);
}
bool SoundEngine::GetGameParameter(AudioId parameter, float& value, const GameObject* object) const {
    return impl->GetParameter(parameter, value, object);
}

bool SoundEngine::SetState(std::string_view group, std::string_view state) {
    // Only the group decides about waiting for a bank; a known group with an unknown state goes on
    // and is refused below.
    if (impl->MustWait(impl->stateGroups.count(IdOf(group)) > 0)) {
        impl->Wait(nullptr, [this, g = std::string(group), s = std::string(state)] { SetState(g, s); });
        return true;
    }
    const bool known = impl->SetState(IdOf(group), IdOf(state));
    Tell({SoundCall::Kind::SetState, IdOf(group), group, IdOf(state), state, 0, nullptr, known});
    if (known) return true;
    // The two ids are folded into one key, so a wrong pair that is set every frame does not flood
    // the log.
    if (impl->FirstTime(IdOf(group) ^ IdOf(state)))
        Log::Warning("Sound state '" + std::string(state) + "' of group '" + std::string(group) + "' is not in any loaded bank");
    return false;
}
bool SoundEngine::SetState(AudioId group, AudioId state) {
    if (impl->MustWait(impl->stateGroups.count(group) > 0)) {
        impl->Wait(nullptr, [=, this] { SetState(group, state); });
        return true;
    }
    const bool known = impl->SetState(group, state);
    Tell({SoundCall::Kind::SetState, group, {}, state, {}, 0, nullptr, known});
    return known;
}

bool SoundEngine::SetSwitch(std::string_view group, std::string_view value, const GameObject& object) {
    if (impl->MustWait(impl->switchGroups.count(IdOf(group)) > 0)) {
        // The object is captured by reference, so this call must not outlive it. Wait is given its
        // address, and OnDestroyObject drops the calls waiting on it.
        impl->Wait(&object, [this, g = std::string(group), v = std::string(value), &object] { SetSwitch(g, v, object); });
        return true;
    }
    const bool known = ChooseSwitch(IdOf(group), IdOf(value), object);
    Tell({SoundCall::Kind::SetSwitch, IdOf(group), group, IdOf(value), value, 0, &object, known});
    if (known) return true;
    if (impl->FirstTime(IdOf(group) ^ IdOf(value)))
        Log::Warning("Sound switch '" + std::string(value) + "' of group '" + std::string(group) + "' is not in any loaded bank");
    return false;
}
bool SoundEngine::SetSwitch(AudioId group, AudioId value, const GameObject& object) {
    if (impl->MustWait(impl->switchGroups.count(group) > 0)) {
        impl->Wait(&object, [=, this, &object] { SetSwitch(group, value, object); });
        return true;
    }
    const bool known = ChooseSwitch(group, value, object);
    Tell({SoundCall::Kind::SetSwitch, group, {}, value, {}, 0, &object, known});
    return known;
}

bool SoundEngine::ChooseSwitch(AudioId group, AudioId value, const GameObject& object) {
    auto it = impl->switchGroups.find(group);
    if (it == impl->switchGroups.end()) return false;
    const auto& values = it->second->switches;
    if (std::find(values.begin(), values.end(), value) == values.end()) return false;
    // The emitter is made only after group and value are both found, so a wrong name leaves no
    // record behind. Each group has one entry, and a later choice replaces the earlier one.
    impl->Emitter(&object, true)->switches[group] = value;
    return true;
}

bool SoundEngine::PostTrigger(std::string_view trigger, const GameObject* object) {
    if (impl->MustWait(impl->triggers.count(IdOf(trigger)) > 0)) {
        impl->Wait(object, [=, this, name = std::string(trigger)] { PostTrigger(name, object); });
        return true;
    }
    const bool known = impl->PostTrigger(IdOf(trigger), trigger, object);
    Tell({SoundCall::Kind::PostTrigger, IdOf(trigger), trigger, 0, {}, 0, object, known});
    return known;
}
bool SoundEngine::PostTrigger(AudioId trigger, const GameObject* object) {
    if (impl->MustWait(impl->triggers.count(trigger) > 0)) {
        impl->Wait(object, [=, this] { PostTrigger(trigger, object); });
        return true;
    }
    // No name is at hand in this overload, so an empty one is passed on, to the observer too.
    const bool known = impl->PostTrigger(trigger, {}, object);
    Tell({SoundCall::Kind::PostTrigger, trigger, {}, 0, {}, 0, object, known});
    return known;
}

float SoundEngine::BusLevel(std::string_view bus) const { return impl->LevelDb(impl->BusOf(IdOf(bus))); }

void SoundEngine::DeliverNotifications() { impl->Deliver(); }

void SoundEngine::BeforeFrame(World& /*world*/) {
    // Finished banks go in before notifications are delivered, so callbacks run in this frame can
    // already use their contents.
    impl->AdoptReadBanks();
    impl->Deliver();
}

void SoundEngine::Render(World& /*world*/) {
    // The map holds plain object pointers that are followed here every frame, which is why a
    // destroyed object must be unregistered first.
    for (const auto& [object, emitter] : impl->emitterOf)
        if (!emitter.posedByHand && emitter.slot != kGlobalEmitter) impl->SendPose(emitter.slot, object->placement().position());
    if (impl->listener) {
        const Transform& t = impl->listener->placement();
        impl->SendListener(t.position(), t.forward(), t.up());
    }
}

void SoundEngine::OnDestroyObject(GameObject& object) {
    // Waiting calls hold pointers or references to the object, so they are dropped before its
    // emitter and listener role are cleared.
    impl->DropWaiting(object);
    impl->Unregister(object);
    if (impl->listener == &object) SetListener(nullptr);
}

}  // namespace Engine::Audio
