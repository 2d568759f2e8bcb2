/*
 * Converts the customization record to JSON text and back, and holds it in memory between the
 * store and its callers. Access goes through Loaded, which reads the store on first use, and
 * changes stay in memory until Save writes the whole record. Damage is handled at two levels: a
 * bad entry is skipped and counted, while a bad outer shape yields no record at all.
 */
#include "game/core/customization_save.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace Game {

namespace {

// One stored entry, or nothing when its shape is wrong.
std::optional<ItemSaveData> ReadEntry(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto id = entry.find("itemId");
  auto state = entry.find("state");
  if (id == entry.end() || !id->is_string()) return std::nullopt;
  // The state must be a JSON integer; 1.0 or "1" is refused.
  if (state == entry.end() || !state->is_number_integer()) return std::nullopt;
  auto value = engine::EnumFromNumber<ItemState>(state->get<long long>());
  if (!value) return std::nullopt;
  return ItemSaveData{id->get<std::string>(), *value};
}

}  // namespace

std::string SaveText::Write(const PlayerSaveData& data) {
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const ItemSaveData& item : data.items)
    items.push_back({{"itemId", item.itemId}, {"state", static_cast<int>(item.state)}});
  nlohmann::ordered_json root;
  root["items"] = std::move(items);
  return root.dump();
}

SaveText::Parsed SaveText::Read(std::string_view text) {
  Parsed out;
  // With exceptions off, a syntax error comes back as a discarded value, which the next line
  // tests.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return out;
  PlayerSaveData data;
  auto items = root.find("items");
  // A missing or null list is an empty record, so {} reads well, whereas {"items": 5} counts as
  // unreadable.
  if (items != root.end() && !items->is_null()) {
    if (!items->is_array()) return out;
    for (const nlohmann::json& entry : *items) {
      if (auto item = ReadEntry(entry)) {
        data.items.push_back(std::move(*item));
      } else {
        ++out.skippedEntries;
      }
    }
  }
  // The record is set only here, so every earlier return leaves data empty, which tells Load that
  // the text was unreadable.
  out.data = std::move(data);
  return out;
}

void CustomizationSave::Load() {
  const std::string text = store_.GetString(kKey);
  if (text.empty()) {
    data_ = PlayerSaveData{};
    return;
  }
  SaveText::Parsed parsed = SaveText::Read(text);
  if (!parsed.data) {
    KeepCorruptText(text, "it cannot be read; starting from an empty save");
    data_ = PlayerSaveData{};
    return;
  }
  // With one bad entry out of three, two items are kept and the next Save writes only those two,
  // hence the copy of the full text.
  if (parsed.skippedEntries > 0)
    KeepCorruptText(text, fmt::format("{} entries of the wrong shape were skipped", parsed.skippedEntries));
  data_ = std::move(parsed.data);
}

void CustomizationSave::Save() {
  store_.SetString(kKey, SaveText::Write(Loaded()));
  store_.Flush();
}

// The search takes the first match, as SetItemState does, so both agree on the entry if an id
// occurs twice.
ItemState CustomizationSave::GetItemState(std::string_view itemId) {
  for (const ItemSaveData& item : Loaded().items)
    if (item.itemId == itemId) return item.state;
  return ItemState::Locked;
}

void CustomizationSave::SetItemState(std::string_view itemId, ItemState state) {
  PlayerSaveData& save = Loaded();
  for (ItemSaveData& item : save.items) {
    if (item.itemId == itemId) {
      item.state = state;
      return;
    }
  }
  save.items.push_back({std::string(itemId), state});
}

const PlayerSaveData& CustomizationSave::data() { return Loaded(); }

// Each path through Load sets data_, so the dereference is valid even after an unreadable text.
PlayerSaveData& CustomizationSave::Loaded() {
  if (!data_) Load();
  return *data_;
}

// There is one slot for such texts, so a newer one replaces the one kept before.
void CustomizationSave::KeepCorruptText(std::string_view text, std::string_view why) {
  store_.SetString(kCorruptKey, text);
  engine::LogError("Orv >> {}: {}; the stored text is kept under \"{}\"", kKey, why, kCorruptKey);
}

}  // namespace Game
