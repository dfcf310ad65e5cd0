#pragma once
// Recorded input, one JSON line per frame in which anything happened:
//
//   {"frame": 12, "touches": [{"id": 0, "x": 100, "y": 200, "dx": 0, "dy": 0, "phase": "Began"}],
//    "down": ["A"], "up": ["Space"], "text": "a", "wheel": [0, 1], "mouse": [10, 20], "any": true,
//    "dt": 0.0166667, "end": true}
//
// Every key but "frame" may be left out. Touches are listed in frames where
// they begin, move, end or are cancelled (a finger held still is implied);
// "mouse" when the pointer moved, and always on the first line, so a replay
// starts with the pointer where it really was. "dt" is the frame time in
// seconds from that frame on (the first line always has it; a run with
// measured frame times writes it whenever it changes), so a replay steps the
// game as the recorded run did. "end" marks the recorded run's last frame.
// Frames count from 1 like Time::framesBegun.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_state.h"

namespace Engine {

/// Appends each frame's input to a file.
class InputRecorder {
public:
    /// Throws ContentError when the file cannot be written.
    explicit InputRecorder(const std::filesystem::path& file);
    /// Finishes the recording (see Finish); errors are dropped here.
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Writes what happened in `frame`, stepped with `frameTime` seconds (nothing
    /// when nothing did). Each line is written once the next one is known, so the
    /// last can carry "end".
    void Record(std::int64_t frame, const InputState& input, float frameTime);
    /// Writes the last line, marked as the end of the run; throws ContentError when
    /// the file cannot be written. Later calls do nothing.
    void Finish();

private:
    void WriteHeld();

    std::ofstream out;
    std::string shownPath;
    std::string held;               ///< The last line made, not yet written (empty when none).
    std::int64_t heldFrame = 0;     ///< The frame of `held`.
    std::int64_t lastFrame = 0;     ///< The last frame recorded, 0 before the first.
    Vector2 lastMouse{0, 0};        ///< Pointer position last written.
    float lastFrameTime = 0;        ///< Frame time last written.
    bool finished = false;          ///< Finish has run.
};

/// Plays a recording back into the input state, frame by frame.
class InputReplay {
public:
    /// Reads a recording; throws ContentError naming the file and line of a bad one.
    static InputReplay Load(const std::filesystem::path& file);

    /// Feeds the events of `frame` into `input` (after its BeginFrame); frames
    /// come in increasing order.
    void Apply(std::int64_t frame, InputState& input);
    /// The last frame that has recorded input (0 for an empty recording).
    std::int64_t lastFrame() const { return frames.empty() ? 0 : frames.back().frame; }
    /// The recorded run's last frame: the line marked "end" (always the last one),
    /// else the last line (0 for an empty recording).
    std::int64_t endFrame() const { return lastFrame(); }
    /// The recorded frame time of the frame last applied, in seconds; none before
    /// the first line with "dt" (recordings made before frame times were kept).
    std::optional<float> frameTime() const { return currentFrameTime; }

    /// One recorded frame.
    struct Frame {
        std::int64_t frame = 0;          ///< Frame number, from 1.
        std::vector<Touch> touches;      ///< Touches that changed.
        std::vector<Key> down;           ///< Keys pressed.
        std::vector<Key> up;             ///< Keys released.
        std::string text;                ///< Characters typed.
        Vector2 wheel{0, 0};             ///< Wheel movement.
        bool hasMouse = false;           ///< Whether `mouse` is given.
        Vector2 mouse{0, 0};             ///< Pointer position.
        bool anyDown = false;            ///< Something went down.
        std::optional<float> frameTime;  ///< Seconds per frame from this one on, above 0.
    };

private:
    std::vector<Frame> frames;               ///< In frame order.
    std::size_t next = 0;                    ///< First frame not yet applied.
    std::optional<float> currentFrameTime;   ///< From the last line applied or passed that had one.
};

}  // namespace Engine
