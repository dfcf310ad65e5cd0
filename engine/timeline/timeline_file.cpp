/*
 * Turns the JSON text of a timeline into a Timeline, or throws at the first value that breaks a
 * rule. The duration is read first because the time of every later entry is checked against it;
 * each track then gives its name, kind and target, and the kind decides which list of entries is
 * read. Places and field scopes are passed down through the readers so that an error can say where
 * it arose. The schedule is built last, from the finished tracks. Text, outcome and asset loading
 * all go through ReadTimelineText and differ only in how a ContentError reaches the caller.
 */
#include "engine/timeline/timeline_file.h"

#include <array>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/asset/asset_database.h"
#include "engine/content/content_error.h"
#include "engine/content/content_reader.h"

namespace Engine {
namespace {

struct KindName {
    TrackKind kind;
    const char* name;
};
// The spellings a file may use for a track's kind. A new kind needs a row here, its name in
// ReadKind's message and a case in ReadTrack, whose default branch would otherwise read it as a
// track of events.
constexpr std::array<KindName, 6> kKinds{{{TrackKind::Transform, "Transform"},
                                          {TrackKind::Camera, "Camera"},
                                          {TrackKind::Clip, "Clip"},
                                          {TrackKind::Activation, "Activation"},
                                          {TrackKind::Audio, "Audio"},
                                          {TrackKind::Signal, "Signal"}}};

// Streams drop trailing zeros, so 2 prints as "2" where std::to_string would give "2.000000". Six
// significant digits are kept, so close times can look equal in a message: 1000.001 prints as
// "1000".
std::string FormatSeconds(float s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

// Reads one timeline document; each reader checks what it reads against the place it is at.
class TimelineReader {
public:
    TimelineReader(std::string shownPath) : path(std::move(shownPath)) {}

    std::shared_ptr<Timeline> Read(const Json& doc) {
        NamedPlace place(path);
        ReadDocumentKeys(doc, "a timeline object", {"Duration", "Tracks"}, place);
        auto timeline = std::make_shared<Timeline>();
        // Kept in a member because TimeIn compares every entry's time with it, so it has to be set
        // before the first ReadTrack.
        duration = Seconds(RequiredKey(doc, "Duration", JsonKind::Number, "seconds", place), place, "Duration");
        // Seconds lets 0 through, as that is a valid time, so an empty duration is refused here.
        // The test is on the float, which also catches a positive number so small that it rounds
        // to 0.
        if (duration <= 0) {
            FieldScope field(place, "Duration");
            ThrowAt(place, "a timeline lasts longer than 0 seconds");
        }
        timeline->duration = duration;
        const Json& tracks = RequiredKey(doc, "Tracks", JsonKind::List, "a list of tracks", place);
        // Checked before the loop, so an oversized list is refused without reading any of its
        // tracks.
        if (tracks.size() > kMaxTimelineTracks)
            ThrowAt(place, "more than " + std::to_string(kMaxTimelineTracks) + " tracks");
        std::set<std::string> names;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            timeline->tracks.push_back(ReadTrack(tracks[i], i));
            // Errors identify a track by its name, so names are unique within a file. The
            // comparison is exact: "Shot" and "shot" are two names.
            if (!names.insert(timeline->tracks.back().name).second)
                ThrowAt(TrackPlace(timeline->tracks.back().name), "a second track of this name");
        }
        // The schedule refers to tracks and events by index, so it is built only when no more will
        // be added.
        timeline->BuildSchedule();
        return timeline;
    }

private:
    NamedPlace TrackPlace(const std::string& name) const { return NamedPlace(path + ": track '" + name + "'"); }

    // A time or duration in seconds: finite, 0..kMaxTimelineSeconds.
    static float Seconds(const Json& value, ContentPlace& place, const std::string& field) {
        // The range is checked on the double, before narrowing, so the float that is returned is
        // known to be finite and in range.
        const double s = value.get<double>();
        if (!std::isfinite(s) || s < 0 || s > kMaxTimelineSeconds) {
            FieldScope scope(place, field);
            ThrowExpected(place, "seconds from 0 to " + FormatSeconds(kMaxTimelineSeconds), value);
        }
        return static_cast<float>(s);
    }

    // A time within the timeline.
    float TimeIn(const Json& entry, const char* key, ContentPlace& place) const {
        // Seconds has already refused negative times, so only the upper end is left to check. The
        // end itself is allowed: with a duration of 8, a time of 8 passes and 8.5 is refused.
        const float t = Seconds(RequiredKey(entry, key, JsonKind::Number, "seconds", place), place, key);
        if (t > duration) {
            FieldScope scope(place, key);
            ThrowAt(place, FormatSeconds(t) + " s is after the timeline's end (" + FormatSeconds(duration) + " s)");
        }
        return t;
    }

    static Vector3 ReadVector(const Json& entry, const char* key, ContentPlace& place) {
        const Json& list = RequiredKey(entry, key, JsonKind::List, "a list of 3 numbers", place);
        FieldScope scope(place, key);
        if (list.size() != 3) ThrowExpected(place, "a list of 3 numbers", list);
        Vector3 v;
        for (int i = 0; i < 3; ++i) {
            // An element that is not a number becomes NAN, so the single check below refuses it
            // with the same message as a number out of range.
            const double n = list[i].is_number() ? list[i].get<double>() : NAN;
            if (!std::isfinite(n) || std::abs(n) > 1e6) ThrowExpected(place, "a list of 3 numbers", list);
            v[i] = static_cast<float>(n);
        }
        return v;
    }

    TimelineTrack ReadTrack(const Json& json, std::size_t index) {
        // Until the name is known the track is identified by its position, as in "cut.timeline:
        // Tracks[2]"; after that, errors use the name.
        NamedPlace indexed(path + ": Tracks[" + std::to_string(index) + "]");
        if (!json.is_object()) ThrowExpected(indexed, "a track object", json);
        TimelineTrack track;
        track.name = RequiredKey(json, "Name", JsonKind::Text, "a track name", indexed).get<std::string>();
        if (track.name.empty()) ThrowAt(indexed, "a track's Name is not empty");
        NamedPlace place = TrackPlace(track.name);
        // All three lists pass here whatever the kind. EntryList later refuses the wrong ones with
        // a message that says which list the kind takes.
        RefuseUnknownKeys(json, {"Name", "Kind", "Target", "Keys", "Events", "Spans"}, place);
        track.kind = ReadKind(RequiredKey(json, "Kind", JsonKind::Text, "a track kind", place), place);
        // Needs track.kind to be set, since a Signal track must have no target and the other kinds
        // must have one.
        ReadTarget(json, track, place);
        switch (track.kind) {
        case TrackKind::Transform:
        case TrackKind::Camera: ReadKeys(json, track, place); break;
        case TrackKind::Activation: ReadSpans(json, track, place); break;
        // Clip, Audio and Signal tracks all hold events.
        default: ReadEvents(json, track, place); break;
        }
        return track;
    }

    // Matches the spelling exactly, so "camera" is refused. The caller has already required the
    // value to be text.
    static TrackKind ReadKind(const Json& value, ContentPlace& place) {
        for (const KindName& k : kKinds)
            if (value.get<std::string>() == k.name) return k.kind;
        FieldScope scope(place, "Kind");
        ThrowExpected(place, "Transform, Camera, Clip, Activation, Audio or Signal", value);
    }

    static void ReadTarget(const Json& json, TimelineTrack& track, ContentPlace& place) {
        // The target stays empty for a signal, and the player binds no object to such a track.
        if (track.kind == TrackKind::Signal) {
            if (json.contains("Target")) {
                FieldScope scope(place, "Target");
                ThrowAt(place, "a Signal track drives no object; its signals go to the player's responses");
            }
            return;
        }
        track.target = RequiredKey(json, "Target", JsonKind::Text, "the name of a scene object", place).get<std::string>();
        if (track.target.empty()) {
            FieldScope scope(place, "Target");
            ThrowAt(place, "the target's name is not empty");
        }
    }

    // Only the list of the track's kind may be given: Keys, Events or Spans.
    static const Json& EntryList(const Json& json, const char* key, ContentPlace& place) {
        // Runs before the required list is looked up, so a Camera track with Events and no Keys is
        // told that it takes Keys, not merely that Keys is missing. The string_view makes this a
        // comparison of characters, not of pointers.
        for (const char* other : {"Keys", "Events", "Spans"})
            if (std::string_view(other) != key && json.contains(other)) {
                FieldScope scope(place, other);
                ThrowAt(place, "this kind of track takes " + std::string(key) + ", not " + other);
            }
        const Json& list = RequiredKey(json, key, JsonKind::List, "a list", place);
        FieldScope scope(place, key);
        // SampleKeys reads the first or last key without checking that there is one, so an empty
        // list must not get past this point.
        if (list.empty()) ThrowAt(place, "a track holds at least one entry");
        if (list.size() > kMaxTrackEntries) ThrowAt(place, "more than " + std::to_string(kMaxTrackEntries) + " entries");
        return list;
    }

    void ReadKeys(const Json& json, TimelineTrack& track, ContentPlace& place) {
        const Json& list = EntryList(json, "Keys", place);
        const bool camera = track.kind == TrackKind::Camera;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Lasts for one turn of the loop. Scopes opened inside it add to it, which gives field
            // names such as 'Keys[2].Time'.
            FieldScope item(place, "Keys[" + std::to_string(i) + "]");
            const Json& k = list[i];
            if (!k.is_object()) ThrowExpected(place, "a key object", k);
            if (camera) RefuseUnknownKeys(k, {"Time", "Position", "Rotation", "FieldOfView"}, place, " in a key");
            else RefuseUnknownKeys(k, {"Time", "Position", "Rotation"}, place, " in a key");
            TransformKey key;
            key.time = TimeIn(k, "Time", place);
            // SampleKeys finds its keys by binary search, which needs them in order. Equal times
            // are refused too, and as floats are compared, so are two times that differ only
            // beyond float precision.
            if (!track.keys.empty() && key.time <= track.keys.back().time) {
                FieldScope scope(place, "Time");
                ThrowAt(place, "keys go forward in time (" + FormatSeconds(key.time) + " after " +
                                   FormatSeconds(track.keys.back().time) + ")");
            }
            key.position = ReadVector(k, "Position", place);
            // The file gives three angles, but the key stores the converted rotation, which is
            // what sampling blends.
            key.rotation = FromEuler(ReadVector(k, "Rotation", place));
            // On a Transform track the field of view keeps its default; the player applies it for
            // Camera tracks only.
            if (camera) key.fieldOfView = ReadFieldOfView(k, place);
            track.keys.push_back(key);
        }
    }

    static float ReadFieldOfView(const Json& k, ContentPlace& place) {
        const Json& value = RequiredKey(k, "FieldOfView", JsonKind::Number, "degrees", place);
        const double fov = value.get<double>();
        // Written as a negated range so that a NaN, for which both comparisons are false, would be
        // refused as well.
        if (!(fov >= 1 && fov <= 179)) {
            FieldScope scope(place, "FieldOfView");
            ThrowExpected(place, "degrees from 1 to 179", value);
        }
        return static_cast<float>(fov);
    }

    void ReadEvents(const Json& json, TimelineTrack& track, ContentPlace& place) {
        const Json& list = EntryList(json, "Events", place);
        const bool clip = track.kind == TrackKind::Clip;
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldScope item(place, "Events[" + std::to_string(i) + "]");
            const Json& e = list[i];
            if (!e.is_object()) ThrowExpected(place, "an event object", e);
            if (clip) RefuseUnknownKeys(e, {"Time", "Name", "Speed"}, place, " in an event");
            else RefuseUnknownKeys(e, {"Time", "Name"}, place, " in an event");
            TimelineEvent event;
            event.time = TimeIn(e, "Time", place);
            // Unlike keys, events may share a moment: 2 after 2 passes, 1.5 after 2 does not.
            if (!track.events.empty() && event.time < track.events.back().time) {
                FieldScope scope(place, "Time");
                ThrowAt(place, "events go forward in time (" + FormatSeconds(event.time) + " after " +
                                   FormatSeconds(track.events.back().time) + ")");
            }
            event.name = RequiredKey(e, "Name", JsonKind::Text, "a name", place).get<std::string>();
            if (event.name.empty()) {
                FieldScope scope(place, "Name");
                ThrowAt(place, "an event's name is not empty");
            }
            // Only a Clip event may carry a speed. Without one, the event keeps the default of
            // TimelineEvent.
            if (const Json* speed = clip ? OptionalKey(e, "Speed", JsonKind::Number, "a playback speed", place) : nullptr) {
                const double s = speed->get<double>();
                FieldScope scope(place, "Speed");
                if (!(s >= 0 && s <= 100)) ThrowExpected(place, "a playback speed from 0 to 100", *speed);
                event.speed = static_cast<float>(s);
            }
            track.events.push_back(std::move(event));
        }
    }

    void ReadSpans(const Json& json, TimelineTrack& track, ContentPlace& place) {
        const Json& list = EntryList(json, "Spans", place);
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldScope item(place, "Spans[" + std::to_string(i) + "]");
            const Json& s = list[i];
            if (!s.is_object()) ThrowExpected(place, "a span object", s);
            RefuseUnknownKeys(s, {"From", "To"}, place, " in a span");
            // Braced initialisers are evaluated left to right, so a bad From is reported before a
            // bad To.
            ActiveSpan span{TimeIn(s, "From", place), TimeIn(s, "To", place)};
            if (span.to <= span.from) ThrowAt(place, "a span ends after it begins");
            // Spans may touch: 1 to 3 followed by 3 to 5 passes, because InsideSpans leaves out
            // the end of a span. A second span from 2.9 would be refused.
            if (!track.spans.empty() && span.from < track.spans.back().to)
                ThrowAt(place, "spans are in order and do not overlap");
            track.spans.push_back(span);
        }
    }

    std::string path;
    float duration = 0;
};

}  // namespace

std::shared_ptr<Timeline> ReadTimelineText(std::string_view text, const std::string& shownPath) {
    // A reader serves one document, since its path and duration belong to that text.
    return TimelineReader(shownPath).Read(ParseContentJson(text, shownPath));
}

Result<std::shared_ptr<Timeline>> ParseTimeline(std::string_view text, const std::string& shownPath) {
    // Only a ContentError becomes a Status; an exception of another type passes through to the
    // caller.
    try {
        return ReadTimelineText(text, shownPath);
    } catch (const ContentError& e) {
        return Status::Fail(ErrorCode::BadContent, e.what());
    }
}

void RegisterTimelineLoaders(AssetDatabase& assets) {
    assets.RegisterLoader(kTimelineExtension, [](const std::filesystem::path& file, AssetDatabase& db) -> std::shared_ptr<Asset> {
        // Messages show the path relative to the content root, with forward slashes on every
        // platform.
        const std::string shown = std::filesystem::relative(file, db.contentRoot()).generic_string();
        // Binary mode hands the parser the file's bytes without line-end translation.
        std::ifstream in(file, std::ios::binary);
        if (!in) throw ContentError(shown + ": not found");
        std::ostringstream text;
        text << in.rdbuf();
        return ReadTimelineText(text.str(), shown);
    });
}

}  // namespace Engine
