// The translation table's content as a platform module: the table loads itself
// from the run's "Localizations" resource on first use, for as long as the
// world lives, in the language the player last chose (kept in the settings store).
#include <memory>

#include "app/app_services.h"
#include "engine/core/world.h"
#include "localization/localization_manager.h"

namespace Engine {
namespace {

class LocalizationModule final : public AppModule {
public:
    void Attach(World& world) override {
        Quillfen::Localization::LocalizationManager::UseResources(&world.assets(), true);
    }
    void Detach(World&) override { Quillfen::Localization::LocalizationManager::UseResources(nullptr); }
};

}  // namespace

void AddLocalizationModules(AppServices& services) {
    services.modules.push_back([](const AppOptions&) -> std::unique_ptr<AppModule> {
        return std::make_unique<LocalizationModule>();
    });
}

}  // namespace Engine
