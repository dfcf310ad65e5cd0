// glTF models, as text (.gltf) or binary (.glb) as the first byte chooses.
#include "engine/content/content_error.h"
#include "engine/render/gltf_model.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    FuzzSupport::Quiet();
    const auto file = FuzzSupport::WriteScratch(data[0] & 1 ? "model/fuzz.glb" : "model/fuzz.gltf", data + 1, size - 1);
    try {
        (void)Engine::LoadGltfModel(file);
    } catch (const Engine::ContentError&) {
    }
    return 0;
}
