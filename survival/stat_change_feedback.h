#pragma once
// Shows that a survival value changed at a stroke (an item eaten, water drunk,
// a choice in a dialogue): its ring swells briefly and the amount ("+6") stands
// beside it for ShowSeconds, fading out at the end. The steady drain moves a
// value by far less than SmallestChange a frame and shows nothing. Changes
// that come while one is shown add up. The value the component starts with
// (a loaded save's included) is no change.
#include "core/data/float_variable.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Engine::UI {
class Text;
}

namespace Quillfen::UI {

class StatChangeFeedback final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<StatChangeFeedback>& t);

    static constexpr float kPulseSeconds = 0.45f;  ///< How long the ring swells and settles.
    static constexpr float kFadeSeconds = 0.4f;    ///< The amount fades out over the end of ShowSeconds.

    Engine::Ref<Data::FloatVariable> Value;  ///< The survival value watched.
    Engine::Ref<Engine::GameObject> Ring;    ///< Scaled by the pulse (its scale is 1 otherwise).
    Engine::Ref<Engine::UI::Text> Amount;    ///< Shows the change; its object is hidden when none shows.
    float SmallestChange = 1;                ///< Units one frame must move the value by to show; above 0.
    float ShowSeconds = 1.5f;                ///< Game seconds the amount shows; above kPulseSeconds.
    float PulseScale = 1.25f;                ///< The ring's largest scale during the pulse.

    /// Game seconds the current change has left to show; 0 when none shows.
    float secondsLeft() const { return left; }
    /// The change shown (added up), 0 when none shows.
    float shownChange() const { return shown; }

    void OnBegin() override;
    void OnFrame() override;

private:
    void Begin(float change);
    void Animate(float dt);
    void End();

    float last = 0;   ///< The value as last seen.
    float shown = 0;  ///< The change being shown.
    float left = 0;   ///< Seconds it has left.
};

/// "+6", "-2.5": a change as shown beside a ring, to one decimal, the sign always written.
std::string ChangeText(float change);

}  // namespace Quillfen::UI
