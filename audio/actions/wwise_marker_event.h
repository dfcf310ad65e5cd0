#pragma once
// A wired response that hears a marker's label: calls whose operation takes a
// text get the label; the others keep their own authored argument.
//
// In content:  "OnMarkerCallback": {"Calls": [{"target": {"component": 7}, "method": "ShowWord"}]}
#include <string_view>

#include "engine/reflect/response.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Audio {

class WwiseMarkerEvent {
public:
    static void Describe(Engine::TypeBuilder<WwiseMarkerEvent>& t);

    Engine::Response Calls;  ///< Performed in order on each marker.

    void Invoke(std::string_view label) const;
};

}  // namespace Quillfen::Audio
