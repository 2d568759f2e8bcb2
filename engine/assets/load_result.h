#pragma once
// The outcome of loading a data file, a scene or a template: success, or one
// error line that names the file, the object and the field.

#include <string>
#include <utility>

namespace engine {

class LoadResult {
 public:
  static LoadResult Ok() { return LoadResult(); }
  static LoadResult Fail(std::string error) { return LoadResult(std::move(error)); }

  bool ok() const { return error_.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }  // empty when ok

 private:
  LoadResult() = default;
  explicit LoadResult(std::string error) : error_(error.empty() ? "unknown load error" : std::move(error)) {}
  std::string error_;
};

}  // namespace engine
