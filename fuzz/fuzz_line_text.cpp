// Placeholders of translated texts: read as the key check reads them, and
// filled as a presenter fills a line, into a buffer that output never passes.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "localization/placeholders.h"
#include "story/line_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzSupport::Text(data, size);
    std::vector<Quillfen::Localization::Placeholder> found;
    if (!Quillfen::Localization::ReadPlaceholders(text, found))
        for (const auto& p : found)
            if (p.end > text.size() || p.begin >= p.end || text[p.begin] != '{' || text[p.end - 1] != '}') __builtin_trap();
    (void)Quillfen::Localization::PlaceholderNames(text);
    using Engine::Dialogue::LineValue;
    using Engine::Dialogue::Value;
    const LineValue values[] = {{"n", Value(size % 2 ? 2.5f : -7.0f)}, {"who", Value("Odo")}, {"ok", Value(true)},
                                {"none", Value()}, {"big", Value(3e38f)}};
    char out[64 + 8];
    std::memset(out, '#', sizeof out);
    const int written = Quillfen::Story::FillLineText(std::span<char>(out, 64), text, values);
    if (written < 0 || written > 64) __builtin_trap();
    for (std::size_t k = 64; k < sizeof out; ++k)
        if (out[k] != '#') __builtin_trap();  // nothing written past the buffer
    return 0;
}
