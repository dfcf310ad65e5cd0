/*
 * Registers the localization types under their full dotted names. The names are plain strings, so
 * renaming a C++ class does not change them; the error logged for a wrongly typed "Localizations"
 * resource spells out one of them and has to be kept in step.
 */
#include "localization/register_types.h"

#include "engine/reflect/describe.h"
#include "localization/language.h"
#include "localization/language_command.h"
#include "localization/localization.h"
#include "localization/translate_text_mesh_pro.h"

namespace Quillfen {

void RegisterLocalizationTypes(Engine::TypeRegistry& registry) {
    Engine::Register<Localization::Translation>(registry, "Quillfen.Localization.Translation");
    Engine::Register<Localization::Language>(registry, "Quillfen.Localization.Language");
    Engine::Register<Localization::Localization>(registry, "Quillfen.Localization.Localization");
    Engine::Register<Localization::TranslateTextMeshPro>(registry, "Quillfen.Localization.TranslateTextMeshPro");
    Engine::Register<Localization::LanguageCommand>(registry, "Quillfen.Localization.LanguageCommand");
}

}  // namespace Quillfen
