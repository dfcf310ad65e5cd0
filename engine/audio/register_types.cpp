/*
 * Registers the audio types with reflection and sets up the asset loader that turns an
 * ".audiobank" path into a SoundBank and logs the entries its reader left out.
 */
#include "engine/audio/register_types.h"

#include "engine/log/log.h"

#include <iterator>

#include "engine/asset/asset_database.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_bank_loader.h"
#include "engine/audio/sound_emitter.h"
#include "engine/audio/sound_listener.h"
#include "engine/reflect/describe.h"

namespace Engine::Audio {

void SoundBank::Describe(TypeBuilder<SoundBank>& t) { t.template Base<Asset>(); }

void RegisterAudioTypes(TypeRegistry& r) {
    // The list below picks the names by index, so a fifth curve name would go unregistered; this
    // stops the build instead.
    static_assert(std::size(kFadeCurveNames) == 4);
    RegisterEnum<FadeCurve>(r, "Engine.Audio.FadeCurve",
                            {kFadeCurveNames[0], kFadeCurveNames[1], kFadeCurveNames[2], kFadeCurveNames[3]});
    Register<SoundBank>(r, "Engine.Audio.SoundBank");
    Register<SoundEmitter>(r, "Engine.Audio.SoundEmitter");
    Register<SoundListener>(r, "Engine.Audio.SoundListener");
    Register<SoundBankLoader>(r, "Engine.Audio.SoundBankLoader");
}

void RegisterAudioLoaders(AssetDatabase& assets) {
    assets.RegisterLoader(".audiobank", [](const std::filesystem::path& file, AssetDatabase& db) -> std::shared_ptr<Asset> {
        const std::string shown = file.lexically_relative(db.contentRoot()).generic_string();
        // lexically_relative gives an empty path when no relative form exists, for example across
        // drives; messages then name the bank by its full path.
        auto bank = SoundBank::Load(file, shown.empty() ? file.string() : shown, db.contentRoot());
        for (const std::string& problem : bank->errors()) Log::Error(problem);
        return bank;
    });
}

}  // namespace Engine::Audio
