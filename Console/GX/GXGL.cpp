/*
 * Builds an OpenGL program from a vertex and a fragment shader source. A failed compile or link
 * ends in GXFatal with the driver's log, so a caller that gets a program back can use it without
 * checking. The OpenGL context must be current on the calling thread.
 */
#include "Console/GX/GXGL.h"

#include <vector>

#include "Console/GX/GXError.h"

namespace {
GLuint Compile(GLenum type, const char* source, const char* what) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra character keeps the log terminated even when the driver reports a length of 0.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    GXFatal("the %s %s shader does not compile:\n%s\n%s", what, type == GL_VERTEX_SHADER ? "vertex" : "fragment",
            log.data(), source);
  }
  return shader;
}
}  // namespace

GLuint GXGLBuildProgram(const char* vertexSource, const char* fragmentSource, const char* what) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader that is still attached is only marked here; OpenGL frees it when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    GXFatal("the %s program does not link:\n%s", what, log.data());
  }
  return program;
}
