// Remote settings replies (and the cache file, which holds the same document).
#include <string>

#include "engine/net/config_values.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto values = Engine::Net::ConfigValues::Parse(FuzzSupport::Text(data, size), "reply");
    if (!values) return 0;
    (void)values->GetFloat("Camera Pitch");
    (void)values->GetInt("Camera Pitch");
    (void)values->GetString("Camera Pitch");
    // What is accepted is cached: the cache must read back to the same values.
    const auto back = Engine::Net::ConfigValues::Parse(values->ToDocument(), "cache");
    if (!back || back->size() != values->size()) __builtin_trap();
    return 0;
}
