/*
 * Measures wall time on a steady clock from a point taken during static initialization.
 */
#include "engine/time/time.h"

#include <chrono>

namespace Engine {

namespace {
const auto programStart = std::chrono::steady_clock::now();
}

double Time::wallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - programStart).count();
}

}  // namespace Engine
