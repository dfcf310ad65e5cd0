// Posted events: their actions, the sound each container picks, and stops.
#include "engine/audio/sound_engine_impl.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace Engine::Audio {

namespace {
// Bounds the recursion in Pick, which a container holding itself would otherwise never leave.
// Depth counts from 0, so 16 nested containers with a sound at depth 16 still play, and depth 17
// gives nothing.
constexpr int kMaxContainerDepth = 16;
}  // namespace

// Skips 0 when the counter comes round, because 0 means "nothing posted" as a result and "no id
// reserved" as an argument.
PlayingId SoundEngineImpl::NextPlaying() {
    const PlayingId playing = nextPlaying++;
    if (nextPlaying == 0) nextPlaying = 1;
    return playing;
}

// Runs the event's actions in order on the object's emitter. A known event returns its id even
// when no voice started; an unknown one returns 0, even if an id was reserved.
PlayingId SoundEngineImpl::PostEvent(AudioId id, std::string_view shownName, const GameObject* object, std::uint32_t flags,
                                     NotificationCallback callback, PlayingId reserved) {
    auto it = events.find(id);
    if (it == events.end()) {
        if (FirstTime(id)) Log::Warning("Sound event '" + Shown(shownName, id) + "' is not in any loaded bank");
        return 0;
    }
    // With `make` set, Emitter cannot return null: it falls back on the global emitter or creates
    // an entry.
    EmitterInfo& emitter = *Emitter(object, true);
    const PlayingId playing = reserved ? reserved : NextPlaying();
    int voices = 0;
    for (const Action& a : it->second->actions) {
        switch (a.kind) {
        case ActionKind::Play: voices += Play(a.target, emitter, playing, id, flags); break;
        case ActionKind::Stop: StopEvent(a.target, emitter.slot, a.fadeMs, a.curve); break;
        case ActionKind::SetState: SetState(a.target, a.value); break;
        // The switch is kept on the emitter at once, so a Play action later in the same event
        // already picks by it.
        case ActionKind::SetSwitch: emitter.switches[a.target] = a.value; break;
        case ActionKind::Trigger: PostTrigger(a.target, {}, object); break;
        }
    }
    // Recorded after the voices are sent for, which loses no notice: the queue is only emptied by
    // Deliver, on this same thread.
    if (callback && (flags & (NotifyMarker | NotifyEndOfEvent))) {
        Post& post = posts[playing];
        post.callback = std::move(callback);
        post.flags = flags;
        post.object = object;
        post.event = id;
        post.voices = voices;
        // Nothing to play: the event has ended as soon as it was posted.
        if (voices == 0) endedAtOnce.push_back(playing);
    }
    return playing;
}

int SoundEngineImpl::Play(AudioId id, EmitterInfo& emitter, PlayingId playing, AudioId event, std::uint32_t flags) {
    const MixSound* sound = Pick(id, emitter, 0);
    if (!sound) return 0;
    Command c;
    c.type = CommandType::StartVoice;
    c.sound = sound;
    c.playing = playing;
    c.event = event;
    c.emitter = emitter.slot;
    c.flags = flags;
    // The stream is opened before the command is sent, as the voice needs its number to start. A
    // failure here counts as no voice.
    if (sound->sound->stream) {
        c.stream = streams.Open(sound->sound->fullPath, sound->sound->loop);
        if (c.stream < 0) {
            Log::Warning("Sound '" + sound->sound->name + "' cannot stream now (every stream busy, or '" +
                         sound->sound->file + "' unreadable)");
            return 0;
        }
    }
    if (Send(c)) return 1;
    if (c.stream >= 0) streams.Release(c.stream);  // the voice will never give it back
    return 0;
}

// Follows containers down to one sound, or null when an id is unknown, the nesting is too deep or
// no switch value fits. The pick history belongs to the container's id, not the emitter, so
// objects sharing a sequence advance it together.
const MixSound* SoundEngineImpl::Pick(AudioId id, EmitterInfo& emitter, int depth) {
    auto it = playables.find(id);
    if (it == playables.end() || depth > kMaxContainerDepth) return nullptr;
    if (it->second.sound) return it->second.sound;
    const Container& c = *it->second.container;
    ContainerState& state = containerStates[id];
    std::size_t pick = 0;
    switch (c.kind) {
    case ContainerKind::Random: {
        // Avoiding the last child needs a second one to choose instead; `last` is -1 until the
        // first pick.
        const bool avoid = c.avoidRepeat && c.children.size() > 1 && state.last >= 0;
        float total = 0;
        for (std::size_t i = 0; i < c.children.size(); ++i)
            if (!avoid || static_cast<int>(i) != state.last) total += c.weights[i];
        // The roll falls within the summed weights of the allowed children. With weights 1, 2, 1
        // and child 1 played last, the total is 2; a roll of 1.5 drops to 0.5 at child 0 and to
        // -0.5 at child 2, which is picked.
        float roll = std::uniform_real_distribution<float>(0.0f, total)(random);
        pick = c.children.size();
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            if (avoid && static_cast<int>(i) == state.last) continue;
            // Set before the roll is tested, so if rounding leaves the roll at 0 or above to the
            // end, the last allowed child is taken.
            pick = i;
            roll -= c.weights[i];
            if (roll < 0) break;
        }
        break;
    }
    // With three children, successive picks are 0, 1, 2, then 0 again.
    case ContainerKind::Sequence: pick = static_cast<std::size_t>(state.next++) % c.children.size(); break;
    case ContainerKind::Switch: {
        auto sw = emitter.switches.find(c.switchGroup);
        AudioId value = sw != emitter.switches.end() ? sw->second : c.defaultSwitch;
        auto at = std::find(c.switchValues.begin(), c.switchValues.end(), value);
        // A value the container does not list falls back on its default switch; if that is not
        // listed either, nothing plays.
        if (at == c.switchValues.end()) at = std::find(c.switchValues.begin(), c.switchValues.end(), c.defaultSwitch);
        if (at == c.switchValues.end()) return nullptr;
        pick = static_cast<std::size_t>(at - c.switchValues.begin());
        break;
    }
    }
    state.last = static_cast<int>(pick);
    return Pick(c.children[pick], emitter, depth + 1);
}

void SoundEngineImpl::StopEvent(AudioId event, int slot, int fadeMs, FadeCurve curve) {
    Command c;
    c.type = CommandType::StopEvent;
    c.event = event;
    c.emitter = slot;
    c.frames = Frames(fadeMs);
    c.curve = curve;
    Send(c);
}

std::uint32_t SoundEngineImpl::Frames(int ms) const {
    // Multiplied before dividing to keep the fraction: 250 ms at 44100 Hz is 11025 frames, where
    // 44 frames per ms would give 11000. Negative times count as 0.
    return static_cast<std::uint32_t>(std::max(0, ms)) * static_cast<std::uint32_t>(settings.sampleRate) / 1000u;
}

}  // namespace Engine::Audio
