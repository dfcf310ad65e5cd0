/*
 * Writes a run's input as one JSON line per frame and plays such a file back. The recorder holds
 * its newest line in memory and writes it when the next one is made, so Finish can still mark the
 * last one as the end. Loading parses the whole file first and refuses lines out of order, which
 * lets Apply walk the frames with one index that only moves forward. Record needs frame numbers
 * that rise from 1, since 0 stands for nothing recorded yet.
 */
#include "engine/input/input_recording.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/content/content_error.h"
#include "engine/content/content_reader.h"
#include "engine/input/key_names.h"

namespace Engine {

namespace {

// In the order of TouchPhase: Record indexes it by phase and ReadTouch casts the index back, so 2
// is "Stationary" both ways.
constexpr const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};

/// A number that a float holds (finite, at most FLT_MAX across), into `out`.
bool ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Tested on the double before the cast, as converting a value outside float's range is
    // undefined; 1e39 is refused. The negated form refuses NaN too.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadPair(const Json& j, Vector2& out) {
    return j.is_array() && j.size() == 2 && ReadFloat(j[0], out.x) && ReadFloat(j[1], out.y);
}

bool ReadKeys(const Json& j, std::vector<Key>& out) {
    if (!j.is_array()) return false;
    for (const Json& k : j) {
        if (!k.is_string()) return false;
        const Key key = KeyFromName(k.get<std::string>());
        // An unknown name and the name "None" itself both end here.
        if (key == Key::None) return false;
        out.push_back(key);
    }
    return true;
}

bool ReadTouch(const Json& j, Touch& t) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer() || !j.contains("x") || !j.contains("y") ||
        !j.contains("phase") || !j["phase"].is_string())
        return false;
    // An unsigned id above INT32_MAX becomes INT32_MAX + 1, which the range check below refuses.
    // Read straight as a signed number, 18446744073709551615 would come out as -1 and pass.
    const std::int64_t id = j["id"].is_number_unsigned() && j["id"].get<std::uint64_t>() > INT32_MAX
                                ? std::int64_t(INT32_MAX) + 1
                                : j["id"].get<std::int64_t>();
    if (id < INT32_MIN || id > INT32_MAX) return false;
    t.fingerId = static_cast<int>(id);
    if (!ReadFloat(j["x"], t.position.x) || !ReadFloat(j["y"], t.position.y)) return false;
    t.deltaPosition = {0, 0};
    if (j.contains("dx") && !ReadFloat(j["dx"], t.deltaPosition.x)) return false;
    if (j.contains("dy") && !ReadFloat(j["dy"], t.deltaPosition.y)) return false;
    const std::string phase = j["phase"].get<std::string>();
    for (int p = 0; p < 5; ++p)
        if (phase == kPhases[p]) {
            t.phase = static_cast<TouchPhase>(p);
            return true;
        }
    return false;
}
}  // namespace

InputRecorder::InputRecorder(const std::filesystem::path& file) : out(file, std::ios::binary | std::ios::trunc), shownPath(file.string()) {
    if (!out) throw ContentError(shownPath + ": cannot be written");
}

InputRecorder::~InputRecorder() {
    try {
        Finish();
    } catch (const ContentError&) {
        // A run that ends by an error has reported it; the file is as far as it got.
    }
}

void InputRecorder::Record(std::int64_t frame, const InputState& input, float frameTime) {
    const bool first = lastFrame == 0;
    lastFrame = frame;
    Json line = {{"frame", frame}};
    Json touches = Json::array();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        // Keeps a finger at rest from producing a line in each frame.
        if (t.phase == TouchPhase::Stationary) continue;
        touches.push_back({{"id", t.fingerId}, {"x", t.position.x}, {"y", t.position.y}, {"dx", t.deltaPosition.x},
                           {"dy", t.deltaPosition.y}, {"phase", kPhases[static_cast<int>(t.phase)]}});
    }
    if (!touches.empty()) line["touches"] = std::move(touches);
    Json down = Json::array(), up = Json::array();
    for (std::size_t k = 1; k < static_cast<std::size_t>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        if (input.GetKeyDown(key)) down.push_back(KeyName(key));
        if (input.GetKeyUp(key)) up.push_back(KeyName(key));
    }
    if (!down.empty()) line["down"] = std::move(down);
    if (!up.empty()) line["up"] = std::move(up);
    if (!input.inputString().empty()) line["text"] = std::string(input.inputString());
    if (input.mouseScrollDelta() != Vector2(0, 0)) line["wheel"] = {input.mouseScrollDelta().x, input.mouseScrollDelta().y};
    if (first || input.mousePosition() != lastMouse) {
        lastMouse = input.mousePosition();
        line["mouse"] = {lastMouse.x, lastMouse.y};
    }
    if (input.anyKeyDown()) line["any"] = true;
    if (first || frameTime != lastFrameTime) {
        lastFrameTime = frameTime;
        line["dt"] = frameTime;
    }
    // Only "frame" is in the line. The first call never ends here, since it adds "mouse" and "dt",
    // so a line is held from then on.
    if (line.size() == 1) return;
    // The older line goes out before `held` is replaced. If that throws, `heldFrame` stays behind
    // `lastFrame`, and Finish builds a new line instead of editing the emptied one.
    WriteHeld();
    held = line.dump();
    heldFrame = frame;
}

void InputRecorder::WriteHeld() {
    if (held.empty()) return;
    out << held << '\n';
    // Flushing makes a failed write show in the check below, and hands each line to the file even
    // if the run dies later.
    out.flush();
    held.clear();
    if (!out) throw ContentError(shownPath + ": cannot be written");
}

void InputRecorder::Finish() {
    if (finished) return;
    // Set before anything is written, so the destructor does not try again after a Finish that
    // threw.
    finished = true;
    if (lastFrame == 0) return;
    if (heldFrame != lastFrame) {
        WriteHeld();
        held = Json{{"frame", lastFrame}}.dump();
    }
    held.back() = ',';  // a dumped object ends in '}'
    held += "\"end\":true}";
    WriteHeld();
}

namespace {

/// Reads one optional field of a recorded frame into `f`; false when its value is malformed.
bool ReadFrameField(const std::string& key, const Json& v, InputReplay::Frame& f, bool& ended) {
    if (key == "touches") {
        if (!v.is_array()) return false;
        for (const Json& item : v) {
            Touch t;
            if (!ReadTouch(item, t)) return false;
            f.touches.push_back(t);
        }
        return true;
    }
    if (key == "down") return ReadKeys(v, f.down);
    if (key == "up") return ReadKeys(v, f.up);
    if (key == "text") return v.is_string() && (f.text = v.get<std::string>(), true);
    if (key == "wheel") return ReadPair(v, f.wheel);
    if (key == "mouse") return (f.hasMouse = ReadPair(v, f.mouse));
    if (key == "any") return v.is_boolean() && (f.anyDown = v.get<bool>(), true);
    if (key == "dt")
        return v.is_number() && v.get<double>() > 0 && v.get<double>() <= 1e6 && (f.frameTime = v.get<float>(), true);
    if (key == "end") return v.is_boolean() && (ended = v.get<bool>(), true);
    return true;  // "frame", read first
}

/// One line of a recording: a frame after `previous` (0 before the first), never after the end.
InputReplay::Frame ReadFrame(const Json& j, NamedPlace& ctx, std::int64_t previous, bool& ended) {
    if (!j.is_object() || !j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<std::int64_t>() < 1)
        ThrowAt(ctx, "expected {\"frame\": N, ..} with N from 1");
    RefuseUnknownKeys(j, {"frame", "touches", "down", "up", "text", "wheel", "mouse", "any", "dt", "end"}, ctx);
    InputReplay::Frame f;
    f.frame = j["frame"].get<std::int64_t>();
    // Checked before the fields are read, so the line that sets `ended` passes itself and a later
    // one is refused.
    if (ended) ThrowAt(ctx, "frame " + std::to_string(f.frame) + " comes after the end of the recording");
    if (previous > 0 && f.frame <= previous)
        ThrowAt(ctx, "frame " + std::to_string(f.frame) + " does not come after frame " + std::to_string(previous));
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!ReadFrameField(it.key(), it.value(), f, ended))
            ThrowAt(ctx, "field '" + it.key() + "' is malformed: " + ShownJson(it.value()));
    return f;
}

}  // namespace

InputReplay InputReplay::Load(const std::filesystem::path& file) {
    const std::string shown = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shown + ": not found");
    InputReplay replay;
    std::string text;
    bool ended = false;
    for (int lineNumber = 1; std::getline(in, text); ++lineNumber) {
        // Blank lines are skipped but still counted, so errors give the file's real line number;
        // "\r" covers files with CRLF line ends.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        NamedPlace ctx(shown + ", line " + std::to_string(lineNumber));
        const Json j = ParseContentJson(text, ctx.Where(), JsonPosition::None);
        replay.frames.push_back(ReadFrame(j, ctx, replay.frames.empty() ? 0 : replay.frames.back().frame, ended));
    }
    return replay;
}

void InputReplay::Apply(std::int64_t frame, InputState& input) {
    while (next < frames.size() && frames[next].frame < frame)
        if (const auto& passed = frames[next++].frameTime) currentFrameTime = passed;
    if (next == frames.size() || frames[next].frame != frame) return;
    const Frame& f = frames[next++];
    if (f.frameTime) currentFrameTime = f.frameTime;
    for (const Touch& t : f.touches) input.SetTouch(t);
    for (Key k : f.down) input.SetKey(k, true);
    // Releases come after presses, so a key in both lists is fed its release last.
    for (Key k : f.up) input.SetKey(k, false);
    if (!f.text.empty()) input.AddText(f.text);
    if (f.wheel != Vector2(0, 0)) input.AddWheel(f.wheel);
    if (f.hasMouse) input.SetMousePosition(f.mouse);
    if (f.anyDown) input.MarkAnyDown();
}

}  // namespace Engine
