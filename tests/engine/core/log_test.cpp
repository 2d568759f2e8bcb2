#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Log, CaptureSinkSeesLinesAtOrAboveMinimum) {
  auto capture = std::make_shared<CaptureSink>();
  ScopedLogSink guard(capture);
  LogDebug("hidden {}", 1);
  LogWarning("shown {}", 2);
  EXPECT_FALSE(capture->Contains("hidden"));
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "shown 2"));
}

}  // namespace engine
