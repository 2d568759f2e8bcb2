/*
 * Turns two GLSL sources into a linked program and keeps the uniform locations found by name.
 * Build compiles, then links, and gives up at the first stage that fails, so a GlProgram exists
 * only for a program that linked. The GL objects made on a failing path are deleted before the
 * return.
 */
#include "engine/render/gl_program.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL reports length 0 when there is no log; the minimum of one keeps the buffer non-empty.
  std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  return text;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, length, nullptr, text.data());
  return text;
}

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    LogError("shader {} ({}): {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", ShaderLog(shader));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view name, const char* vertexSource,
                                            const char* fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only flagged here and go with the program, so this serves both the
  // success and the link-failure path.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    LogError("shader {}: link failed: {}", name, ProgramLog(program));
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

GLint GlProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  // GL's -1 for an unknown name is cached too, so such a name costs one driver query. Cached
  // values hold because id_ is never linked again.
  GLint location = glGetUniformLocation(id_, name);
  locations_.emplace(name, location);
  return location;
}

}  // namespace engine
