/*
 * Forwards the key to the localization manager, so callers need not include its header.
 */
#include "inventory/text/translated_text.h"

#include "localization/localization_manager.h"

namespace Quillfen::Player {

std::string TranslatedText(std::string_view key) { return Localization::LocalizationManager::GetTranslation(key); }

}  // namespace Quillfen::Player
