/*
 * Turns jumps of a watched value into a short display driven by one countdown, left, which is
 * above 0 exactly while a change shows. OnFrame compares the value with the one last seen; a large
 * enough jump goes to Begin, which sets text and countdown. Animate then derives ring scale and
 * text alpha from the countdown and hands over to End at 0.
 */
#include "survival/stat_change_feedback.h"

#include <algorithm>
#include <cmath>

#include "core/save/float_text.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text.h"

namespace Quillfen::UI {

// Rounds before choosing the sign: 2.46 becomes 2.5 and gets a plus, 0.04 becomes 0 and gets none.
std::string ChangeText(float change) {
    const float rounded = std::round(change * 10) / 10;
    return (rounded > 0 ? "+" : "") + FloatText(rounded);
}

void StatChangeFeedback::Describe(Engine::TypeBuilder<StatChangeFeedback>& t) {
    t.Base<Engine::Component>();
    t.Field("Value", &StatChangeFeedback::Value);
    t.Field("Ring", &StatChangeFeedback::Ring);
    t.Field("Amount", &StatChangeFeedback::Amount);
    t.Field("SmallestChange", &StatChangeFeedback::SmallestChange);
    t.Field("ShowSeconds", &StatChangeFeedback::ShowSeconds);
    t.Field("PulseScale", &StatChangeFeedback::PulseScale);
}

void StatChangeFeedback::OnBegin() {
    if (const Data::FloatVariable* v = Value.Get()) last = v->Value;
    End();
}

void StatChangeFeedback::OnFrame() {
    const Data::FloatVariable* v = Value.Get();
    if (!v) return;
    const float change = v->Value - last;
    // Stored even when the change is too small, so a slow drain never builds up to a shown change.
    last = v->Value;
    if (std::abs(change) >= SmallestChange) Begin(change);
    if (left > 0) Animate(world().time().frameSeconds());
}

void StatChangeFeedback::Begin(float change) {
    // A +6 followed by a -2 while still showing reads +4, and the full ShowSeconds start again.
    shown = left > 0 ? shown + change : change;
    left = ShowSeconds;
    if (Engine::UI::Text* text = Amount.Get()) {
        text->text = ChangeText(shown);
        text->color.a = 1;
        text->entity()->SetActive(true);
    }
}

void StatChangeFeedback::Animate(float dt) {
    left = std::max(0.0f, left - dt);
    if (left == 0) return End();
    // With the defaults, 0.225 s in is half the pulse: the sine is 1 and the scale peaks at 1.25.
    const float since = ShowSeconds - left;
    if (Engine::GameObject* ring = Ring.Get()) {
        // one smooth swell and back over the pulse's time
        const float s = since < kPulseSeconds ? 1 + (PulseScale - 1) * std::sin(3.14159265f * since / kPulseSeconds) : 1;
        ring->placement().localScale = {s, s, 1};
    }
    if (Engine::UI::Text* text = Amount.Get()) text->color.a = std::min(1.0f, left / kFadeSeconds);
}

void StatChangeFeedback::End() {
    left = 0;
    shown = 0;
    if (Engine::GameObject* ring = Ring.Get()) ring->placement().localScale = {1, 1, 1};
    if (Engine::UI::Text* text = Amount.Get()) text->entity()->SetActive(false);
}

}  // namespace Quillfen::UI
