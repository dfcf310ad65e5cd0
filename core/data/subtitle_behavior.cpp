/*
 * Copies each subtitle written to the shared variable into the text widget, from activation until
 * deactivation.
 */
#include "core/data/subtitle_behavior.h"

#include "engine/reflect/describe.h"
#include "engine/ui/text.h"

namespace Quillfen {

void SubtitleBehavior::Describe(Engine::TypeBuilder<SubtitleBehavior>& t) {
    t.Base<Engine::Component>();
    t.Field("SubtitlesVar", &SubtitleBehavior::SubtitlesVar);
    t.Field("Text", &SubtitleBehavior::Text);
}

void SubtitleBehavior::OnActivate() {
    if (Engine::UI::Text* text = Text.Get()) text->text.clear();
    if (Data::SubtitleVariable* subtitles = SubtitlesVar.Get()) {
        // Remembers the asset actually subscribed to, so OnDeactivate reaches the right one even
        // if SubtitlesVar has been reassigned meanwhile.
        subscribedTo = SubtitlesVar;
        // The handler captures this, so the subscription must end before the component is
        // destroyed.
        subscription = subtitles->Subscribe(
            [this](Data::SubtitleVariable& sender, const std::string& newSub) { OnSubtitleChange(sender, newSub); });
    }
}

void SubtitleBehavior::OnDeactivate() {
    if (Data::SubtitleVariable* subtitles = subscribedTo.Get()) subtitles->Unsubscribe(subscription);
    subscribedTo = nullptr;
}

void SubtitleBehavior::OnSubtitleChange(Data::SubtitleVariable&, const std::string& newSub) {
    if (Engine::UI::Text* text = Text.Get()) text->text = newSub;
}

}  // namespace Quillfen
