#pragma once
// The GL entry points, for the render and platform modules' own .cpp files only:
// libepoxy over desktop GL (or GL ES) on the desktop, the browser's WebGL 2 as
// OpenGL ES 3.0 in a WebAssembly build. Code keeps to what both offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
