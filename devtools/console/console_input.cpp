// The console's keyboard and wheel handling: editing, history, completion.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "devtools/console/console.h"
#include "engine/input/input_state.h"

namespace {

using Engine::Key;

bool AnyKeyHeld(const Engine::InputState& input) {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (input.GetKey(static_cast<Key>(k))) return true;
    return false;
}

bool ControlHeld(const Engine::InputState& input) {
    return input.GetKey(Key::LeftControl) || input.GetKey(Key::RightControl);
}

/// Calls `typed` with each character of UTF-8 `text` that the console's 8-bit
/// cells can hold (Latin-1); other characters and broken sequences are dropped.
template <class F>
void ForEachLatin1(std::string_view text, F&& typed) {
    // Leads 0xC2 and 0xC3 cover U+0080 to U+00FF: the bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
    // Other sequences are skipped by the length their lead announces, and a stray continuation
    // byte is skipped alone. A length running past the end just ends the loop.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            typed(static_cast<char>(lead));
            ++i;
            continue;
        }
        int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if ((lead == 0xC2 || lead == 0xC3) && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
            typed(static_cast<char>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F)));
        i += static_cast<std::size_t>(length);
    }
}

// A `b` of '\0' means there is no second character to look for.
bool Contains(std::string_view text, char a, char b = '\0') {
    return text.find(a) != std::string_view::npos || (b != '\0' && text.find(b) != std::string_view::npos);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

std::size_t CommonPrefixIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() &&
           std::tolower(static_cast<unsigned char>(a[n])) == std::tolower(static_cast<unsigned char>(b[n])))
        ++n;
    return n;
}

}  // namespace

void Console::TickUpdate(const Engine::InputState& input) {
    if (input.GetKeyDown(Key::F12)) {
        // A slow frame may hold a command, its Return and the F12 that closes: the command still runs.
        if (m_ConsoleOpen) HandleFrameInput(input);
        m_ConsoleOpen = !m_ConsoleOpen;
        Show(m_ConsoleOpen ? 1.0f : 0.0f);
        // When closing, this frame's input was handled above and must not run twice. When opening,
        // control goes on, so text typed in the same frame as F12 reaches the input line.
        if (!m_ConsoleOpen) return;
    }
    if (m_ConsoleOpen) HandleFrameInput(input);
}

void Console::HandleFrameInput(const Engine::InputState& input) {
    // The cast cuts towards zero, so less than one whole step does not scroll.
    const int wheel = static_cast<int>(input.mouseScrollDelta().y);
    if (wheel != 0) Scroll(wheel);

    // Text typed with a key pressed and released within the frame still counts.
    if (!AnyKeyHeld(input) && !input.anyKeyDown() && input.inputString().empty()) return;
    // An editing key takes the whole frame; text that arrives with it is not typed.
    if (HandleEditKey(input)) return;
    HandleTypedText(input);
}

// Handles at most one key a frame, the first that matches in this order, and returns whether one
// did. Left at the start of the line and Right at its end fail their tests, so they do not hold
// back typed text.
bool Console::HandleEditKey(const Engine::InputState& input) {
    if (input.GetKeyDown(Key::Left) && m_CursorPos > 0) {
        --m_CursorPos;
    } else if (input.GetKeyDown(Key::Right) && m_CursorPos < m_InputFieldLength) {
        ++m_CursorPos;
    } else if (input.GetKeyDown(Key::Home) || (input.GetKeyDown(Key::A) && ControlHeld(input))) {
        m_CursorPos = 0;
    } else if (input.GetKeyDown(Key::End) || (input.GetKeyDown(Key::E) && ControlHeld(input))) {
        m_CursorPos = m_InputFieldLength;
    } else if (input.GetKeyDown(Key::Tab)) {
        TabComplete();
    } else if (input.GetKeyDown(Key::Up)) {
        HistoryPrevious();
    } else if (input.GetKeyDown(Key::Down)) {
        HistoryNext();
    } else {
        return false;
    }
    return true;
}

void Console::HandleTypedText(const Engine::InputState& input) {
    const std::string_view text = input.inputString();
    // Characters act in the order typed: "help\rx" runs "help" and leaves "x" on the new input
    // line. Other control characters are dropped.
    ForEachLatin1(text, [this](char c) {
        if (c == '\r' || c == '\n') EnterInput();
        else if (c == '\b') Backspace();
        else if (static_cast<unsigned char>(c) >= 32) TypeChar(c);
    });
    // Backends that report Return and Backspace only as keys.
    if (input.GetKeyDown(Key::Return) && !Contains(text, '\r', '\n')) EnterInput();
    // Looking in the text first keeps a backend that reports the key both ways from deleting
    // twice.
    if (input.GetKeyDown(Key::Backspace) && !Contains(text, '\b')) Backspace();
}

void Console::TypeChar(char c) {
    // A full line drops the character; this also keeps the shift by one place below inside the
    // array.
    if (m_InputFieldLength >= k_InputBufferSize) return;
    char* at = m_InputFieldBuffer.data() + m_CursorPos;
    std::memmove(at + 1, at, static_cast<std::size_t>(m_InputFieldLength - m_CursorPos));
    *at = c;
    ++m_CursorPos;
    ++m_InputFieldLength;
}

void Console::Backspace() {
    if (m_CursorPos == 0) return;
    char* at = m_InputFieldBuffer.data() + m_CursorPos;
    // Moves the tail over the character before the cursor: "abcd" with the cursor at 2 becomes
    // "acd" with the cursor at 1. The ranges overlap, hence memmove.
    std::memmove(at - 1, at, static_cast<std::size_t>(m_InputFieldLength - m_CursorPos));
    --m_CursorPos;
    --m_InputFieldLength;
}

// Replaces the whole line, cut to the buffer's size, and puts the cursor at its end. `text` must
// not point into the input buffer, since memcpy allows no overlap.
void Console::SetInput(std::string_view text) {
    m_InputFieldLength = static_cast<int>(std::min<std::size_t>(text.size(), k_InputBufferSize));
    std::memcpy(m_InputFieldBuffer.data(), text.data(), static_cast<std::size_t>(m_InputFieldLength));
    m_CursorPos = m_InputFieldLength;
}

void Console::EnterInput() {
    // A copy, because input() is only a view of the buffer and its length, which is reset before
    // the command runs.
    const std::string text(input());
    // History indices keep counting up and only the slot wraps: entry 1,000 goes into slot 0, over
    // the oldest one.
    m_History[static_cast<std::size_t>(m_HistoryNextIndex % k_HistorySize)] = text;
    ++m_HistoryNextIndex;
    m_HistoryDisplayIndex = m_HistoryNextIndex;
    m_CursorPos = 0;
    m_InputFieldLength = 0;
    ExecuteCommand(text);
}

void Console::HistoryPrevious() {
    // Stops at the first entry or 999 steps back. One step more would reach the slot that holds
    // the unfinished line.
    if (m_HistoryDisplayIndex == 0 || m_HistoryNextIndex - m_HistoryDisplayIndex >= k_HistorySize - 1) return;
    // Leaving the newest position parks the unfinished line in the next entry's slot. HistoryNext
    // brings it back from there, and EnterInput later overwrites it.
    if (m_HistoryDisplayIndex == m_HistoryNextIndex)
        m_History[static_cast<std::size_t>(m_HistoryNextIndex % k_HistorySize)] = std::string(input());
    --m_HistoryDisplayIndex;
    SetInput(m_History[static_cast<std::size_t>(m_HistoryDisplayIndex % k_HistorySize)]);
}

void Console::HistoryNext() {
    // Equal indices mean the unfinished line is already being shown.
    if (m_HistoryDisplayIndex == m_HistoryNextIndex) return;
    ++m_HistoryDisplayIndex;
    SetInput(m_History[static_cast<std::size_t>(m_HistoryDisplayIndex % k_HistorySize)]);
}

void Console::TabComplete() {
    // Only the text before the cursor is matched, and the completion is inserted there, so what
    // follows the cursor is kept. With nothing before it, every command matches.
    const std::string prefix(m_InputFieldBuffer.data(), static_cast<std::size_t>(m_CursorPos));
    std::vector<const Command*> candidates;
    for (const Command& command : m_Commands)
        if (StartsWithIgnoringCase(command.name, prefix)) candidates.push_back(&command);
    if (candidates.empty()) return;

    std::size_t completion = candidates[0]->name.size();
    // The least match between neighbours is the prefix common to all: "help", "hello" and "hero"
    // give 3 and 2, so 2; after a typed "h" only "e" is added.
    for (std::size_t k = 1; k < candidates.size(); ++k)
        completion = std::min(completion, CommonPrefixIgnoringCase(candidates[k - 1]->name, candidates[k]->name));
    const std::string& first = candidates[0]->name;
    for (std::size_t i = prefix.size(); i < completion; ++i) TypeChar(first[i]);

    // Several matches are listed in the output; a single one gets a blank, ready for its
    // arguments.
    if (candidates.size() > 1)
        for (const Command* command : candidates) Write(" {0}\n", command->name);
    else
        TypeChar(' ');
}
