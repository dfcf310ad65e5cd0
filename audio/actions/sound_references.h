#pragma once
// Authored names of the sound engine's states and switches. Events, game
// parameters and triggers are plain names (text fields); a state or a switch
// needs its group as well.
#include <string>

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Audio {

/// A state to select: the group and one of its states, as named in a bank.
struct StateReference {
    static void Describe(Engine::TypeBuilder<StateReference>& t);
    std::string Group;  ///< State group; empty: nothing is selected.
    std::string State;  ///< State of that group.
};

/// A switch to select on an object: the group and one of its switches.
struct SwitchReference {
    static void Describe(Engine::TypeBuilder<SwitchReference>& t);
    std::string Group;   ///< Switch group; empty: nothing is selected.
    std::string Switch;  ///< Switch of that group.
};

}  // namespace Quillfen::Audio
