// quillfen-lockeys [--content DIR]: checks the translation tables of a content
// folder (default "content"): every key used by its scenes, templates, assets
// and dialogue scripts and every key the program asks for has an entry in
// every table, no table holds a key twice, and the tables hold the same keys.
// Prints each fault; exit status 0 when there is none, 1 otherwise, 2 for bad
// flags.
#include <iostream>
#include <string>
#include <vector>

#include "inventory/text/translated_text.h"
#include "localization/key_check.h"
#include "tools/dialogue/script_keys.h"
#include "tools/lockeys/program_keys.h"

int main(int argc, char** argv) {
    std::string content = "content";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else {
            std::cerr << "usage: quillfen-lockeys [--content DIR]\n";
            return 2;
        }
    }
    std::vector<Quillfen::Localization::UsedKey> used = Tools::LocKeys::ProgramKeys();
    std::vector<DialogueTool::ScriptKey> scriptKeys;
    std::vector<std::string> faults;
    DialogueTool::CollectScriptKeys(content, scriptKeys, faults);
    for (DialogueTool::ScriptKey& k : scriptKeys) used.push_back({std::move(k.key), std::move(k.place)});
    for (std::string& fault : Quillfen::Localization::CheckTranslationKeys(content, used, {Quillfen::Player::ItemNameKeyRule(), Quillfen::Player::ItemDescriptionKeyRule()}))
        faults.push_back(std::move(fault));
    for (const std::string& fault : faults) std::cout << fault << "\n";
    if (!faults.empty()) {
        std::cout << faults.size() << (faults.size() == 1 ? " fault" : " faults") << " in the translation keys of "
                  << content << "\n";
        return 1;
    }
    std::cout << "translation keys of " << content << ": complete\n";
    return 0;
}
