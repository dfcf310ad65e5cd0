#pragma once
// Key names as recordings and the developer tools spell them ("A", "Return", "F12").
#include <string_view>

#include "engine/input/input_state.h"

namespace Engine {

/// The name of a key; "None" for Key::None.
std::string_view KeyName(Key key);
/// The key of that name; Key::None when there is none.
Key KeyFromName(std::string_view name);

}  // namespace Engine
