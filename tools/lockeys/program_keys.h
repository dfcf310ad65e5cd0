#pragma once
// The translation keys the program asks for by itself, outside any content
// file, with the part that asks.
#include <vector>

#include "localization/key_check.h"

namespace Tools::LocKeys {

std::vector<Quillfen::Localization::UsedKey> ProgramKeys();

}  // namespace Tools::LocKeys
