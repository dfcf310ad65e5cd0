#pragma once
// The drop-down developer console, toggled with F12 and drawn as glyph cells
// on the debug overlay. Output goes into a fixed ring of 2,000,000 cells
// (`m_Width` cells per line, so the oldest lines are overwritten once the ring
// is full); "^RGB" markup colours what follows it within one write. Below the
// text is an input line with cursor editing, a command history of 1000
// entries and tab completion over the registered commands.
//
// All storage is allocated when the console is made; a frame allocates
// nothing unless a command is entered or completed.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/format/string_formatter.h"
#include "engine/math/math.h"

namespace Engine {
class InputState;
}
class DebugOverlay;

/// A command handler; receives the words after the command word.
using CommandDelegate = std::function<void(const std::vector<std::string>& args)>;

class Console {
public:
    static constexpr int k_BufferSize = 2000000;    ///< Cells in the output ring.
    static constexpr int k_InputBufferSize = 512;   ///< Characters of the input line.
    static constexpr int k_HistorySize = 1000;      ///< Entries of the history ring.

    /// Allocates the ring and registers "help".
    Console();

    /// Binds to the overlay singleton (whichever it is when drawing) and takes its size.
    void Init();
    /// Binds to `debugOverlay` (the singleton when null) and takes its size.
    void Init(DebugOverlay* debugOverlay);
    void Shutdown() {}

    /// Registers `name`; a name already registered is reported and changes nothing.
    void AddCommand(std::string name, CommandDelegate callback, std::string description);
    /// Sets the size in cells; the view goes to the newest line.
    void Resize(int width, int height);
    /// Empties the ring.
    void Clear();
    /// Slides towards `shown` (0 hidden, 1 fully shown).
    void Show(float shown) { m_ConsoleFoldoutDest = shown; }

    /// Formats with StringFormatter into the shared buffer, then writes it.
    template <class... A>
    void Write(std::string_view format, const A&... args) {
        static_assert(sizeof...(A) <= 2, "Console::Write takes at most two arguments");
        const int length = StringFormatter::Write(_buf, 0, format, args...);
        _Write(_buf, length);
    }
    /// Appends text with colour markup to the ring; each call starts light grey.
    void _Write(const char* buf, int length);
    void _Write(std::string_view text) { _Write(text.data(), static_cast<int>(text.size())); }

    /// Keys, typed characters and the wheel of this frame.
    void TickUpdate(const Engine::InputState& input);
    /// Slide animation over `frameSeconds` seconds, then drawing onto the overlay.
    void TickLateUpdate(float frameSeconds);

    /// Moves the view by `amount` lines, kept between the oldest line held and the newest.
    void Scroll(int amount);
    /// Runs one line of input as if it had been entered.
    void ExecuteCommand(std::string_view text);

    // Read-outs for the host and tests.
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    int numLines() const { return m_NumLines; }
    int lastLine() const { return m_LastLine; }
    int lastColumn() const { return m_LastColumn; }
    int lastVisibleLine() const { return m_LastVisibleLine; }
    bool isOpen() const { return m_ConsoleOpen; }
    float foldout() const { return m_ConsoleFoldout; }
    /// The cell at `column` of `line` (must be a line still held).
    std::uint32_t Cell(int line, int column) const;
    /// The characters of `line`, up to its first empty cell.
    std::string LineText(int line) const;
    std::string_view input() const { return {m_InputFieldBuffer.data(), static_cast<std::size_t>(m_InputFieldLength)}; }
    int cursor() const { return m_CursorPos; }

private:
    struct Command {
        std::string name;          ///< As registered.
        CommandDelegate callback;  ///< Called with the argument words.
        std::string description;   ///< Shown by "help".
    };

    void NewLine();
    void CmdHelp(const std::vector<std::string>& args);
    void HandleFrameInput(const Engine::InputState& input);  ///< The wheel and the keys of an open console.
    bool HandleEditKey(const Engine::InputState& input);
    void HandleTypedText(const Engine::InputState& input);
    void TypeChar(char c);
    void Backspace();
    void EnterInput();
    void SetInput(std::string_view text);
    void HistoryPrevious();
    void HistoryNext();
    void TabComplete();
    const Command* FindCommand(std::string_view lowerName) const;

    static char _buf[1024];

    int m_Width = 0;
    int m_Height = 0;
    int m_NumLines = 0;
    int m_LastLine = 0;
    int m_LastColumn = 0;
    int m_LastVisibleLine = 0;
    float m_ConsoleFoldout = 0;
    float m_ConsoleFoldoutDest = 0;
    bool m_ConsoleOpen = false;
    std::array<char, k_InputBufferSize> m_InputFieldBuffer{};
    int m_CursorPos = 0;
    int m_InputFieldLength = 0;
    std::vector<std::string> m_History;
    int m_HistoryDisplayIndex = 0;
    int m_HistoryNextIndex = 0;
    Engine::Color m_BackgroundColor{0, 0, 0, 0.9f};
    std::array<float, 4> m_TextColor{0.7f, 1.0f, 0.7f, 1.0f};
    Engine::Color m_CursorCol{0, 0.8f, 0.2f, 0.5f};
    std::unique_ptr<std::uint32_t[]> m_ConsoleBuffer;
    std::vector<Command> m_Commands;  ///< In registration order.
    DebugOverlay* m_DebugOverlay = nullptr;  ///< Where the console draws; null for the singleton.
};
