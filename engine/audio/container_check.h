#pragma once
// Which containers of a bank can play: a container on a loop (one that leads
// back to itself through its children), or one that plays a container left
// out, would be played by nothing. Linear in containers and children, however
// deep or shared the graph is.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/sound_bank.h"

namespace Engine::Audio {

/// A container that cannot play, and why.
struct UnplayableContainer {
    std::size_t index = 0;  ///< Into the containers checked.
    std::string why;        ///< "leads back to itself through X -> Y -> X", "plays a container that was left out".
};

/// The containers of `containers` that cannot play, in index order. A child that
/// is neither a sound of `sounds` nor one of `containers` counts as left out.
std::vector<UnplayableContainer> FindUnplayableContainers(const std::vector<Container>& containers,
                                                          const std::vector<Sound>& sounds);

}  // namespace Engine::Audio
