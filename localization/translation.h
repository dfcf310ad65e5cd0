#pragma once
// One entry of a language's table: a key and its text in that language.
#include <string>

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Quillfen::Localization {

struct Translation {
    static void Describe(Engine::TypeBuilder<Translation>& t);

    std::string Id;     ///< The key, compared exactly (case-sensitive).
    std::string Value;  ///< The text shown for the key, UTF-8 with rich-text markup.
};

}  // namespace Quillfen::Localization
