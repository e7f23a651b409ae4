// The OpenGL 3.3 core functions the back end calls (linked from libGL).
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

// Compiles and links a program from its two shaders, or stops the program with the log.
GLuint GXGLBuildProgram(const char* vertexSource, const char* fragmentSource, const char* what);
