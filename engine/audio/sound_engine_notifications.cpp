// The mixer's notices handed to the posts' callbacks on the main thread.
#include "engine/audio/sound_engine_impl.h"

#include <algorithm>

#include "engine/log/log.h"

namespace Engine::Audio {

// Ends the posts that started no voice first, then empties the mixer's queue. Callbacks run inside
// this call, so they may change `posts` and `endedAtOnce` under it.
void SoundEngineImpl::Deliver() {
    if (!warnedLostNotices && mixer.LostNotices() > 0) {
        Log::Warning("Sound notifications were lost: more ended or passed a marker between two frames than the queue holds");
        warnedLostNotices = true;
    }
    // Callbacks may post again: those posts end at the next delivery.
    std::swap(endedAtOnce, endingNow);
    for (PlayingId id : endingNow) Finish(id, mixer.RenderedFrames());
    // Emptied so that the next swap hands an empty list back to PostEvent.
    endingNow.clear();
    Notice n;
    while (notices.Pop(n)) {
        auto it = posts.find(n.playing);
        // Posts without a callback or notification flags are never recorded, so their notices end
        // here.
        if (it == posts.end()) continue;
        if (n.type == NoticeType::Marker) {
            if (!(it->second.flags & NotifyMarker)) continue;
            Notification note;
            note.type = NotificationType::Marker;
            note.playingId = n.playing;
            note.eventId = it->second.event;
            note.object = it->second.object;
            note.label = n.marker->label;
            note.markerId = n.marker->id;
            // A marker at frame 24000 with a rate of 48000 Hz reports 0.5 seconds.
            note.soundSeconds = static_cast<double>(n.marker->frame) / settings.sampleRate;
            note.renderFrame = n.renderFrame;
            // A copy: the callback may post, and so add to `posts`.
            NotificationCallback callback = it->second.callback;
            callback(note);
        } else if (--it->second.voices <= 0) {
            // Each notice other than a marker takes one voice off the post, so a post with two
            // voices ends at the second such notice.
            Finish(n.playing, n.renderFrame);
        }
    }
}

// The post is moved out and erased before its callback runs, so it ends at most once and the
// callback is free to post again.
void SoundEngineImpl::Finish(PlayingId id, std::uint64_t frame) {
    auto it = posts.find(id);
    if (it == posts.end()) return;
    Post post = std::move(it->second);
    posts.erase(it);
    // A post that asked only for markers is still removed, but without a call.
    if (!(post.flags & NotifyEndOfEvent)) return;
    Notification note;
    note.type = NotificationType::EndOfEvent;
    note.playingId = id;
    note.eventId = post.event;
    note.object = post.object;
    note.renderFrame = frame;
    post.callback(note);
}

std::string SoundEngineImpl::Shown(std::string_view name, AudioId id) const {
    return name.empty() ? "#" + std::to_string(id) : std::string(name);
}

}  // namespace Engine::Audio
