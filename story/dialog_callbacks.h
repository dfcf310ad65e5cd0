#pragma once
// Callbacks of the speech bubbles into the 3D presenter.
#include <functional>

namespace Quillfen::Story {

/// A line was confirmed (true) or cut short (false).
using NextCallback = std::function<void(bool)>;
/// An option was picked: its 0-based index.
using OptionCallback = std::function<void(int)>;

}  // namespace Quillfen::Story
