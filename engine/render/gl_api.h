#pragma once
// The GL entry points, for the render and platform modules' own .cpp files only.
#include <epoxy/gl.h>
