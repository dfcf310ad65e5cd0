// The developer console's input line: typed text and editing keys, then entered.
#include "devtools/console/console.h"
#include "engine/input/input_state.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Console console;  // made once: it holds its whole ring from the start
    static const bool registered = [] {
        console.AddCommand("echo", [](const std::vector<std::string>& args) { (void)args.size(); }, "Repeats its words");
        Engine::InputState open;
        open.BeginFrame();
        open.SetKey(Engine::Key::F12, true);
        console.TickUpdate(open);
        return true;
    }();
    (void)registered;
    const std::string_view text = FuzzSupport::Text(data, size);
    console.ExecuteCommand(text);
    // The same bytes typed: a byte below 8 is an editing key instead of a character.
    static const Engine::Key keys[] = {Engine::Key::Backspace, Engine::Key::Left,   Engine::Key::Right, Engine::Key::Home,
                                       Engine::Key::End,       Engine::Key::Tab,    Engine::Key::Up,    Engine::Key::Down};
    Engine::InputState input;
    for (const char c : text) {
        input.BeginFrame();
        if (static_cast<unsigned char>(c) < 8) input.SetKey(keys[static_cast<unsigned char>(c)], true);
        else input.AddText(std::string_view(&c, 1));
        console.TickUpdate(input);
        input.BeginFrame();
        for (const Engine::Key k : keys) input.SetKey(k, false);
    }
    input.BeginFrame();
    input.SetKey(Engine::Key::Return, true);
    console.TickUpdate(input);
    return 0;
}
