#pragma once
// ContentHash: a fast 64-bit hash of bytes, eight at a time, for cache keys (is this the same input as
// last time?). Not for security: anyone can make two inputs collide on purpose.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

class ContentHash {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      Mix(word);
    }
    if (i == size) return;
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    Mix(tail ^ (uint64_t(size - i) << 56));
  }
  void Add(std::string_view text) {
    AddValue(text.size());  // so "ab"+"c" and "a"+"bc" differ
    Add(text.data(), text.size());
  }
  template <typename T>
  void AddValue(const T& value) {
    Add(&value, sizeof value);
  }
  uint64_t value() const {
    // A final avalanche, so keys that differ in one word differ everywhere.
    uint64_t v = value_;
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdull;
    v ^= v >> 33;
    return v;
  }

 private:
  void Mix(uint64_t word) { value_ = ((value_ << 5 | value_ >> 59) ^ word) * 0x517cc1b727220a95ull; }
  uint64_t value_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace engine
