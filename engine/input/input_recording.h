#pragma once
// Recorded input, one JSON line per frame in which anything happened:
//
//   {"frame": 12, "touches": [{"id": 0, "x": 100, "y": 200, "dx": 0, "dy": 0, "phase": "Began"}],
//    "down": ["A"], "up": ["Space"], "text": "a", "wheel": [0, 1], "mouse": [10, 20], "any": true}
//
// Every key but "frame" may be left out. Touches are listed in frames where
// they begin, move, end or are cancelled (a finger held still is implied);
// "mouse" when the pointer moved. Frames count from 1 like Time::frameCount.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/input_state.h"

namespace Engine {

/// Appends each frame's input to a file.
class InputRecorder {
public:
    /// Throws ContentError when the file cannot be written.
    explicit InputRecorder(const std::filesystem::path& file);
    /// Writes what happened in `frame` (nothing when nothing did).
    void Record(std::int64_t frame, const InputState& input);

private:
    std::ofstream out;
    std::string shownPath;
    Vector2 lastMouse{0, 0};
};

/// Plays a recording back into the input state, frame by frame.
class InputReplay {
public:
    /// Reads a recording; throws ContentError naming the file and line of a bad one.
    static InputReplay Load(const std::filesystem::path& file);

    /// Feeds the events of `frame` into `input` (after its BeginFrame).
    void Apply(std::int64_t frame, InputState& input);
    /// The last frame that has recorded input (0 for an empty recording).
    std::int64_t lastFrame() const { return frames.empty() ? 0 : frames.back().frame; }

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
    };

private:
    std::vector<Frame> frames;  ///< In frame order.
    std::size_t next = 0;       ///< First frame not yet applied.
};

}  // namespace Engine
