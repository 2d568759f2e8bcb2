#pragma once
// GlProgram: a linked vertex + fragment shader pair with its uniform
// locations looked up once by name. Needs a current GL context; owned by the
// renderer that made it and deleted with it (while the context still lives).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/gl.h"

namespace engine {

class GlProgram {
 public:
  // Compiles and links; null, with the driver's message logged, when either stage fails.
  static std::unique_ptr<GlProgram> Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // --- Use
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  // --- Uniforms (on the program in use; unknown names are ignored, as GL does with -1)
  GLint Location(const char* name);
  void Set(const char* name, float v) { glUniform1f(Location(name), v); }
  void Set(const char* name, int v) { glUniform1i(Location(name), v); }
  void Set(const char* name, Vec2 v) { glUniform2f(Location(name), v.x, v.y); }
  void Set(const char* name, Vec3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
  void Set(const char* name, Vec4 v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
  void Set(const char* name, Color c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
  void Set(const char* name, const Mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.m); }

 private:
  explicit GlProgram(GLuint id) : id_(id) {}
  GLuint id_;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
