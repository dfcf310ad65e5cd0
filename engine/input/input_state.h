#pragma once
// What the player did this frame, as the game reads it. Filled once per frame
// by the window backend or by a recording; never allocates.
#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

#include "engine/math/math.h"

namespace Engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen.
struct Touch {
    int fingerId = 0;              ///< Stable while the finger is down; 0 for the mouse.
    Vector2 position{0, 0};        ///< Pixels, origin bottom-left.
    Vector2 deltaPosition{0, 0};   ///< Movement since the previous frame.
    TouchPhase phase = TouchPhase::Began;  ///< What happened to it this frame.
};

/// Keys the game and its developer tools use.
enum class Key : std::uint8_t {
    None, Return, Escape, Backspace, Tab, Space, Delete,
    Up, Down, Left, Right, PageUp, PageDown, Home, End,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,  ///< The row above the letters.
    Count
};

class InputState {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMaxTextBytes = 64;

    int touchCount() const { return numTouches; }
    const Touch& GetTouch(int index) const { return touches[static_cast<std::size_t>(index)]; }

    bool GetKey(Key k) const { return held[static_cast<std::size_t>(k)]; }
    bool GetKeyDown(Key k) const { return down[static_cast<std::size_t>(k)]; }
    bool GetKeyUp(Key k) const { return up[static_cast<std::size_t>(k)]; }
    /// UTF-8 text typed this frame, in order; a backend may put '\b' for Backspace and '\n' for Return among it.
    std::string_view inputString() const { return {text.data(), textBytes}; }
    /// Wheel movement this frame (y positive away from the user).
    Vector2 mouseScrollDelta() const { return wheel; }
    /// Any key, mouse button or touch went down this frame.
    bool anyKeyDown() const { return anyDown; }
    /// Mouse position in pixels, origin bottom-left.
    Vector2 mousePosition() const { return mouse; }
    /// Whether an overlay (the open developer console) has the pointer: the interface
    /// and the world then get no pointer events, and presses in progress are cancelled.
    bool pointerCaptured() const { return pointerCapture; }
    /// Takes or gives back the pointer; kept across frames until changed.
    void CapturePointer(bool captured) { pointerCapture = captured; }

    // Writers, used by backends and recordings once per frame.
    void BeginFrame();  ///< Clears per-frame values, ages touches (Ended removed, Began -> Stationary).
    void SetTouch(const Touch& touch);  ///< Adds or updates by finger id; ignored past kMaxTouches.
    void SetKey(Key k, bool pressed);
    void AddText(std::string_view utf8);  ///< Appends, cut at kMaxTextBytes.
    void AddWheel(Vector2 delta) { wheel += delta; }
    void SetMousePosition(Vector2 p) { mouse = p; }
    void MarkAnyDown() { anyDown = true; }

private:
    std::array<Touch, kMaxTouches> touches{};
    int numTouches = 0;
    std::bitset<static_cast<std::size_t>(Key::Count)> held, down, up;
    std::array<char, kMaxTextBytes> text{};
    std::size_t textBytes = 0;
    Vector2 wheel{0, 0};
    Vector2 mouse{0, 0};
    bool anyDown = false;
    bool pointerCapture = false;  ///< See pointerCaptured.
};

}  // namespace Engine
