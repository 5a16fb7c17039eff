/*
 * Answers dependency checks after a set amount of frame time and records events as JSON lines. The
 * first request starts a check and later ones join its waiting list, until Update has counted
 * enough time and hands one result to the whole list. With a worker thread, Update joins it before
 * reading result_.
 */
#include "integration/sdk/AnalyticsSdk.h"

#include <utility>

#include "integration/services/EventParametersJson.h"

namespace Integration::Sdk {

using Integration::Services::DependencyStatus;

AnalyticsSdk::AnalyticsSdk(AnalyticsSdkSettings settings, SdkCallLog log, CheckRunner runner)
    : settings_(settings), log_(std::move(log)), runner_(runner) {}

AnalyticsSdk::~AnalyticsSdk() {
  JoinWorker();
}

void AnalyticsSdk::JoinWorker() {
  if (worker_.joinable()) worker_.join();
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) {
  log_.Write({{"call", "CheckAndFixDependenciesAsync"}});
  waiting_.push_back(std::move(onComplete));
  if (isCheckRunning_) return;
  isCheckRunning_ = true;
  checkElapsed_ = 0.0f;
  if (runner_ == CheckRunner::Thread) {
    // The check of a real device; here it finds what the settings say.
    const DependencyStatus found = settings_.dependencyStatus;
    worker_ = std::thread([this, found] { result_ = found; });
  }
}

void AnalyticsSdk::Update(float seconds) {
  if (!isCheckRunning_) return;
  checkElapsed_ += seconds;
  // With dependencyCheckSeconds at 0.5 and frames of 0.25 s, the first Update stops here at 0.25
  // and the second reaches 0.5 and answers.
  if (checkElapsed_ < settings_.dependencyCheckSeconds) return;
  if (runner_ == CheckRunner::Thread)
    JoinWorker();
  else
    result_ = settings_.dependencyStatus;
  isCheckRunning_ = false;
  log_.Write({{"answer", "CheckAndFixDependenciesAsync"},
              {"status", Integration::Services::DependencyStatusName(result_)}});
  // The list is moved out and the running flag is already cleared, so a callback that asks again
  // starts a new check instead of growing the vector this loop walks.
  std::vector<std::function<void(DependencyStatus)>> waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& onComplete : waiting) onComplete(result_);
}

void AnalyticsSdk::Shutdown() {
  JoinWorker();
  isCheckRunning_ = false;
  waiting_.clear();
}

void AnalyticsSdk::LogEvent(const std::string& name,
                            const std::vector<Integration::Services::AnalyticsParameter>& parameters) {
  nlohmann::ordered_json line;
  line["call"] = "LogEvent";
  line["name"] = name;
  line["parameters"] = Integration::Services::ParametersToJson(parameters);
  log_.Write(line);
}

}  // namespace Integration::Sdk
