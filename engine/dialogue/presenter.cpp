/*
 * Passes an option choice on to the script player and works out a node's speaker from the ending
 * of its title.
 */
#include "engine/dialogue/presenter.h"

#include "engine/dialogue/script_player.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Engine::Dialogue {

void OptionChooser::operator()(int index) const {
    // A default-constructed chooser has no player, so calling it does nothing.
    if (player) player->Choose(ticket, index);
}

int Presenter::SpeakerIndex() const {
    for (std::size_t k = 0; k < kSpeakerEndings.size(); ++k)
        if (std::string_view(CurrentNodeName).ends_with(kSpeakerEndings[k])) return static_cast<int>(k);
    Log::Error("dialogue node '" + CurrentNodeName + "' names no speaker: its title must end in _M, _K or _O", this);
    return -1;
}

void Presenter::Describe(TypeBuilder<Presenter>& t) { t.Base<Component>(); }

}  // namespace Engine::Dialogue
