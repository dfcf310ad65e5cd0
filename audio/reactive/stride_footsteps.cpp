/*
 * Adds up horizontal movement and flags one frame each time a stride is completed; height changes
 * do not count.
 */
#include "audio/reactive/stride_footsteps.h"

#include "engine/core/transform.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void StrideFootsteps::Describe(Engine::TypeBuilder<StrideFootsteps>& t) {
    t.Base<Engine::Component>();
    t.Field("StrideLength", &StrideFootsteps::StrideLength);
}

void StrideFootsteps::OnBegin() { last = placement().position(); }

void StrideFootsteps::OnFrame() {
    const Engine::Vector3 now = placement().position();
    walked += glm::length(Engine::Vector2(now.x - last.x, now.z - last.z));
    last = now;
    planted = StrideLength > 0 && walked >= StrideLength;
    // Keeps the remainder: 1.6 walked at stride 0.75 drops two strides, leaves 0.1 and still flags
    // one footstep.
    if (planted) walked -= StrideLength * static_cast<float>(static_cast<int>(walked / StrideLength));
}

}  // namespace Quillfen::Audio
