// Rich-text markup of dialogue lines and labels.
#include "engine/ui/rich_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::UI::RichText parsed;  // reused, as a Text component reuses its buffers
    Engine::UI::ParseRichText(FuzzSupport::Text(data, size), Engine::Color{1, 1, 1, 1}, parsed);
    std::size_t covered = 0;
    for (const Engine::UI::TextRun& run : parsed.runs) covered += parsed.RunText(run).size();
    if (covered != parsed.text.size()) __builtin_trap();  // the runs cover the text exactly
    return 0;
}
