/*
 * Runs a small on-screen quest panel. Inject stores the collaborators, Start initialises both
 * quest services and subscribes to the wallet, and Update then draws the buttons and the coin
 * label. Inject has to come before Start, which otherwise logs an error and leaves isStarted_
 * false, so Update draws nothing. The label reads a cached coin count that the wallet event
 * refreshes.
 */
#include "modules/quests/ExampleQuestContoller.h"

#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/ui/ImmediateOverlay.h"
#include "persistence/Currencies.h"

namespace VarnelCommon::Quest::Scripts {

void ExampleQuestContoller::Inject(UserProfile::BaseUserProfileModel& profile,
                                   IAchievementsService& achievementsService,
                                   IDailyQuestService& dailyQuestService, IEventsLogger& eventsLogger,
                                   Common::FrameEventsBroadcaster& frameEvents) {
  _profile = &profile;
  _achievementsService = &achievementsService;
  _dailyQuestService = &dailyQuestService;
  _eventsLogger = &eventsLogger;
  frameEvents_ = &frameEvents;
  // Subscribed here and not in Start, so the teardown event also reaches a controller that was
  // injected but never started.
  frameEvents.OnDispose.Add(this, &ExampleQuestContoller::OnDestroy);
}

void ExampleQuestContoller::Start() {
  if (_profile == nullptr) {
    engine::Log::Error("ExampleQuestContoller: not injected; the quests do not start");
    return;
  }
  // Seeds the label, because the wallet handler is added only below and runs on later updates.
  coins_ = _profile->GetCurrencyCount(UserProfile::Currencies::COINS);
  _achievementsService->Initialize();
  _dailyQuestService->Initialize();
  _profile->OnWalletUpdated.Add(this, &ExampleQuestContoller::OnWalletUpdated);
  isStarted_ = true;
}

void ExampleQuestContoller::OnDestroy() {
  // Two callers can arrive here, OnDispose and the component's own teardown; clearing frameEvents_
  // and isStarted_ makes the second call do nothing.
  if (frameEvents_ != nullptr) {
    frameEvents_->OnDispose.Remove(this, &ExampleQuestContoller::OnDestroy);
    frameEvents_ = nullptr;
  }
  if (!isStarted_) return;
  isStarted_ = false;
  _achievementsService->Dispose();
  _dailyQuestService->Dispose();
  _profile->OnWalletUpdated.Remove(this, &ExampleQuestContoller::OnWalletUpdated);
}

void ExampleQuestContoller::OnWalletUpdated() {
  coins_ = _profile->GetCurrencyCount(UserProfile::Currencies::COINS);
}

void ExampleQuestContoller::Update() {
  engine::ui::ImmediateOverlay* overlay = engine::ui::ImmediateOverlay::Of(engine());
  if (overlay == nullptr || !isStarted_) return;
  float width = static_cast<float>(engine().input().screenSize().x);
  // Scales in both directions: with 1240 as reference, a 620 pixel screen gives 0.5 and 2480 gives
  // 2. A zero or negative reference falls back to 1.
  overlay->SetScale(referenceWidth > 0.0f ? width / referenceWidth : 1.0f);
  if (overlay->Button({0, 10}, {400, 100}, "Achievements")) Open(*_achievementsService, "AchievementsWindow");
  if (overlay->Button({420, 10}, {400, 100}, "Daily Quests")) Open(*_dailyQuestService, "DailyQuestWindow");
  if (overlay->Button({0, 120}, {50, 50}, "+")) Report(Data::EventType::TestType);
  if (overlay->Button({70, 120}, {50, 50}, "+")) Report(Data::EventType::TestType1);
  // Floored, so 99.9 coins show as 99.
  overlay->Label({820, 10}, {400, 100},
                 "Coins : " + std::to_string(static_cast<long long>(std::floor(coins_))), 50);
}

template <class Service>
void ExampleQuestContoller::Open(Service& service, const char* window) {
  // A window that throws costs one error line, and the rest of this frame's panel is still drawn.
  try {
    service.ShowWindow();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string(window) + " did not open: " + error.what());
  }
}

void ExampleQuestContoller::Report(Data::EventType eventType) {
  // Traced before logging, so the press is recorded even when LogEvent throws.
  engine::Trace::Write("quest", {{"event", "report"}, {"type", Data::ToString(eventType)}});
  try {
    _eventsLogger->LogEvent(eventType);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Quest event not counted: ") + error.what());
  }
}

}  // namespace VarnelCommon::Quest::Scripts
