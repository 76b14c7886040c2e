// The GL entry points the renderer uses: OpenGL ES 3.0 on the desktop, WebGL2 in the browser (the same
// API through Emscripten's GLES3 header).
#pragma once

#include <GLES3/gl3.h>
