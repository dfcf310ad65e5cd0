#pragma once
// A sequence's timing: each entry's response is performed once, when the
// game time since the component started reaches the entry's Seconds (entries
// in any order; several due in one frame run in list order). How the new-game
// pictures step on and how a screen moves on by itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/response.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Quillfen::UI {

class TimedResponses final : public Engine::Component {
public:
    /// One timed call list.
    struct Entry {
        static void Describe(Engine::TypeBuilder<Entry>& t);
        float Seconds = 0;          ///< Game seconds after start, 0 or more.
        Engine::Response Response;  ///< Performed once then.
    };

    static void Describe(Engine::TypeBuilder<TimedResponses>& t);

    std::vector<Entry> Entries;  ///< The timing, performed once each.

    void OnBegin() override;
    void OnFrame() override;

private:
    std::vector<bool> done;  ///< Entries already performed.
    double started = 0;      ///< Game time at start.
};

}  // namespace Quillfen::UI
