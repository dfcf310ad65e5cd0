#pragma once
#include <stdexcept>

namespace Engine {

/// Content that cannot be loaded. The message names the file, the object, the
/// component and the field, and says what was expected.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
