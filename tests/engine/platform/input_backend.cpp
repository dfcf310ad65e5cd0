/*
 * Feeds hand-made SDL events through InputBackend and checks what InputState then reports about
 * touches, keys, typed text and the wheel. Frame plays one whole frame, and the tests read the
 * input state after it returns. Both objects live in the fixture, so presses and touches carry
 * over from one Frame call to the next, and a phase such as Stationary or Ended shows up only in a
 * later call. No window is opened: the sizes passed with each event take its place. The scancode
 * table is checked on its own, without the fixture.
 */
#include "engine/platform/input_backend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace Engine::Platform {
namespace {

// A 200 x 100 window whose drawable is twice as large (a high-density screen).
class InputBackendTest : public ::testing::Test {
protected:
    // Both BeginFrame calls come before the events, since they start a new frame's record, and
    // EndFrame comes last. An empty list is still a full frame: it moves a touch on from Began to
    // Stationary, or from Ended to gone.
    void Frame(std::initializer_list<SDL_Event> events) {
        input.BeginFrame();
        backend.BeginFrame();
        for (const SDL_Event& e : events) backend.Handle(e, input, 200, 100, 400, 200);
        backend.EndFrame(input);
    }
    // The members of SDL_Event share their memory, so the position must be written through the
    // member that belongs to the type.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y counted from the
    // top, where the mouse uses window coordinates.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }
    InputBackend backend;
    InputState input;
};

TEST_F(InputBackendTest, LeftMouseButtonIsFingerZeroInPixelsFromTheBottomLeft) {
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 50, 25)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The drawable is twice the window's size and y is flipped: 50 * 2 = 100 and (100 - 25) * 2 =
    // 150.
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 150));
    EXPECT_TRUE(input.anyKeyDown());

    Frame({});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.anyKeyDown());

    Frame({Mouse(SDL_MOUSEMOTION, 60, 25), Mouse(SDL_MOUSEMOTION, 70, 20)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // Both motions of the frame add up: from (50, 25) to (70, 20) is 20 right and 5 up, doubled to
    // (40, 10).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(40, 10));
    EXPECT_EQ(input.mousePosition(), Vector2(140, 160));

    Frame({Mouse(SDL_MOUSEBUTTONUP, 70, 20)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(input.touchCount(), 0);

    // Other buttons are not fingers.
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)});
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.anyKeyDown());
}

// A reader that looks once a frame must see both phases, so the release is held back for a frame:
// Began, then Ended, then no touch.
TEST_F(InputBackendTest, ATapWithinOneFrameEndsInTheNext) {
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 50, 50), Mouse(SDL_MOUSEBUTTONUP, 50, 50)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Frame({});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputBackendTest, ThreeFingersGetTheLowestFreeIdsAndSdlsMouseCopiesAreIgnored) {
    // SDL can also report a touch as a mouse event, marked with SDL_TOUCH_MOUSEID. If this one
    // were taken for the left button, there would be a fourth touch.
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    copy.button.which = SDL_TOUCH_MOUSEID;
    Frame({Finger(SDL_FINGERDOWN, 71, 0.25f, 0.5f), copy, Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f),
           Finger(SDL_FINGERDOWN, 33, 1, 0)});
    ASSERT_EQ(input.touchCount(), 3);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 100));
    // SDL's (1, 0) is the top right corner, which is (400, 200) when counted from the bottom left.
    EXPECT_EQ(input.GetTouch(2).position, Vector2(400, 200));
    // SDL's ids 71, 9 and 33 become 0, 1 and 2 in the order the fingers came down.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(input.GetTouch(i).fingerId, i);

    // Finger 9 held id 1. Its lift has a frame to itself, so the id is free by the next one.
    Frame({Finger(SDL_FINGERUP, 9, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 33, 0.9f, 0.1f)});
    Frame({Finger(SDL_FINGERDOWN, 4, 0.1f, 0.1f)});  // takes the id that was freed
    bool found = false;
    // Looks the touch up by its id, so the test does not depend on its place in the list.
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).fingerId == 1) {
            found = true;
            EXPECT_EQ(input.GetTouch(i).phase, TouchPhase::Began);
            EXPECT_EQ(input.GetTouch(i).position, Vector2(40, 180));
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(input.touchCount(), 3);
}

TEST_F(InputBackendTest, KeysTextAndWheel) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "æø");
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F1), text, wheel});
    EXPECT_TRUE(input.GetKeyDown(Key::F1));
    EXPECT_TRUE(input.GetKey(Key::F1));
    EXPECT_EQ(input.inputString(), "æø");
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, 2));

    Frame({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F1, true)});  // auto-repeat is not a new press
    EXPECT_FALSE(input.GetKeyDown(Key::F1));
    EXPECT_TRUE(input.GetKey(Key::F1));
    // Typed text and wheel movement last one frame, while the held key stays down.
    EXPECT_EQ(input.inputString(), "");
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, 0));

    Frame({KeyEvent(SDL_KEYUP, SDL_SCANCODE_F1)});
    EXPECT_TRUE(input.GetKeyUp(Key::F1));
    EXPECT_FALSE(input.GetKey(Key::F1));
}

TEST_F(InputBackendTest, BackspaceAndReturnJoinTheTypedTextInTheOrderPressed) {
    // One slow frame holds a quick typist's whole edit: "shoo", two Backspaces (the second
    // an auto-repeat), "ow", Return. Read in order, it is "show" entered.
    auto typed = [](const char* t) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof(e.text.text), "%s", t);
        return e;
    };
    Frame({typed("shoo"), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE),
           KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true), typed("ow"), KeyEvent(SDL_KEYUP, SDL_SCANCODE_BACKSPACE),
           KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER)});
    // Each press adds its character where it falls between the pieces of text, and so does an
    // auto-repeat, although it is no new press for GetKeyDown. The release adds nothing, and the
    // keypad's Enter gives the same "\n" as Return.
    EXPECT_EQ(input.inputString(), "shoo\b\bow\n");
    // Backspace was also released within this frame, and its press must still be seen.
    EXPECT_TRUE(input.GetKeyDown(Key::Backspace));
    EXPECT_TRUE(input.GetKeyDown(Key::Return));
}

TEST(InputBackend, MapsScancodesToKeys) {
    // Several scancodes may share a key, as Return and the keypad's Enter do, while the keypad's 1
    // is not the digit key. SDL numbers the digit row from 1 to 9 and then 0, so Digit0 cannot be
    // reached by counting back from Digit1.
    const std::pair<SDL_Scancode, Key> table[] = {
        {SDL_SCANCODE_A, Key::A},         {SDL_SCANCODE_Z, Key::Z},           {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_KP_ENTER, Key::Return}, {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape}, {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
        {SDL_SCANCODE_RCTRL, Key::RightControl}, {SDL_SCANCODE_1, Key::Digit1},
        {SDL_SCANCODE_2, Key::Digit2},     {SDL_SCANCODE_9, Key::Digit9},      {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_KP_1, Key::None},
    };
    for (auto [code, key] : table) EXPECT_EQ(InputBackend::KeyFromScancode(code), key) << code;
}

}  // namespace
}  // namespace Engine::Platform
