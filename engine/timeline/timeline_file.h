#pragma once
// Reading ".timeline" files: a JSON document of a duration and its tracks,
// every value checked before it is trusted. Errors name the file and the
// track: "cut.timeline: track 'Camera', field 'Keys[2].Time': keys go forward
// in time (2 after 3)".
//
//   { "Duration": 8,
//     "Tracks": [
//       { "Name": "Walk in", "Kind": "Transform", "Target": "Mother",
//         "Keys": [ { "Time": 0, "Position": [0, 0, 0], "Rotation": [0, 90, 0] }, ... ] },
//       { "Name": "Shot", "Kind": "Camera", "Target": "CutCamera",
//         "Keys": [ { "Time": 0, "Position": [..], "Rotation": [..], "FieldOfView": 40 } ] },
//       { "Name": "Wave", "Kind": "Clip", "Target": "Mother", "Events": [ { "Time": 1, "Name": "Wave", "Speed": 1 } ] },
//       { "Name": "Fire", "Kind": "Activation", "Target": "Campfire", "Spans": [ { "From": 1, "To": 3 } ] },
//       { "Name": "Gasp", "Kind": "Audio", "Target": "Mother", "Events": [ { "Time": 2, "Name": "Play_Gasp" } ] },
//       { "Name": "Cues", "Kind": "Signal", "Events": [ { "Time": 2.5, "Name": "Talk" } ] } ] }
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/timeline/timeline.h"

namespace Engine {

class AssetDatabase;

/// The file extension of timelines.
inline constexpr const char* kTimelineExtension = ".timeline";
/// Most tracks a timeline may hold, and most keys, events or spans a track may hold.
inline constexpr std::size_t kMaxTimelineTracks = 256;
inline constexpr std::size_t kMaxTrackEntries = 100000;
/// Longest timeline, seconds (an hour).
inline constexpr float kMaxTimelineSeconds = 3600;

/// Reads timeline text; throws ContentError naming `shownPath`, the track and the field.
std::shared_ptr<Timeline> ReadTimelineText(std::string_view text, const std::string& shownPath);
/// ReadTimelineText as an outcome: BadContent with the message on refusal.
Result<std::shared_ptr<Timeline>> ParseTimeline(std::string_view text, const std::string& shownPath);

/// Lets `assets` load ".timeline" files as Timeline assets.
void RegisterTimelineLoaders(AssetDatabase& assets);

}  // namespace Engine
