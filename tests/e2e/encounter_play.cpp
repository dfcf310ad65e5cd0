/*
 * Takes the mother through an overlay encounter: walking up, waiting for the choices, choosing,
 * and the tap that closes it, with readers for the lines, values and events a test checks. Waiting
 * means checking, running a frame and checking again up to a limit. Running out of time adds a
 * test failure as well as returning false, so callers need not report it again.
 */
#include "tests/e2e/encounter_play.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "core/data/float_variable.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace QuillfenTest {

namespace {

int FramesIn(float seconds) { return static_cast<int>(seconds / GameRun::kFrameTime); }

}  // namespace

// Visits the objects itself because the world's own Find returns only active ones. With duplicate
// names the first visited wins, and callers test for activity themselves.
Engine::GameObject* FindAny(GameRun& run, const std::string& name) {
    Engine::GameObject* found = nullptr;
    run.world().ForEachObject([&](Engine::GameObject& o) {
        if (!found && o.Name() == name) found = &o;
    });
    return found;
}

bool Shown(GameRun& run, const std::string& name) {
    Engine::GameObject* o = FindAny(run, name);
    return o && o->activeInTree();
}

bool WalkUpTo(GameRun& run, const std::string& who, float seconds) {
    Engine::GameObject& mother = run.Object("PlayerController");
    Engine::GameObject& other = run.Object(who);
    for (int frame = 0; frame < FramesIn(seconds); ++frame) {
        if (Shown(run, "Encounter Overlay")) return true;
        // Aims afresh every 60 frames, from where both characters stand at that moment.
        if (frame % 60 == 0) {
            Engine::Vector3 towards = mother.placement().position() - other.placement().position();
            towards.y = 0;
            // The tap goes 1.2 units from the other character on the mother's side: with him at x
            // 10 and her at x 20, it lands at x 11.2. They must not stand on the same spot, as a
            // zero vector has no direction.
            const Engine::Vector3 front = other.placement().position() + glm::normalize(towards) * 1.2f;
            const Engine::Vector3 screen = Engine::Camera::Main(run.world())->ToScreen(front);
            run.Tap({screen.x, screen.y});
        } else {
            run.Frame();
        }
    }
    ADD_FAILURE() << "walking up to " << who << " started no encounter";
    return false;
}

bool WaitForShown(GameRun& run, const std::string& name, float seconds) {
    for (int frame = 0; frame < FramesIn(seconds); ++frame) {
        if (Shown(run, name)) return true;
        run.Frame();
    }
    ADD_FAILURE() << name << " was not shown within " << seconds << " s";
    return false;
}

bool WaitForChoices(GameRun& run) {
    if (!WaitForShown(run, "Choices")) return false;
    run.Frames(20);
    return true;
}

void Choose(GameRun& run, int number) {
    run.Tap(run.WidgetCentre("Option " + std::to_string(number)));
    run.Frames(2);
}

bool FinishEncounter(GameRun& run) {
    // Must come after the last choice: the overlay has to be still open after these 12 seconds, or
    // the final tap would have nothing to close.
    run.Frames(FramesIn(12));  // the last lines (a parting detour among them) type out, and the encounter waits for a tap
    if (!Shown(run, "Encounter Overlay")) {
        ADD_FAILURE() << "the encounter ended before the final tap";
        return false;
    }
    run.Tap(run.WidgetCentre("Other Box"));
    for (int frame = 0; frame < FramesIn(4); ++frame) {
        if (!Shown(run, "Encounter Overlay")) return true;
        run.Frame();
    }
    ADD_FAILURE() << "the overlay stayed after the final tap";
    return false;
}

// Gives whatever the box holds at this moment, so a line still being typed comes back as only its
// beginning.
std::string OtherLine(GameRun& run) {
    Engine::GameObject* box = FindAny(run, "Other Box");
    Engine::UI::Text* text = box ? box->FindComponentBelow<Engine::UI::Text>(true) : nullptr;
    return text ? text->text : std::string();
}

float Value(GameRun& run, const std::string& name) {
    return run.world().assets().Load<Quillfen::Data::FloatVariable>("assets/game/" + name + ".asset")->Value;
}

Quillfen::Player::Inventory& Bag(GameRun& run) {
    return *run.world().assets().Load<Quillfen::Player::Inventory>("assets/game/Bag.asset");
}

Raises::Raises(GameRun& run, const std::string& name)
    : event(run.world().assets().Load<Quillfen::Events::GameEvent>("assets/game/" + name + ".asset")),
      recorder(log, name) {
    // The event keeps a pointer to this object's own recorder, so the object must stay in place
    // while it listens.
    event->Listeners.push_back(&recorder);
}

// Unhooks the recorder before it is destroyed, or the event would be left with a dangling pointer.
Raises::~Raises() { event->Listeners.Remove(&recorder); }

}  // namespace QuillfenTest
