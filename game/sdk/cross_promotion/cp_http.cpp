#include "game/sdk/cross_promotion/cp_http.h"

#include <cctype>

namespace OrvCore::CrossPromotion::Api {

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != lowerPrefix[i]) return false;
  return true;
}

bool IsHttpAddress(std::string_view url) {
  return StartsWithIgnoringCase(url, "http://") || StartsWithIgnoringCase(url, "https://");
}

engine::Routine HttpGetRoutine(std::shared_ptr<engine::HttpClient> http, std::string url, std::uint64_t maxBytes,
                               std::shared_ptr<engine::HttpResult> out) {
  if (!http || !IsHttpAddress(url)) {
    out->kind = engine::HttpResultKind::ConnectionError;
    out->error = "not an http(s) address: \"" + url.substr(0, 200) + "\"";
    co_return;
  }
  auto done = std::make_shared<bool>(false);
  engine::HttpOptions options;
  options.connectTimeoutSeconds = kRequestTimeoutSeconds;
  options.timeoutSeconds = kRequestTimeoutSeconds;
  options.maxBytes = maxBytes;
  http->Get(std::move(url), options, [out, done](engine::HttpResult result) {
    *out = std::move(result);
    *done = true;
  });
  // The wait reads the flag through a plain pointer: `done` lives in this frame for as long as the wait
  // does, and a shared_ptr captured in a co_await temporary is released twice by this compiler.
  const bool* finished = done.get();
  co_await engine::WaitUntil([finished] { return *finished; });
}

std::string DescribeBody(std::string_view body) {
  return std::to_string(body.size()) + " bytes: " + std::string(body.substr(0, 200));
}

}  // namespace OrvCore::CrossPromotion::Api
