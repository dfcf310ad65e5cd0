#include "survival/register_types.h"

#include "engine/reflect/describe.h"
#include "survival/activate_panel.h"
#include "survival/continue_tutorial.h"
#include "survival/cover_developer_overlay.h"
#include "survival/deplete_over_time.h"
#include "survival/hints.h"
#include "survival/on_start_response.h"
#include "survival/one_per_run.h"
#include "survival/player_dies.h"
#include "survival/reset_all_stats.h"
#include "survival/reset_stats.h"
#include "survival/scene_loader.h"
#include "survival/set_in_tutorial_bool.h"
#include "survival/set_text.h"
#include "survival/set_ui_order.h"
#include "survival/fed_reaction.h"
#include "survival/stat_change_feedback.h"
#include "survival/stats_ui.h"
#include "survival/trait_feedback.h"
#include "survival/tutorial_record.h"

namespace Quillfen {

void RegisterSurvivalTypes(Engine::TypeRegistry& registry) {
    Engine::Register<UI::DepleteOverTime>(registry, "Quillfen.UI.DepleteOverTime");
    Engine::Register<::ResetAllStats>(registry, "ResetAllStats");
    Engine::Register<::ResetStats>(registry, "ResetStats");
    Engine::Register<::PlayerDies>(registry, "PlayerDies");
    Engine::Register<::CoverDeveloperOverlay>(registry, "CoverDeveloperOverlay");
    Engine::Register<UI::StatsUI::ColorLimit>(registry, "Quillfen.UI.StatsUI.ColorLimit");
    Engine::Register<UI::StatsUI>(registry, "Quillfen.UI.StatsUI");
    Engine::Register<UI::StatChangeFeedback>(registry, "Quillfen.UI.StatChangeFeedback");
    Engine::Register<UI::FedReaction>(registry, "Quillfen.UI.FedReaction");
    Engine::Register<SceneLoader>(registry, "Quillfen.SceneLoader");
    Engine::Register<OnStartResponse>(registry, "Quillfen.OnStartResponse");
    Engine::Register<OnePerRun>(registry, "Quillfen.OnePerRun");
    // The tutorial and its hints.
    Engine::Register<::Hints::HintStruct>(registry, "Hints.HintStruct");
    Engine::Register<::Hints>(registry, "Hints");
    Engine::Register<::ContinueTutorial>(registry, "ContinueTutorial");
    Engine::Register<::ActivatePanel>(registry, "ActivatePanel");
    Engine::Register<::SetText>(registry, "SetText");
    Engine::Register<::SetUIOrder>(registry, "SetUIOrder");
    Engine::Register<::SetInTutorialBool>(registry, "SetInTutorialBool");
    Engine::Register<::TraitFeedback>(registry, "TraitFeedback");
    Engine::Register<::TutorialRecord>(registry, "TutorialRecord");
}

}  // namespace Quillfen
