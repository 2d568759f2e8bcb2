#pragma once
// The customization save: which catalogue items the player has unlocked or
// selected, kept as one JSON text under "CustomizationSave" in the
// preferences store:
//
//   {"items": [{"itemId": "Nail_Blue", "state": 1}, ...]}
//
// (entries in list order, states as their ItemState numbers, no other members).
// The record is worked on in memory and written back whole.
//
// Safety rules:
//   - Nothing reads, changes or writes the record before it has been loaded:
//     GetItemState, SetItemState and Save load it first when needed, so a
//     change can never overwrite a save it has not seen.
//   - A text that cannot be read, or that holds entries of the wrong shape
//     (which are skipped), is copied to "CustomizationSave_corrupt" with an
//     error before anything can overwrite it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "game/core/shared_enums.h"

namespace Game {

// One item with a state.
struct ItemSaveData {
  std::string itemId;                   // identifier in the customization catalogue
  ItemState state = ItemState::Locked;
  bool operator==(const ItemSaveData&) const = default;
};

// The whole save: one entry per item that has a state.
struct PlayerSaveData {
  std::vector<ItemSaveData> items;
  bool operator==(const PlayerSaveData&) const = default;
};

// Reading and writing the stored text.
struct SaveText {
  static std::string Write(const PlayerSaveData& data);
  // What a stored text holds: the record (none when the text is unreadable)
  // and how many entries were skipped for their shape.
  struct Parsed {
    std::optional<PlayerSaveData> data;
    int skippedEntries = 0;
  };
  static Parsed Read(std::string_view text);
};

class CustomizationSave {
 public:
  static constexpr std::string_view kKey = "CustomizationSave";
  static constexpr std::string_view kCorruptKey = "CustomizationSave_corrupt";  // the last unreadable text

  explicit CustomizationSave(engine::PrefsStore& store) : store_(store) {}

  // Loading and saving.
  void Load();                   // (re)reads the stored text; an empty or missing text is an empty record
  void Save();                   // writes the record and flushes the store
  bool isLoaded() const { return data_.has_value(); }

  // Items.
  ItemState GetItemState(std::string_view itemId);               // Locked when the item has no entry
  void SetItemState(std::string_view itemId, ItemState state);   // in memory; the first entry wins, new ones go last
  const PlayerSaveData& data();                                  // the loaded record

 private:
  PlayerSaveData& Loaded();      // loads first when needed
  void KeepCorruptText(std::string_view text, std::string_view why);

  engine::PrefsStore& store_;
  std::optional<PlayerSaveData> data_;
};

}  // namespace Game
