#pragma once
// A static translated text: writes the translation of HintLocalizationID into
// TextBox once, when it starts (it does not follow a later language switch;
// labels that must, use Quillfen::Localization::TranslateTextMeshPro).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine::UI {
class Text;
}

class SetText final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SetText>& t);

    Engine::Ref<Engine::UI::Text> TextBox;  ///< The widget written to.
    std::string HintLocalizationID;         ///< Translation key of the text.

    void OnBegin() override;
};
