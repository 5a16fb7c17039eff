#include "integration/sdk/AdNetworkSettings.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace Integration::Sdk {

namespace {

using Reader = std::function<void(const nlohmann::json&, AdNetworkSettings&)>;

[[noreturn]] void Fail(const std::string& key, const std::string& what) {
  throw std::invalid_argument("ad network settings: " + key + ": " + what);
}

Reader Seconds(float AdNetworkSettings::*member, bool allowNegative = false) {
  return [member, allowNegative](const nlohmann::json& j, AdNetworkSettings& s) {
    if (!j.is_number()) throw std::invalid_argument("expected a number of seconds");
    float value = j.get<float>();
    if (!allowNegative && value < 0.0f) throw std::invalid_argument("must not be negative");
    s.*member = value;
  };
}

Reader Rate(float AdNetworkSettings::*member) {
  return [member](const nlohmann::json& j, AdNetworkSettings& s) {
    if (!j.is_number()) throw std::invalid_argument("expected a number from 0 to 1");
    float value = j.get<float>();
    if (value < 0.0f || value > 1.0f) throw std::invalid_argument("must lie from 0 to 1");
    s.*member = value;
  };
}

Reader Text(std::string AdNetworkSettings::*member) {
  return [member](const nlohmann::json& j, AdNetworkSettings& s) {
    if (!j.is_string()) throw std::invalid_argument("expected text");
    s.*member = j.get<std::string>();
  };
}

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
      {"autoCloseSeconds", Seconds(&AdNetworkSettings::autoCloseSeconds, true)},
      {"randomSeed",
       [](const nlohmann::json& j, AdNetworkSettings& s) {
         if (!j.is_number_unsigned() || j.get<std::uint64_t>() > 0xffffffffu)
           throw std::invalid_argument("expected a whole number from 0 to 4294967295");
         s.randomSeed = j.get<std::uint32_t>();
       }},
      {"rewardedPlacement", Text(&AdNetworkSettings::rewardedPlacement)},
      {"rewardName", Text(&AdNetworkSettings::rewardName)},
      {"rewardAmount",
       [](const nlohmann::json& j, AdNetworkSettings& s) {
         if (!j.is_number_integer() || j.get<std::int64_t>() < 0 || j.get<std::int64_t>() > 1000000)
           throw std::invalid_argument("expected a whole number from 0 to 1000000");
         s.rewardAmount = j.get<int>();
       }},
  };
  return readers;
}

}  // namespace

AdNetworkSettings AdNetworkSettings::FromJson(const nlohmann::json& json, AdNetworkSettings base) {
  if (!json.is_object()) throw std::invalid_argument("ad network settings: expected a JSON object");
  for (auto it = json.begin(); it != json.end(); ++it) {
    auto reader = Readers().find(it.key());
    if (reader == Readers().end()) Fail(it.key(), "unknown setting");
    try {
      reader->second(it.value(), base);
    } catch (const std::invalid_argument& e) {
      Fail(it.key(), e.what());
    }
  }
  return base;
}

AdNetworkSettings AdNetworkSettings::FromJson(const nlohmann::json& json) {
  return FromJson(json, AdNetworkSettings());
}

}  // namespace Integration::Sdk
