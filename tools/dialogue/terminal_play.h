#pragma once
// `play`: plays a compiled program in the terminal, one step at a time. Lines
// are shown with their speaker, in the words of the chosen language with their
// placeholders filled (or as keys with their values when no language is
// given); option sets are numbered from 1 and a number read from `in` chooses,
// anything else is asked again; commands and game functions are shown in
// brackets.
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "engine/dialogue/program.h"
#include "localization/translation_tables.h"

namespace DialogueTool {

struct PlaySettings {
    std::string start;  ///< The node to start at; empty: the first node tagged "start", else the first node.
    /// The language whose words are shown; null shows the keys.
    const Quillfen::Localization::TranslationTables::Table* language = nullptr;
};

/// Plays `program`; 0 when the dialogue ran to its end, 1 when it could not start or input ran out.
int PlayInTerminal(std::shared_ptr<const Engine::Dialogue::Program> program, const PlaySettings& settings, std::istream& in,
                   std::ostream& out);

/// The table of `tables` for `language`: "en" or "da", or a table's own name
/// ("EnglishUS", "Danish") in any case; null when there is none.
const Quillfen::Localization::TranslationTables::Table* FindLanguage(const Quillfen::Localization::TranslationTables& tables,
                                                                     const std::string& language);

}  // namespace DialogueTool
