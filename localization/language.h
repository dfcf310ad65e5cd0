#pragma once
// One language's translation table, in authored order. Keys should be unique;
// where one is not, the first entry is the one used.
#include <vector>

#include "engine/asset/asset.h"
#include "localization/translation.h"

namespace Quillfen::Localization {

class Language final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<Language>& t);

    std::vector<Translation> Translations;  ///< The table, in authored order.

    /// Read again while running: the texts on screen change when it is the language in use.
    void OnAfterReload() override;
};

}  // namespace Quillfen::Localization
