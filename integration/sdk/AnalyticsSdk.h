// Local stand-in of the analytics SDK (IAnalyticsSdk). The dependency check runs on a worker
// thread (or, where threads are absent, as a deferred call on the main loop) and its answer,
// the status of AnalyticsSdkSettings, is delivered from Update on the main loop: at the first
// frame once dependencyCheckSeconds of frame time have passed since the check began, joining
// the worker then. So runs with a fixed frame time repeat exactly. Every call and answer is
// recorded in "Analytics/Firebase.jsonl". Depends on the service interfaces and SdkCallLog.
#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "integration/sdk/AnalyticsSdkSettings.h"
#include "integration/sdk/SdkCallLog.h"
#include "integration/services/IAnalyticsSdk.h"

namespace Integration::Sdk {

// Where the dependency check runs.
enum class CheckRunner {
  Thread,    // a worker thread, joined on the main loop
  Deferred,  // a call made later on the main loop (builds without threads)
};

// The build's runner: Thread, or Deferred where the build has no threads (the browser's).
CheckRunner DefaultCheckRunner();

class AnalyticsSdk : public Integration::Services::IAnalyticsSdk {
 public:
  AnalyticsSdk(AnalyticsSdkSettings settings, SdkCallLog log, CheckRunner runner);
  // Joins a running check.
  ~AnalyticsSdk() override;
  AnalyticsSdk(const AnalyticsSdk&) = delete;
  AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

  // A call while a check is running waits for that check's answer.
  void CheckAndFixDependenciesAsync(
      std::function<void(Integration::Services::DependencyStatus)> onComplete) override;
  void LogEvent(const std::string& name,
                const std::vector<Integration::Services::AnalyticsParameter>& parameters) override;

  // Stand-in side from here on.
  // `seconds` of frame time went by; delivers the check's answer when it is due.
  void Update(float seconds);
  // Application end: joins a running check and drops its answer.
  void Shutdown();
  bool isCheckRunning() const { return isCheckRunning_; }

 private:
  void JoinWorker();

  AnalyticsSdkSettings settings_;
  SdkCallLog log_;
  CheckRunner runner_;
  bool isCheckRunning_ = false;
  float checkElapsed_ = 0.0f;  // frame seconds since the running check began
  std::vector<std::function<void(Integration::Services::DependencyStatus)>> waiting_;
  std::thread worker_;
  // Written by the worker, read on the main loop after joining it.
  Integration::Services::DependencyStatus result_ = Integration::Services::DependencyStatus::UnavailableOther;
};

}  // namespace Integration::Sdk
