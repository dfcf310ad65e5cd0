/*
 * Has the world's SoundEngine load the listed banks, in order, when the component is set up.
 */
#include "engine/audio/sound_bank_loader.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Engine::Audio {

void SoundBankLoader::Describe(TypeBuilder<SoundBankLoader>& t) {
    t.template Base<Component>();
    t.Field("Banks", &SoundBankLoader::Banks);
}

void SoundBankLoader::OnSetup() {
    auto* sound = world().GetSystem<SoundEngine>();
    if (!sound) return;  // a world without sound (tools, some tests)
    // LoadBank logs its own failures, so one bad path does not keep later banks out.
    for (const std::string& bank : Banks) sound->LoadBank(world().assets(), bank);
}

}  // namespace Engine::Audio
