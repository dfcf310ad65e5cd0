// The console's output ring and its command table.
#include "devtools/console/console.h"

#include <algorithm>
#include <cctype>

#include "devtools/overlay/color_markup.h"
#include "devtools/overlay/debug_overlay.h"

// One buffer for all consoles: formatted text stays here only until _Write has turned it into
// cells.
char Console::_buf[1024];

namespace {

constexpr std::uint8_t k_DefaultGrey = 0xBB;

// Packs red, green, blue and the character from the high byte down: grey 0xBB with 'A' gives
// 0xBBBBBB41. The unsigned cast keeps a character above 0x7F from spreading its sign over the
// colour bytes.
std::uint32_t MakeCell(MarkupColor color, char c) {
    return (std::uint32_t{color.r} << 24) | (std::uint32_t{color.g} << 16) | (std::uint32_t{color.b} << 8) |
           static_cast<unsigned char>(c);
}

}  // namespace

Console::Console()
    : m_History(k_HistorySize), m_ConsoleBuffer(new std::uint32_t[k_BufferSize]()) {
    // Must come before any output: m_NumLines is 0 until then, and ring rows are found by a
    // remainder of it.
    Resize(80, 25);
    AddCommand("help", [this](const std::vector<std::string>& args) { CmdHelp(args); }, "Show available commands");
}

void Console::Init() { Init(nullptr); }

void Console::Init(DebugOverlay* debugOverlay) {
    m_DebugOverlay = debugOverlay;
    if (const DebugOverlay* overlay = debugOverlay ? debugOverlay : DebugOverlay::instance)
        Resize(overlay->width, overlay->height);
    // A new width changes which cells a line covers, so old text cannot be kept.
    Clear();
}

void Console::AddCommand(std::string name, CommandDelegate callback, std::string description) {
    // Names are compared exactly while ExecuteCommand lower-cases the typed word, so a command
    // must be registered in lower case to be reachable.
    if (FindCommand(name)) {
        Write("Cannot add command {0} twice\n", name);
        return;
    }
    m_Commands.push_back({std::move(name), std::move(callback), std::move(description)});
}

void Console::Resize(int width, int height) {
    m_Width = std::max(1, width);
    // Two rows are the least: one of text and the input line. At 80 by 25 the ring holds 2,000,000
    // / 80 = 25,000 lines.
    m_Height = std::max(2, height);
    m_LastLine = m_Height - 1;
    m_LastVisibleLine = m_Height - 1;
    m_LastColumn = 0;
    m_NumLines = k_BufferSize / m_Width;
}

void Console::Clear() {
    std::fill_n(m_ConsoleBuffer.get(), k_BufferSize, 0u);
    // Line numbers run on; only the cells and the column are reset.
    m_LastColumn = 0;
}

void Console::NewLine() {
    // The view follows new output only while it shows the newest line; once scrolled back it stays
    // where it is.
    if (m_LastLine == m_LastVisibleLine) ++m_LastVisibleLine;
    ++m_LastLine;
    m_LastColumn = 0;
    // A reused row starts empty, so no remains of an overwritten line show after the new text.
    std::fill_n(m_ConsoleBuffer.get() + static_cast<std::size_t>(m_LastLine % m_NumLines) * m_Width, m_Width, 0u);
}

void Console::_Write(const char* buf, int length) {
    const std::string_view text(buf, static_cast<std::size_t>(std::max(0, length)));
    MarkupColor color{k_DefaultGrey, k_DefaultGrey, k_DefaultGrey};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            NewLine();
            continue;
        }
        if (ReadColorMarkup(text, i, color)) {
            // With the loop's own step this passes the four characters of "^RGB".
            i += 3;
            continue;
        }
        const std::size_t row = static_cast<std::size_t>(m_LastLine % m_NumLines);
        m_ConsoleBuffer[row * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(m_LastColumn)] =
            MakeCell(color, text[i]);
        // Wrapping as soon as a row is full keeps m_LastColumn a valid index. A '\n' right after a
        // full row therefore leaves an empty row.
        if (++m_LastColumn >= m_Width) NewLine();
    }
}

void Console::Scroll(int amount) {
    const int newest = m_LastLine;
    // The limit keeps the whole screen within lines still held: with 25 rows, 25,000 lines and the
    // newest at 30,000, the view stops at 5,025, while the oldest line held is 5,001.
    const int oldest = std::max(m_Height - 1, m_LastLine - m_NumLines + m_Height);
    m_LastVisibleLine = std::max(oldest, std::min(newest, m_LastVisibleLine + amount));
}

std::uint32_t Console::Cell(int line, int column) const {
    return m_ConsoleBuffer[static_cast<std::size_t>(line % m_NumLines) * static_cast<std::size_t>(m_Width) +
                           static_cast<std::size_t>(column)];
}

std::string Console::LineText(int line) const {
    std::string text;
    for (int column = 0; column < m_Width; ++column) {
        const std::uint32_t cell = Cell(line, column);
        if (cell == 0) break;
        text.push_back(static_cast<char>(cell & 0xFF));
    }
    return text;
}

const Console::Command* Console::FindCommand(std::string_view lowerName) const {
    for (const Command& command : m_Commands)
        if (command.name == lowerName) return &command;
    return nullptr;
}

// Cuts the line at white space, without quoting, and echoes it with single blanks: "  Help  Me"
// echoes ">Help Me" and runs "help" with the one argument "Me". A blank line does nothing.
void Console::ExecuteCommand(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    if (words.empty()) return;

    // The echo goes around the formatter: braces typed are not placeholders.
    std::string echo = ">";
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (w > 0) echo += ' ';
        echo += words[w];
    }
    echo += '\n';
    _Write(echo);

    std::string name = words[0];
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const Command* command = FindCommand(name);
    if (!command) {
        Write("Unknown command: {0}\n", words[0]);
        return;
    }
    // A copy: the handler may register commands, which moves the table.
    const CommandDelegate callback = command->callback;
    callback(std::vector<std::string>(words.begin() + 1, words.end()));
}

void Console::CmdHelp(const std::vector<std::string>&) {
    for (const Command& command : m_Commands) Write("  {0,-15} {1}\n", command.name, command.description);
}
