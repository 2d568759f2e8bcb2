#pragma once
// Name tables for enumerations, generated from one X-macro list each, so a
// value is logged, stored and read from data files by name without
// hand-written switch statements.
//
//   #define ITEM_TYPE_LIST(X) X(None, 0) X(Milk, 3) X(Bottle, 7)
//   HOUSE_ENUM(ItemType, int, ITEM_TYPE_LIST)      // at namespace scope
//
// gives `enum class ItemType : int { None = 0, Milk = 3, Bottle = 7 }` and:
//   engine::EnumName(ItemType::Milk)            -> "Milk"   ("" for an undeclared value)
//   engine::EnumToString(ItemType{42})          -> "42"     (name, else the number: for logs)
//   engine::EnumFromName<ItemType>("Milk")      -> ItemType::Milk
//   engine::EnumFromNumber<ItemType>(3)         -> ItemType::Milk (declared values only)
//   engine::EnumEntries<ItemType>()             -> {value, name} in declaration order
//   engine::EnumValues<ItemType>()              -> the values in declaration order
//   fmt::format("{}", ItemType::Milk)           -> "Milk"
// Lookups are binary searches in tables sorted at compile time.
// Inside a class, use HOUSE_NESTED_ENUM (found through the class as a friend).

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// One declared member.
template <typename E>
struct EnumEntry {
  E value{};
  std::string_view name;
};

// --- Declaration macros

#define HOUSE_ENUM_MEMBER_(name, value) name = value,
#define HOUSE_ENUM_ENTRY_(name, value) ::engine::EnumEntry<Enum>{Enum::name, #name},

#define HOUSE_ENUM_INFO_(Type, LIST)                                                  \
  struct HouseEnumInfo_##Type {                                                       \
    using Enum = Type;                                                                \
    [[maybe_unused]] static constexpr std::string_view kTypeName = #Type;             \
    static constexpr ::engine::EnumEntry<Type> kEntries[] = {LIST(HOUSE_ENUM_ENTRY_)}; \
  };

// An enumeration at namespace scope.
#define HOUSE_ENUM(Type, Underlying, LIST)                     \
  enum class Type : Underlying { LIST(HOUSE_ENUM_MEMBER_) };   \
  HOUSE_ENUM_INFO_(Type, LIST)                                 \
  [[maybe_unused]] constexpr HouseEnumInfo_##Type HouseEnumInfo(Type) { return {}; }

// An enumeration declared inside a class (public or not, the tables are reachable).
#define HOUSE_NESTED_ENUM(Type, Underlying, LIST)            \
  enum class Type : Underlying { LIST(HOUSE_ENUM_MEMBER_) }; \
  HOUSE_ENUM_INFO_(Type, LIST)                               \
  [[maybe_unused]] friend constexpr HouseEnumInfo_##Type HouseEnumInfo(Type) { return {}; }

// --- Traits

// An enumeration declared with HOUSE_ENUM or HOUSE_NESTED_ENUM.
template <typename E>
concept HouseEnum = std::is_enum_v<E> && requires(E e) { HouseEnumInfo(e); };

namespace enum_detail {

template <typename E>
using InfoOf = decltype(HouseEnumInfo(E{}));

template <typename E>
constexpr auto Number(E v) {
  return static_cast<std::underlying_type_t<E>>(v);
}

// Sorted copies of the declaration list, built once at compile time.
template <typename E>
struct Tables {
  using Info = InfoOf<E>;
  static constexpr size_t kCount = std::size(Info::kEntries);

  struct Indexed {
    EnumEntry<E> entry;
    size_t order = 0;
  };
  static constexpr std::array<EnumEntry<E>, kCount> Sorted(bool byName) {
    std::array<Indexed, kCount> work{};
    for (size_t i = 0; i < kCount; ++i) work[i] = {Info::kEntries[i], i};
    // Ties (aliases sharing a value) keep declaration order, so the first name wins.
    std::sort(work.begin(), work.end(), [byName](const Indexed& a, const Indexed& b) {
      if (byName) return a.entry.name < b.entry.name;
      if (Number(a.entry.value) != Number(b.entry.value)) return Number(a.entry.value) < Number(b.entry.value);
      return a.order < b.order;
    });
    std::array<EnumEntry<E>, kCount> out{};
    for (size_t i = 0; i < kCount; ++i) out[i] = work[i].entry;
    return out;
  }
  static constexpr std::array<E, kCount> Values() {
    std::array<E, kCount> out{};
    for (size_t i = 0; i < kCount; ++i) out[i] = Info::kEntries[i].value;
    return out;
  }

  static constexpr std::array<EnumEntry<E>, kCount> kByValue = Sorted(false);
  static constexpr std::array<EnumEntry<E>, kCount> kByName = Sorted(true);
  static constexpr std::array<E, kCount> kValues = Values();
};

}  // namespace enum_detail

// --- Lookups

template <HouseEnum E>
constexpr std::string_view EnumTypeName() {
  return enum_detail::InfoOf<E>::kTypeName;
}

template <HouseEnum E>
constexpr size_t EnumCount() {
  return enum_detail::Tables<E>::kCount;
}

// Every member in declaration order.
template <HouseEnum E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
  return enum_detail::InfoOf<E>::kEntries;
}
template <HouseEnum E>
constexpr std::span<const E> EnumValues() {
  return enum_detail::Tables<E>::kValues;
}

// The member's name; "" for a value the list does not declare.
template <HouseEnum E>
constexpr std::string_view EnumName(E value) {
  const auto& table = enum_detail::Tables<E>::kByValue;
  auto it = std::lower_bound(table.begin(), table.end(), value, [](const EnumEntry<E>& e, E v) {
    return enum_detail::Number(e.value) < enum_detail::Number(v);
  });
  return (it != table.end() && it->value == value) ? it->name : std::string_view{};
}

template <HouseEnum E>
constexpr bool IsDeclared(E value) {
  return !EnumName(value).empty();
}

// The name, or the number for an undeclared value (for log lines).
template <HouseEnum E>
std::string EnumToString(E value) {
  std::string_view name = EnumName(value);
  if (!name.empty()) return std::string(name);
  return std::to_string(enum_detail::Number(value));
}

template <HouseEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  const auto& table = enum_detail::Tables<E>::kByName;
  auto it = std::lower_bound(table.begin(), table.end(), name,
                             [](const EnumEntry<E>& e, std::string_view n) { return e.name < n; });
  if (it != table.end() && it->name == name) return it->value;
  return std::nullopt;
}

// Only declared values convert; anything else (including numbers outside the underlying type) is nullopt.
template <HouseEnum E>
constexpr std::optional<E> EnumFromNumber(long long number) {
  using U = std::underlying_type_t<E>;
  if (!std::in_range<U>(number)) return std::nullopt;
  E value = static_cast<E>(static_cast<U>(number));
  if (IsDeclared(value)) return value;
  return std::nullopt;
}

}  // namespace engine

// fmt prints declared enumerations by name.
template <typename E>
struct fmt::formatter<E, char, std::enable_if_t<engine::HouseEnum<E>>> : fmt::formatter<std::string_view> {
  template <typename FormatContext>
  auto format(E value, FormatContext& ctx) const {
    return fmt::formatter<std::string_view>::format(engine::EnumToString(value), ctx);
  }
};
