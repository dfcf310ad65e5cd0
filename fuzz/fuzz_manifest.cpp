// The content folder's manifest.
#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "fuzz/fuzz_support.h"

// Writes the input as the manifest.json of a scratch folder, then loads that folder; a
// ContentError counts as a normal refusal, not a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    FuzzSupport::WriteScratch("manifest/manifest.json", data, size);
    try {
        (void)Engine::Manifest::Load(FuzzSupport::Scratch() / "manifest");
    } catch (const Engine::ContentError&) {
    }
    return 0;
}
