#pragma once
// OpenGL 3.3 core entry points, linked from the system's GL library (GLVND
// exports every core function, so no loader is needed for our own calls).

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
