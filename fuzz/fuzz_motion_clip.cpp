// Motion clip files (".moclip"), read and checked.
#include <vector>

#include "animation/motion_clip_file.h"
#include "animation/mixamo_motion_data.h"
#include "engine/content/content_error.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    try {
        auto clip = Quillfen::MotionMatching::ReadMotionClip(std::vector<unsigned char>(data, data + size), "fuzz.moclip");
        // What was read must write back as a clip that reads again.
        (void)Quillfen::MotionMatching::ReadMotionClip(Quillfen::MotionMatching::WriteMotionClip(*clip), "again.moclip");
    } catch (const Engine::ContentError&) {
    }
    return 0;
}
