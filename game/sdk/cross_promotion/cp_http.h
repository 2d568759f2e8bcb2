#pragma once
// HTTP for cross-promotion as routines that wait and resume: one GET, its
// result kept for the caller once the routine ends. Only http and https
// addresses go out; anything else ends at once as a connection error.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/net/http_client.h"

namespace OrvCore::CrossPromotion::Api {

bool IsHttpAddress(std::string_view url);  // "http://" or "https://", any letter case
bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix);

// Body caps and time-outs of what the campaign brings in.
inline constexpr double kRequestTimeoutSeconds = 15.0;
inline constexpr std::uint64_t kMaxCampaignBytes = 2u * 1024 * 1024;
inline constexpr std::uint64_t kMaxImageBytes = 4u * 1024 * 1024;

engine::Routine HttpGetRoutine(std::shared_ptr<engine::HttpClient> http, std::string url, std::uint64_t maxBytes,
                               std::shared_ptr<engine::HttpResult> out);

// How a response goes into the log: its length and its first 200 characters, never the whole body.
std::string DescribeBody(std::string_view body);

}  // namespace OrvCore::CrossPromotion::Api
