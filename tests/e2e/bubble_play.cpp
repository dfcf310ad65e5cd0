/*
 * Plays speech-bubble conversations by reading the widgets and tapping them where they stand. Each
 * pass of the playing loop asks first whether the dialogue still runs, then whether choices are
 * up, then whether a bubble has finished typing, and otherwise lets one frame pass. Widgets are
 * looked up by name each time, and a missing bubble reads as not shown or as empty text.
 */
#include "tests/e2e/bubble_play.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "engine/dialogue/script_player.h"
#include "engine/render/camera.h"
#include "engine/ui/layout_box.h"
#include "engine/ui/text.h"
#include "localization/localization_manager.h"
#include "tests/e2e/encounter_play.h"

namespace QuillfenTest {

namespace {

// Passes a null parent on as null, so lookups can be nested and checked once at the end.
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    Engine::Transform* t = parent->placement().Find(name);
    return t ? &t->entity() : nullptr;
}

// Corners 0 and 2 are opposite, so x values of 100 and 300 give 200. The widget must have a
// LayoutBox.
Engine::Vector2 Centre(Engine::GameObject& widget) {
    const auto corners = widget.FindComponent<Engine::UI::LayoutBox>()->WorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

const char* const kBubbles[] = {"Other Bubble", "Child Bubble", "Mother Bubble"};

}  // namespace

void StepTowards(GameRun& run, Engine::Vector3 place) {
    Engine::GameObject& mother = run.Object("PlayerController");
    Engine::Vector3 way = place - mother.placement().position();
    way.y = 0;
    const float distance = glm::length(way);
    // Aims at most 6 units ahead: from 20 away the factor is 6/20, from 3 away it is 1 and covers
    // the whole distance. Below 0.5 the place itself is used, which also avoids dividing by zero.
    const Engine::Vector3 ahead =
        distance < 0.5f ? place : mother.placement().position() + way * (std::min(distance, 6.0f) / distance);
    const Engine::Vector3 screen = Engine::Camera::Main(run.world())->ToScreen(ahead);
    run.Tap({screen.x, screen.y});
}

std::string BubbleText(GameRun& run, const std::string& bubble) {
    Engine::GameObject* words = Child(Child(FindAny(run, bubble), "Bubble Line"), "Words");
    return words ? words->FindComponent<Engine::UI::Text>()->text : "";
}

std::string TypedBubble(GameRun& run) {
    for (const char* bubble : kBubbles) {
        Engine::GameObject* line = Child(FindAny(run, bubble), "Bubble Line");
        const std::string text = BubbleText(run, bubble);
        // A trailing newline marks the line as typed to its end; the line must be active too,
        // since text alone does not mean it is on show.
        if (line && line->activeInTree() && !text.empty() && text.back() == '\n') return bubble;
    }
    return "";
}

bool ChoicesShown(GameRun& run) {
    Engine::GameObject* choices = Child(FindAny(run, "Mother Bubble"), "Bubble Choices");
    return choices && choices->activeInTree();
}

bool DialogueRunning(GameRun& run) {
    auto* player = run.world().FindFirst<Engine::Dialogue::ScriptPlayer>(true);
    return player && player->IsRunning();
}

/// The choice button showing `text`, or null.
Engine::GameObject* ChoiceShowing(GameRun& run, const std::string& text) {
    for (int i = 1; i <= 3; ++i) {
        Engine::GameObject* button = FindAny(run, "Choice " + std::to_string(i));
        Engine::GameObject* words = Child(button, "Words");
        if (words && words->FindComponent<Engine::UI::Text>()->text == text) return button;
    }
    return nullptr;
}

std::vector<std::string> PlayBubbles(GameRun& run, std::vector<std::string> picks, float seconds) {
    std::vector<std::string> tapped;
    std::size_t next = 0;
    for (int frame = 0; frame < static_cast<int>(seconds / GameRun::kFrameTime); ++frame) {
        if (!DialogueRunning(run)) return tapped;
        // Tested before the bubbles, so a finished line standing beside the buttons is not tapped
        // while a pick is due.
        if (ChoicesShown(run)) {
            run.Frames(30);  // a moment to read them
            if (next >= picks.size()) {
                ADD_FAILURE() << "a choice with no pick left";
                return tapped;
            }
            // Matching on the translated text makes a pick independent of the button's position
            // and of the language in use.
            Engine::GameObject* button =
                ChoiceShowing(run, Quillfen::Localization::LocalizationManager::GetTranslation(picks[next++]));
            if (!button) {
                ADD_FAILURE() << "no choice reads the translation of " << picks[next - 1];
                return tapped;
            }
            run.Tap(Centre(*button));
            continue;
        }
        const std::string bubble = TypedBubble(run);
        if (!bubble.empty()) {
            // Read before the tap, while the finished line is still there; the stored text keeps
            // its trailing newline.
            tapped.push_back(BubbleText(run, bubble));
            run.Frames(20);
            run.Tap(Centre(*Child(FindAny(run, bubble), "Bubble Line")));
            continue;
        }
        run.Frame();
    }
    ADD_FAILURE() << "the dialogue did not end within " << seconds << " s";
    return tapped;
}

}  // namespace QuillfenTest
