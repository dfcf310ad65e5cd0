#pragma once
// Shows the current subtitle in a text widget while the component is active.
#include <string>

#include "core/data/subtitle_variable.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
template <class T> class TypeBuilder;
namespace UI { class Text; }
}

namespace Quillfen {

class SubtitleBehavior : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SubtitleBehavior>& t);

    Engine::Ref<Data::SubtitleVariable> SubtitlesVar;  ///< The subtitle shown.
    Engine::Ref<Engine::UI::Text> Text;                ///< Where it is shown.

    /// Empties Text and subscribes to the subtitle's changes.
    void OnActivate() override;
    /// Ends the subscription (also before the component is destroyed).
    void OnDeactivate() override;
    /// Puts `newSub` into Text.
    void OnSubtitleChange(Data::SubtitleVariable& sender, const std::string& newSub);

private:
    Engine::Ref<Data::SubtitleVariable> subscribedTo;         ///< Where the handler is subscribed, if anywhere.
    Data::SubtitleVariable::SubscriptionId subscription = 0;  ///< Its subscription there.
};

}  // namespace Quillfen
