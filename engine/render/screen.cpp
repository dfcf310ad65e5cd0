/*
 * Keeps one process-wide screen size, 1280 by 720 until SetSize replaces it, with each side at
 * least 1.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace Engine::Screen {
namespace {
int screenWidth = 1280;
int screenHeight = 720;
}  // namespace

int width() { return screenWidth; }
int height() { return screenHeight; }

void SetSize(int w, int h) {
    screenWidth = std::max(1, w);
    screenHeight = std::max(1, h);
}

}  // namespace Engine::Screen
