/*
 * Turns JSON tuning into settings through a table that maps each member name to a reader, which
 * checks the value and then either writes one field or answers with a reason. ReadText tests the
 * size and nesting of the raw text before it parses, then hands the result to Read, which gathers
 * the reasons and carries on. FromJson runs the same Read but throws the first reason instead. The
 * settings passed as `base` are a copy that the readers write into, so a refusal of the whole
 * input simply gives that copy back.
 */
#include "integration/sdk/AdNetworkSettings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace Integration::Sdk {

namespace {

// Reads one member into the settings, or answers why it cannot (the member's value is then
// left as it was).
using Reader = std::function<std::string(const nlohmann::json&, AdNetworkSettings&)>;

// Default stream formatting gives six significant digits without trailing zeros, so 120 reads
// "120" and the float 0.2 reads "0.2" although widening it to double adds stray digits.
std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// What was found, for messages: scalars as written, containers by their kind only (a deep
// container is never walked here).
std::string Found(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "text";
    case nlohmann::json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::number_float:
      return Number(j.get<double>());
    case nlohmann::json::value_t::number_integer:
      return std::to_string(j.get<std::int64_t>());
    // Kept apart from the signed case so that a value above the signed 64-bit maximum is still
    // printed as it was written.
    case nlohmann::json::value_t::number_unsigned:
      return std::to_string(j.get<std::uint64_t>());
    default:
      return "a value of another kind";
  }
}

// A number in [low, high] as a float; the check is made on the double, so a value that is
// finite as a double but not as a float (1e300) is refused too.
Reader Bounded(float AdNetworkSettings::*member, double low, double high, const std::string& bound) {
  // Captures by copy, since the reader is stored in the static table and outlives the `bound`
  // string of this call.
  return [=](const nlohmann::json& j, AdNetworkSettings& s) -> std::string {
    std::string kept = "; keeps " + Number(s.*member);
    if (!j.is_number()) return "expected a number " + bound + ", found " + Found(j) + kept;
    double value = j.get<double>();
    // Must come before the range check: a NaN, which JSON built in code can hold, is neither below
    // `low` nor above `high` and would pass it.
    if (!std::isfinite(value)) return "expected a finite number " + bound + kept;
    if (value < low || value > high) return Found(j) + " is not " + bound + kept;
    s.*member = static_cast<float>(value);
    return {};
  };
}

// Both ends are allowed: 120 is taken, while 120.5 is refused as "120.5 is not from 0 to 120
// seconds" and the field stays as it was.
Reader Seconds(float AdNetworkSettings::*member) {
  return Bounded(member, 0.0, AdNetworkSettings::MAX_SECONDS,
                 "from 0 to " + Number(AdNetworkSettings::MAX_SECONDS) + " seconds");
}

Reader Rate(float AdNetworkSettings::*member) {
  return Bounded(member, 0.0, 1.0, "from 0 to 1");
}

// Takes any string, the empty one included; only the type is checked.
Reader Text(std::string AdNetworkSettings::*member) {
  return [member](const nlohmann::json& j, AdNetworkSettings& s) -> std::string {
    if (!j.is_string()) return "expected text, found " + Found(j) + "; keeps \"" + s.*member + "\"";
    s.*member = j.get<std::string>();
    return {};
  };
}

// Works through a setter and a getter instead of a member pointer because its fields differ in
// type (a 32-bit unsigned and an int). `high` must fit the field, since the setter narrows without
// a check of its own.
Reader Whole(std::int64_t high, std::function<void(AdNetworkSettings&, std::int64_t)> set,
             std::function<std::int64_t(const AdNetworkSettings&)> get) {
  return [=](const nlohmann::json& j, AdNetworkSettings& s) -> std::string {
    std::string bound = "a whole number from 0 to " + std::to_string(high);
    std::string kept = "; keeps " + std::to_string(get(s));
    // Goes by how the number is stored, so 3 is accepted but 3.0, held as a float, is refused.
    bool isWhole = j.is_number_unsigned() || j.is_number_integer();
    if (!isWhole) return "expected " + bound + ", found " + Found(j) + kept;
    // An unsigned value is compared as unsigned because one above the signed 64-bit maximum would
    // turn negative if read as signed. Past this check the signed read below is exact.
    bool isInRange = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                                            : j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() <= high;
    if (!isInRange) return Found(j) + " is not " + bound + kept;
    set(s, j.get<std::int64_t>());
    return {};
  };
}

// Built on the first call and shared afterwards. Names match exactly, case included, and a setting
// without a row here is reported as unknown.
const std::map<std::string, Reader>& Readers() {
  static const std::map<std::string, Reader> readers = {
      {"interstitialLoadSeconds", Seconds(&AdNetworkSettings::interstitialLoadSeconds)},
      {"rewardedLoadSeconds", Seconds(&AdNetworkSettings::rewardedLoadSeconds)},
      {"fillRate", Rate(&AdNetworkSettings::fillRate)},
      {"showFailureRate", Rate(&AdNetworkSettings::showFailureRate)},
      {"rewardedRetrySeconds", Seconds(&AdNetworkSettings::rewardedRetrySeconds)},
      {"interstitialSeconds", Seconds(&AdNetworkSettings::interstitialSeconds)},
      {"rewardedSeconds", Seconds(&AdNetworkSettings::rewardedSeconds)},
      {"rewardReportDelaySeconds", Seconds(&AdNetworkSettings::rewardReportDelaySeconds)},
      {"autoCloseSeconds", Seconds(&AdNetworkSettings::autoCloseSeconds)},
      {"randomSeed",
       Whole(
           0xffffffffLL,
           [](AdNetworkSettings& s, std::int64_t v) { s.randomSeed = static_cast<std::uint32_t>(v); },
           [](const AdNetworkSettings& s) { return static_cast<std::int64_t>(s.randomSeed); })},
      {"rewardedPlacement", Text(&AdNetworkSettings::rewardedPlacement)},
      {"rewardName", Text(&AdNetworkSettings::rewardName)},
      {"rewardAmount",
       Whole(
           1000000, [](AdNetworkSettings& s, std::int64_t v) { s.rewardAmount = static_cast<int>(v); },
           [](const AdNetworkSettings& s) { return static_cast<std::int64_t>(s.rewardAmount); })},
  };
  return readers;
}

// The deepest nesting of arrays and objects in `text`, counted without parsing it; stops
// counting once `limit` is passed.
int NestingDepth(std::string_view text, int limit) {
  // Brackets inside strings do not count: {"a":[1]} gives 2, but {"a":"[["} gives 1. The two flags
  // follow strings and escapes for that purpose.
  int depth = 0;
  int deepest = 0;
  bool isInString = false;
  bool isEscaped = false;
  for (char c : text) {
    if (isInString) {
      if (isEscaped) {
        isEscaped = false;
      } else if (c == '\\') {
        isEscaped = true;
      } else if (c == '"') {
        isInString = false;
      }
      continue;
    }
    if (c == '"') {
      isInString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // The result is therefore at most limit + 1, which is enough for the caller's comparison.
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The kind of bracket is not matched, and a closing one at depth 0 is passed over; malformed
      // text is left for the parser to refuse.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

AdNetworkSettings AdNetworkSettings::Read(const nlohmann::json& json, AdNetworkSettings base,
                                          std::vector<std::string>& errors) {
  if (!json.is_object()) {
    errors.push_back("expected a JSON object, found " + Found(json) + "; every setting keeps its default");
    return base;
  }
  // The library keeps object members sorted by key by default, so messages come in key order, not
  // in the order of the text.
  for (auto it = json.begin(); it != json.end(); ++it) {
    auto reader = Readers().find(it.key());
    if (reader == Readers().end()) {
      errors.push_back(it.key() + ": unknown setting; ignored");
      continue;
    }
    // Writes into `base` only on success, and a refusal does not stop the loop. Over the defaults,
    // {"fillRate":2,"rewardAmount":5} sets the amount to 5 and adds "fillRate: 2 is not from 0 to
    // 1; keeps 1".
    std::string refusal = reader->second(it.value(), base);
    if (!refusal.empty()) errors.push_back(it.key() + ": " + refusal);
  }
  return base;
}

AdNetworkSettings AdNetworkSettings::ReadText(std::string_view text, const std::string& file,
                                              AdNetworkSettings base, std::vector<std::string>& errors) {
  const std::string wholeKept = "; every setting keeps its default";
  // Comes first, so that the depth scan and the parse work on at most 65536 bytes; a text of
  // exactly that size passes.
  if (text.size() > MAX_FILE_BYTES) {
    errors.push_back(file + ": " + std::to_string(text.size()) + " bytes, more than the " +
                     std::to_string(MAX_FILE_BYTES) + " a tuning file may have" + wholeKept);
    return base;
  }
  if (NestingDepth(text, MAX_DEPTH) > MAX_DEPTH) {
    errors.push_back(file + ": nested deeper than " + std::to_string(MAX_DEPTH) + " levels" + wholeKept);
    return base;
  }
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Malformed, or a number beyond any double; the reason without the library's tag.
    std::string reason = e.what();
    // Library messages start with a bracketed tag and a space; both are cut. Without such a tag
    // the message is used whole.
    std::size_t tagEnd = reason.find("] ");
    if (tagEnd != std::string::npos) reason.erase(0, tagEnd + 2);
    errors.push_back(file + ": not valid JSON (" + reason + ")" + wholeKept);
    return base;
  }
  // Collected apart so that the file name is put only before this call's messages, not before
  // those the caller's list already held.
  std::vector<std::string> memberErrors;
  AdNetworkSettings settings = Read(json, std::move(base), memberErrors);
  for (const std::string& error : memberErrors) errors.push_back(file + ": " + error);
  return settings;
}

// Every member is read before the throw, but only the first message in key order is reported and
// the partly filled settings are dropped.
AdNetworkSettings AdNetworkSettings::FromJson(const nlohmann::json& json, AdNetworkSettings base) {
  std::vector<std::string> errors;
  AdNetworkSettings settings = Read(json, std::move(base), errors);
  if (!errors.empty()) throw std::invalid_argument("ad network settings: " + errors.front());
  return settings;
}

AdNetworkSettings AdNetworkSettings::FromJson(const nlohmann::json& json) {
  return FromJson(json, AdNetworkSettings());
}

}  // namespace Integration::Sdk
