#pragma once
// The records and names of the SDK's analytics: progression and resource
// events as the game fills them, and the provider contract of the analytics
// manager.

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/enum_table.h"

namespace OrvCore::Analytics::Internal {

#define ORV_PROGRESSION_STATUS_LIST(X) X(Undefined, 0) X(Start, 1) X(Complete, 2) X(Fail, 3)
HOUSE_ENUM(OrvProgressionStatus, int, ORV_PROGRESSION_STATUS_LIST)

#define ORV_RESOURCE_FLOW_TYPE_LIST(X) X(Undefined, 0) X(Source, 1) X(Sink, 2)
HOUSE_ENUM(OrvResourceFlowType, int, ORV_RESOURCE_FLOW_TYPE_LIST)

// A progression event (day start and end: Start/Complete, "Gameplay", "Mom", "Day{0}", score 1).
class ProgressionEventParamters {
 public:
  ProgressionEventParamters() = default;

  OrvProgressionStatus status = OrvProgressionStatus::Undefined;
  std::string progression1;
  std::string progression2;
  std::string progression3;
  std::optional<int> score;  // empty unless given
};

// A resource event: cash earned (source) or spent (sink).
class ResourceEventParameters {
 public:
  ResourceEventParameters() = default;
  ResourceEventParameters(bool isSource, std::string currency, int amount, std::string itemType, std::string itemName)
      : isSource(isSource),
        currency(std::move(currency)),
        amount(amount),
        itemType(std::move(itemType)),
        itemName(std::move(itemName)) {}

  bool isSource = false;  // true: a source; false: a sink
  std::string currency;   // "Coin"
  int amount = 0;
  std::string itemType;   // "Gameplay", "BuildMode"
  std::string itemName;   // "TaskComplete", a variant's name
};

// What the analytics manager asks of a provider that can deliver remote values.
class IAnalyticsProvider {
 public:
  virtual ~IAnalyticsProvider() = default;
  virtual std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const = 0;
};

}  // namespace OrvCore::Analytics::Internal
