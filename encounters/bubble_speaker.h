#pragma once
// Marks the point over a placed character's head that the other character's
// speech bubble floats over: while active it is the Target of the scene's
// bubble layout's OtherDialog. A character spawned from a template cannot be
// authored into the scene's bubble, so it puts itself there.
#include "engine/core/component.h"

namespace Quillfen::Encounters {

class BubbleSpeaker : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<BubbleSpeaker>& t);

    void OnActivate() override;
    /// Gives the bubble up only if it still floats over this object.
    void OnDeactivate() override;
};

}  // namespace Quillfen::Encounters
