// Tuning of the local ad-network stand-in: how long ads take to load, how often a request
// is filled, how often a show fails, how long ads run and when they close by themselves.
// Read from "AdNetwork.json" in the data folder when present; values a real network could
// not have (not finite, negative, beyond MAX_SECONDS, rates outside 0..1) are refused.
// Depends on nlohmann-json.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Integration::Sdk {

struct AdNetworkSettings {
  // The longest any duration of the tuning may be: an ad, a load, a delay, the auto-close.
  static constexpr float MAX_SECONDS = 120.0f;
  // The tuning file is a small flat object; anything larger or deeper is refused whole.
  static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
  static constexpr int MAX_DEPTH = 16;  // nested arrays and objects

  float interstitialLoadSeconds = 1.0f;  // seconds from a load request to ready (or no fill)
  float rewardedLoadSeconds = 1.5f;      // seconds
  float fillRate = 1.0f;                 // 0..1: share of loads that get an ad
  float showFailureRate = 0.0f;          // 0..1: share of shows that fail instead of showing
  float rewardedRetrySeconds = 5.0f;     // seconds before a rewarded load is tried again after no fill
  float interstitialSeconds = 3.0f;      // seconds before an interstitial's close button appears
  float rewardedSeconds = 6.0f;          // seconds a rewarded video must run to pay
  // Seconds after a rewarded close at which the reward is reported; the real network may
  // report the reward after the close.
  float rewardReportDelaySeconds = 0.2f;
  // Seconds after an ad's duration at which it closes by itself; below 0 only the player
  // closes it. Bot runs set it so that they are never stuck on an ad. The file may only set
  // 0..MAX_SECONDS: a run where nobody taps must not be left under an ad for good.
  float autoCloseSeconds = -1.0f;
  std::uint32_t randomSeed = 1;  // fill and failure draws, so runs repeat
  std::string rewardedPlacement = "DefaultRewardedVideo";
  std::string rewardName = "Virtual Item";
  int rewardAmount = 1;

  // Reads the members present in `json` (an object) over `base`. Each member that is
  // unknown, of the wrong type or outside its bounds keeps base's value and adds one message
  // to `errors` naming the member, the bound and the value kept. A `json` that is not an
  // object is refused whole with one message.
  static AdNetworkSettings Read(const nlohmann::json& json, AdNetworkSettings base,
                                std::vector<std::string>& errors);
  // As Read on the text of the tuning file named `file` (in every message), refusing a text
  // longer than MAX_FILE_BYTES, nested deeper than MAX_DEPTH or not valid JSON whole.
  static AdNetworkSettings ReadText(std::string_view text, const std::string& file, AdNetworkSettings base,
                                    std::vector<std::string>& errors);
  // As Read, but the first refused member throws std::invalid_argument with its message.
  static AdNetworkSettings FromJson(const nlohmann::json& json, AdNetworkSettings base);
  static AdNetworkSettings FromJson(const nlohmann::json& json);
};

}  // namespace Integration::Sdk
