// The module's example controller, the one place that starts the quest services and opens
// the windows: each frame it draws overlay buttons that open the achievements and the daily
// quest windows and report the test events, and a label with the wallet's coins.
#pragma once

#include <string>

#include "app/common/FrameEventsBroadcaster.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "modules/quests/daily/EventsLogger.h"
#include "modules/quests/daily/IService.h"
#include "persistence/BaseUserProfileModel.h"

namespace VarnelCommon::Quest::Scripts {

class ExampleQuestContoller : public engine::Component {
 public:
  void Inject(UserProfile::BaseUserProfileModel& profile, IAchievementsService& achievementsService,
              IDailyQuestService& dailyQuestService, IEventsLogger& eventsLogger,
              Common::FrameEventsBroadcaster& frameEvents);

  void Start() override;
  void Update() override;
  // Stops the services; also at the context's teardown, which comes before the scene's.
  void OnDestroy() override;

  // The coins the label shows.
  double coins() const { return coins_; }

  static void Describe(engine::FieldList<ExampleQuestContoller>& f) {
    f.Add("referenceWidth", &ExampleQuestContoller::referenceWidth);
  }

  // The overlay's layout is made for a screen this wide (pixels); narrower screens scale it.
  float referenceWidth = 1240.0f;

 private:
  void OnWalletUpdated();
  void Report(Data::EventType eventType);
  template <class Service>
  void Open(Service& service, const char* window);

  UserProfile::BaseUserProfileModel* _profile = nullptr;
  IAchievementsService* _achievementsService = nullptr;
  IDailyQuestService* _dailyQuestService = nullptr;
  IEventsLogger* _eventsLogger = nullptr;
  Common::FrameEventsBroadcaster* frameEvents_ = nullptr;
  double coins_ = 0.0;
  bool isStarted_ = false;
};

}  // namespace VarnelCommon::Quest::Scripts
