#pragma once
// The main menu's continue button: coloured and pressable only when the save
// store holds a save under SaveID; pressing it loads that save into the store
// (the scene change after it is wired separately).
#include <string>

#include "core/save/save_manager.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Quillfen::UI {

class Continue final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Continue>& t);

    Engine::Ref<Engine::UI::Button> ContinueButton;           ///< Interactable exactly when a save exists.
    Engine::Ref<Engine::UI::Image> ContinueButtonBackGround;  ///< Takes OnColor or OffColor.
    Engine::Ref<Engine::UI::Text> ContinueText;               ///< Takes the background's colour.
    Engine::Ref<Quillfen::SaveManager> SaveManager;                 ///< The save store asked and loaded.
    std::string SaveID = "Auto";                              ///< Name of the save continued.
    Engine::Color OnColor{1, 1, 1, 1};                        ///< Colour with a save (display colour).
    Engine::Color OffColor{0.5f, 0.5f, 0.5f, 0.5f};           ///< Colour without one.

    void OnBegin() override;
    /// Loads the save SaveID into the save store, which hands it to every registered savable.
    void ContinueSave();
};

}  // namespace Quillfen::UI
