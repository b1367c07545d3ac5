#pragma once
// The one place the GL API comes from. Desktop builds load GL 3.3 core through libepoxy; the
// browser build speaks OpenGL ES 3.0 (WebGL 2) through emscripten's headers. Code that draws
// uses only what both dialects have (see GlDialect for the differences it must respect).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif
