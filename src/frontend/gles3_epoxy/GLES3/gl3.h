#pragma once
// Stands in for the system's GLES3/gl3.h when ImGui's OpenGL ES 3 backend is compiled: its GL
// calls then go through epoxy, which resolves them for whichever context is current.
#include <epoxy/gl.h>
// epoxy declares every GL enum; the backend takes this one to mean desktop GL's glPolygonMode,
// which OpenGL ES does not have.
#undef GL_POLYGON_MODE
