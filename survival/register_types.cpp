/*
 * Enters the survival components, the small structs some of them hold and one enum into the type
 * registry, each under a fixed text name. What a component exposes is laid out in its own
 * Describe, as in PlayerDies or SceneLoader; this list decides the name it is registered under.
 * Nested types go in ahead of the type that contains them. The function keeps no state of its own,
 * so everything it does ends up in the registry passed in.
 */
#include "survival/register_types.h"

#include "engine/reflect/describe.h"
#include "survival/activate_panel.h"
#include "survival/continue_tutorial.h"
#include "survival/cover_developer_overlay.h"
#include "survival/deplete_over_time.h"
#include "survival/hints.h"
#include "survival/menus/back_key.h"
#include "survival/menus/behavior_change.h"
#include "survival/menus/continue.h"
#include "survival/menus/exit_game.h"
#include "survival/menus/fade_in_on_enable.h"
#include "survival/menus/fade_in_to_level.h"
#include "survival/menus/headphones_recommended_screen.h"
#include "survival/menus/new_game_animation_step.h"
#include "survival/menus/pause_panel.h"
#include "survival/menus/questionnaire_menu.h"
#include "survival/menus/slow_orbit.h"
#include "survival/menus/start_new_game_animation.h"
#include "survival/menus/timed_responses.h"
#include "survival/on_start_response.h"
#include "survival/one_per_run.h"
#include "survival/player_dies.h"
#include "survival/post_processing/post_processing_manager.h"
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
    // The name is a separate literal that spells the namespace with dots. Renaming or moving the
    // class does not change it, so code or data that refers to the type by this text keeps working
    // only while the literal stays the same.
    Engine::Register<UI::DepleteOverTime>(registry, "Quillfen.UI.DepleteOverTime");
    // The leading :: names a class in the global namespace, and its registered name accordingly
    // has no "Quillfen." prefix.
    Engine::Register<::ResetAllStats>(registry, "ResetAllStats");
    Engine::Register<::ResetStats>(registry, "ResetStats");
    Engine::Register<::PlayerDies>(registry, "PlayerDies");
    Engine::Register<::CoverDeveloperOverlay>(registry, "CoverDeveloperOverlay");
    // A struct nested in StatsUI: its name is the owner's name, a dot and its own, and it is
    // registered just before the owner.
    Engine::Register<UI::StatsUI::ColorLimit>(registry, "Quillfen.UI.StatsUI.ColorLimit");
    Engine::Register<UI::StatsUI>(registry, "Quillfen.UI.StatsUI");
    Engine::Register<UI::StatChangeFeedback>(registry, "Quillfen.UI.StatChangeFeedback");
    Engine::Register<UI::FedReaction>(registry, "Quillfen.UI.FedReaction");
    // Its two LoadLevel overloads are told apart by the method names given in
    // SceneLoader::Describe, not here.
    Engine::Register<SceneLoader>(registry, "Quillfen.SceneLoader");
    Engine::Register<OnStartResponse>(registry, "Quillfen.OnStartResponse");
    Engine::Register<OnePerRun>(registry, "Quillfen.OnePerRun");
    // The tutorial and its hints.
    Engine::Register<::Hints::HintStruct>(registry, "Hints.HintStruct");
    // Follows HintStruct, the struct nested in it, in the same order as StatsUI and its
    // ColorLimit.
    Engine::Register<::Hints>(registry, "Hints");
    Engine::Register<::ContinueTutorial>(registry, "ContinueTutorial");
    Engine::Register<::ActivatePanel>(registry, "ActivatePanel");
    Engine::Register<::SetText>(registry, "SetText");
    Engine::Register<::SetUIOrder>(registry, "SetUIOrder");
    Engine::Register<::SetInTutorialBool>(registry, "SetInTutorialBool");
    Engine::Register<::TraitFeedback>(registry, "TraitFeedback");
    Engine::Register<::TutorialRecord>(registry, "TutorialRecord");
    // The menus and the flow between scenes.
    Engine::Register<Polish::HeadphonesRecommendedScreen>(registry, "Quillfen.Polish.HeadphonesRecommendedScreen");
    Engine::Register<UI::Continue>(registry, "Quillfen.UI.Continue");
    Engine::Register<UI::StartNewGameAnimation>(registry, "Quillfen.UI.StartNewGameAnimation");
    Engine::Register<UI::NewGameAnimationStep>(registry, "Quillfen.UI.NewGameAnimationStep");
    Engine::Register<UI::FadeInToLevel>(registry, "Quillfen.UI.FadeInToLevel");
    Engine::Register<UI::QuestionnaireMenu>(registry, "Quillfen.UI.QuestionnaireMenu");
    Engine::Register<UI::BehaviorChange>(registry, "Quillfen.UI.BehaviorChange");
    Engine::Register<ExitGame>(registry, "Quillfen.ExitGame");
    // TimedResponses::Entries is a vector of this struct, so the element has a registration and a
    // Describe of its own besides the component's.
    Engine::Register<UI::TimedResponses::Entry>(registry, "Quillfen.UI.TimedResponses.Entry");
    Engine::Register<UI::TimedResponses>(registry, "Quillfen.UI.TimedResponses");
    Engine::Register<UI::BackKey::Way>(registry, "Quillfen.UI.BackKey.Way");
    Engine::Register<UI::BackKey>(registry, "Quillfen.UI.BackKey");
    Engine::Register<UI::PausePanel>(registry, "Quillfen.UI.PausePanel");
    Engine::Register<UI::SlowOrbit>(registry, "Quillfen.UI.SlowOrbit");
    Engine::Register<UI::FadeInOnEnable>(registry, "Quillfen.UI.FadeInOnEnable");
    // The picture follows the survival values.
    using PostProcessing::PostProcessingManager;
    // The manager's three Stats fields have this enum as their type. Names are paired with
    // enumerators by hand, so a new enumerator needs an entry here as well as a case in
    // StatsValue, which otherwise gives 0 for it.
    Engine::RegisterEnum<PostProcessingManager::Stats>(
        registry, "Quillfen.PostProcessing.PostProcessingManager.Stats",
        {{"None", PostProcessingManager::Stats::None}, {"Health", PostProcessingManager::Stats::Health},
         {"Morale", PostProcessingManager::Stats::Morale}, {"Stamina", PostProcessingManager::Stats::Stamina}});
    Engine::Register<PostProcessingManager>(registry, "Quillfen.PostProcessing.PostProcessingManager");
}

}  // namespace Quillfen
