// Tuning of the local ad-network stand-in: how long ads take to load, how often a request
// is filled, how often a show fails, how long ads run and when they close by themselves.
// Read from "AdNetwork.json" in the data folder when present. Depends on nlohmann-json.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Integration::Sdk {

struct AdNetworkSettings {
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
  // closes it. Bot runs set it so that they are never stuck on an ad.
  float autoCloseSeconds = -1.0f;
  std::uint32_t randomSeed = 1;  // fill and failure draws, so runs repeat
  std::string rewardedPlacement = "DefaultRewardedVideo";
  std::string rewardName = "Virtual Item";
  int rewardAmount = 1;

  // Reads the members present in `json` (an object); throws std::invalid_argument naming
  // the member that is unknown, of the wrong type or out of range.
  static AdNetworkSettings FromJson(const nlohmann::json& json, AdNetworkSettings base);
  static AdNetworkSettings FromJson(const nlohmann::json& json);
};

}  // namespace Integration::Sdk
