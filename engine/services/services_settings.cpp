/*
 * Turns the text of a settings file into a ServicesSettings, or into the defaults plus an error.
 * Loading reads the file and passes its text to parsing, which walks the JSON tree with a function
 * for each larger section. These share a Reader, which checks types and ranges and keeps the first
 * error; each function returns once there is one. Values go straight into the settings as they are
 * read, so a failure can leave them half filled, and the parse then returns fresh defaults
 * instead.
 */
#include "engine/services/services_settings.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/assets/json_text.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Collects the first error; once one is noted, the rest of the file is not read.
class Reader {
 public:
  explicit Reader(std::string_view fileName) : file_(fileName) {}

  // The error text is also the failure flag: both Fail functions put fixed text around their
  // arguments, so it is not empty after either of them.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  void Fail(std::string_view field, std::string_view what) {
    if (error_.empty()) error_ = fmt::format("{}: field \"{}\": {}", file_, field, what);
  }
  void FailFile(std::string_view what) {
    if (error_.empty()) error_ = fmt::format("{}: {}", file_, what);
  }

  bool Object(const Json& value, std::string_view field) {
    if (value.is_object()) return true;
    Fail(field, fmt::format("must be an object (got {})", value.type_name()));
    return false;
  }
  void Bool(const Json& value, std::string_view field, bool& out) {
    if (value.is_boolean()) {
      out = value.get<bool>();
    } else {
      Fail(field, fmt::format("must be true or false (got {})", value.type_name()));
    }
  }
  // A finite number of seconds or currency units, not below zero.
  void Amount(const Json& value, std::string_view field, double& out) {
    // The type is tested before get, which throws on a value that is not a number; the text "0.5"
    // is refused here. On either error `out` keeps what it held.
    if (!value.is_number()) {
      Fail(field, fmt::format("must be a number (got {})", value.type_name()));
      return;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < 0.0) {
      Fail(field, fmt::format("must be a finite number of at least 0 (got {})", value.dump()));
      return;
    }
    out = number;
  }

 private:
  std::string file_;
  std::string error_;
};

// Fills in only the keys that are present, so the others keep the values `script` came with.
// `field` is the path so far: "ads.rewarded" and the key "latency" make "ads.rewarded.latency" in
// an error.
void ReadAdScript(Reader& reader, const Json& value, const std::string& field, AdScript& script) {
  if (!reader.Object(value, field)) return;
  for (const auto& [key, item] : value.items()) {
    const std::string name = field + "." + key;
    if (key == "fill") {
      reader.Bool(item, name, script.fill);
    } else if (key == "rewarded") {
      reader.Bool(item, name, script.rewarded);
    } else if (key == "latency") {
      reader.Amount(item, name, script.latency);
    } else if (key == "showSeconds") {
      reader.Amount(item, name, script.showSeconds);
    } else if (key == "revenue") {
      reader.Amount(item, name, script.revenue);
    } else if (key == "fillRate" || key == "showFailRate" || key == "rewardRate") {
      // The three chances share one check, so a reference picks the member to write.
      double& rate = key == "fillRate" ? script.fillRate : key == "showFailRate" ? script.showFailRate : script.rewardRate;
      reader.Amount(item, name, rate);
      // Amount has already refused numbers below 0, which leaves the upper bound: 1.5 is stored
      // first and then fails here, while 1 passes.
      if (!reader.failed() && rate > 1.0) reader.Fail(name, "a chance must be between 0 and 1");
    } else {
      reader.Fail(name, "unknown field (known: fill, latency, rewarded, showSeconds, revenue, fillRate, "
                        "showFailRate, rewardRate)");
    }
    if (reader.failed()) return;
  }
}

void ReadText(Reader& reader, const Json& value, std::string_view field, std::string& out) {
  if (value.is_string()) {
    out = value.get<std::string>();
  } else {
    reader.Fail(field, fmt::format("must be text (got {})", value.type_name()));
  }
}

void ReadConsentScript(Reader& reader, const Json& value, ConsentScript& script) {
  if (!reader.Object(value, "consent")) return;
  for (const auto& [key, item] : value.items()) {
    const std::string name = "consent." + key;
    std::string text;
    if (key == "region" || key == "stored" || key == "answer") {
      ReadText(reader, item, name, text);
      if (reader.failed()) return;
      // Each branch tests the key and its text together, so a known key with a wrong text falls
      // through to the shared error at the end of the chain, which picks its message by key.
      if (key == "region" && (text == "inside" || text == "outside")) {
        script.inRegion = text == "inside";
      } else if (key == "stored" && (text == "obtained" || text == "none")) {
        script.storedConsent = text == "obtained";
      } else if (key == "answer" && ConsentAnswerFromName(text)) {
        // The branch condition has already looked the name up successfully, so the result can be
        // dereferenced.
        script.answer = *ConsentAnswerFromName(text);
      } else {
        reader.Fail(name, key == "region"   ? "must be \"inside\" or \"outside\""
                          : key == "stored" ? "must be \"obtained\" or \"none\""
                                            : "must be \"player\", \"consent\", \"decline\" or \"never\"");
      }
    } else if (key == "latency") {
      reader.Amount(item, name, script.latency);
    } else if (key == "answerAfter") {
      reader.Amount(item, name, script.answerAfter);
    } else if (key == "silent") {
      reader.Bool(item, name, script.silent);
    } else if (key == "infoError") {
      ReadText(reader, item, name, script.infoError);
    } else if (key == "formError") {
      ReadText(reader, item, name, script.formError);
    } else if (key == "dismissError") {
      ReadText(reader, item, name, script.dismissError);
    } else {
      reader.Fail(name,
                  "unknown field (known: region, stored, latency, silent, infoError, formError, dismissError, "
                  "answer, answerAfter)");
    }
    if (reader.failed()) return;
  }
}

void ReadDeviceScript(Reader& reader, const Json& value, DeviceScript& script) {
  if (!reader.Object(value, "device")) return;
  for (const auto& [key, item] : value.items()) {
    const std::string name = "device." + key;
    if (key == "memoryMb") {
      // The integer test comes first because get throws on text or a list. It goes by how the
      // number is written: 1536 passes, 1536.0 does not. The upper bound also keeps the cast to
      // int within range.
      if (!item.is_number_integer() || item.get<int64_t>() < 1 || item.get<int64_t>() > 1'048'576) {
        reader.Fail(name, fmt::format("must be a whole number of MB from 1 to 1048576 (got {})", item.dump()));
      } else {
        script.memoryMb = static_cast<int>(item.get<int64_t>());
      }
    } else if (key == "lowMemoryAt") {
      if (!item.is_array()) {
        reader.Fail(name, fmt::format("must be a list of seconds (got {})", item.type_name()));
        return;
      }
      for (size_t i = 0; i < item.size() && !reader.failed(); ++i) {
        double at = 0.0;
        // The index goes into the name, so in [30, -5] the error points at
        // "device.lowMemoryAt[1]". The loop condition then ends the list at that entry.
        reader.Amount(item[i], fmt::format("{}[{}]", name, i), at);
        script.lowMemoryAt.push_back(at);
      }
    } else {
      reader.Fail(name, "unknown field (known: memoryMb, lowMemoryAt)");
    }
    if (reader.failed()) return;
  }
}

void ReadSettings(Reader& reader, const Json& root, ServicesSettings& settings) {
  if (!root.is_object()) {
    reader.FailFile(fmt::format("the settings must be a JSON object (got {})", root.type_name()));
    return;
  }
  // The JSON object hands out its keys sorted, not in file order. With faults in both "remote" and
  // "ads", the one in "ads" is reported, wherever it stands in the file.
  for (const auto& [key, value] : root.items()) {
    if (key == "remote") {
      if (!reader.Object(value, "remote")) return;
      for (const auto& [remoteKey, text] : value.items()) {
        // Numbers are not converted: 90 is an error and "90" is accepted, as remote values stay
        // text until their reader parses them.
        if (!text.is_string()) {
          reader.Fail("remote." + remoteKey, fmt::format("must be text (got {} {})", text.type_name(), text.dump()));
          return;
        }
        settings.remote[remoteKey] = text.get<std::string>();
      }
    } else if (key == "remoteLatency") {
      reader.Amount(value, "remoteLatency", settings.remoteLatency);
    } else if (key == "ads") {
      if (!reader.Object(value, "ads")) return;
      for (const auto& [formatName, script] : value.items()) {
        const std::optional<AdFormat> format = AdFormatFromName(formatName);
        if (!format) {
          reader.Fail("ads." + formatName, "unknown ad format (known: interstitial, rewarded, banner, native, appOpen, "
                                                "directInterstitial, mediumRectangle)");
          return;
        }
        // Writes into the format's own slot of settings.ads, so formats the file leaves out keep
        // their defaults.
        ReadAdScript(reader, script, "ads." + formatName, settings.ad(*format));
        if (reader.failed()) return;
      }
    } else if (key == "adsSeed") {
      double seed = 0.0;
      reader.Amount(value, "adsSeed", seed);
      settings.adsSeed = static_cast<uint32_t>(seed);
    } else if (key == "consent") {
      ReadConsentScript(reader, value, settings.consent);
    } else if (key == "offlineSeconds") {
      reader.Amount(value, "offlineSeconds", settings.offlineSeconds);
    } else if (key == "device") {
      ReadDeviceScript(reader, value, settings.device);
    } else if (key == "eventAnalytics") {
      // A value that is not text skips the lookup, since get would throw on it, and ends in the
      // same error as an unknown word.
      const auto script = value.is_string() ? ParseEventAnalyticsScript(value.get<std::string>()) : std::nullopt;
      if (script) {
        settings.eventAnalytics = *script;
      } else {
        reader.Fail(key, fmt::format("must be \"available\", \"missing\" or \"fails\" (got {})", value.dump()));
      }
    } else {
      reader.Fail(key,
                  "unknown field (known: remote, remoteLatency, ads, adsSeed, consent, offlineSeconds, device, "
                  "eventAnalytics)");
    }
    if (reader.failed()) return;
  }
}

}  // namespace

// A syntax fault or a duplicate key is reported with its place in the text; a fault in a field is
// reported with the field's path. Both go through the same Reader, so one exit below handles them.
ServicesSettingsLoad ParseServicesSettings(std::string_view text, std::string_view fileName) {
  Reader reader(fileName);
  ServicesSettings settings;
  // Read as the data files are: comments allowed, where a fault is, and no key written twice.
  JsonProblem problem;
  const std::optional<Json> root = ParseJsonText(text, problem);
  if (!root) {
    reader.FailFile((problem.duplicate ? "duplicate key " : "not valid JSON") + problem.where);
  } else {
    ReadSettings(reader, *root, settings);
  }
  if (reader.failed()) {
    LogError("services settings: {}", reader.error());
    // Not `settings`, which may hold the fields read before the error.
    return {ServicesSettings{}, reader.error()};
  }
  return {std::move(settings), {}};
}

ServicesSettingsLoad LoadServicesSettings(const std::filesystem::path& file) {
  // A default-constructed result has an empty error, so ok() is true.
  if (file.empty()) return {};
  std::string text, error;
  // The read is capped at file_cap::kServices. Its error text is wrapped with the path, so the
  // caller and the log get the same message.
  if (!ReadFileBounded(file, file_cap::kServices, text, error)) {
    error = fmt::format("{}: cannot read the file ({})", file.string(), error);
    LogError("services settings: {}", error);
    return {ServicesSettings{}, std::move(error)};
  }
  return ParseServicesSettings(text, file.string());
}

}  // namespace engine
