#pragma once
// The vertex layouts the driver holds for library models and the static batch. Under a software
// renderer the driver's copy is ordinary process memory, and the furnished house is most of it: a
// normal needs no more than 10 bits an axis (GL_INT_2_10_10_10_REV), and indices fit 16 bits below
// 65536 vertices. Positions and texture coordinates stay floats: coordinates run past 100 on
// tiled surfaces, where half floats would step over several texels.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/gl.h"

namespace engine {

// x in bits 0-9, y in 10-19, z in 20-29, each a signed 10-bit fraction of 511.
inline uint32_t PackNormal(float x, float y, float z) {
  const auto axis = [](float v) {
    const int q = int(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
    return uint32_t(q) & 0x3FFu;
  };
  return axis(x) | (axis(y) << 10) | (axis(z) << 20);
}

struct UnpackedNormal {
  float x, y, z;
};
inline UnpackedNormal UnpackNormal(uint32_t packed) {
  const auto axis = [packed](int shift) {
    int q = int((packed >> shift) & 0x3FFu);
    if (q >= 512) q -= 1024;
    return std::max(float(q) / 511.0f, -1.0f);
  };
  return {axis(0), axis(10), axis(20)};
}

struct GpuModelVertex {
  float position[3];
  uint32_t normal;  // PackNormal
  float uv[2];
};

// Attributes 0-2 (position, normal, texture coordinate) of the bound vertex array, from vertices of `stride`
// bytes that begin with a GpuModelVertex.
inline void SetModelVertexAttributes(GLsizei stride) {
  const auto attribute = [stride](GLuint index, GLint size, GLenum type, GLboolean normalized, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, stride, reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(GpuModelVertex, position));
  attribute(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, offsetof(GpuModelVertex, normal));
  attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(GpuModelVertex, uv));
}

// Indices as the driver takes them: 16-bit below 65536 vertices, else 32-bit.
class GpuIndices {
 public:
  explicit GpuIndices(size_t vertexCount) : size_(vertexCount <= 65536 ? 2 : 4) {}
  void Reserve(size_t count) { bytes_.reserve(count * size_); }
  void Append(uint32_t index) {
    if (size_ == 2) {
      const auto narrow = uint16_t(index);
      Put(&narrow);
    } else {
      Put(&index);
    }
  }
  GLenum type() const { return size_ == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT; }
  size_t size() const { return size_; }  // bytes an index
  size_t count() const { return bytes_.size() / size_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void Put(const void* index) {
    const auto* b = static_cast<const uint8_t*>(index);
    bytes_.insert(bytes_.end(), b, b + size_);
  }
  size_t size_;
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
