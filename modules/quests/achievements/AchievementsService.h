// Opens the achievements window with every configured achievement.
#pragma once

#include "engine/di/Deps.h"
#include "modules/quests/daily/IService.h"
#include "modules/quests/data/QuestConfigs.h"

namespace VarnelCommon::Quest::Scripts {

// A forward declaration is enough for a reference member; only the source file calls into the
// window.
class AchievementsWindow;

class AchievementsService : public IAchievementsService {
 public:
  using Deps = engine::di::Deps<Data::AchievementsConfig, AchievementsWindow>;

  AchievementsService(Data::AchievementsConfig& config, AchievementsWindow& achievementsWindow)
      : _config(config), _achievementsWindow(achievementsWindow) {}

  // Start and stop have nothing to do, because the service subscribes to no events and works only
  // when ShowWindow is called.
  void Initialize() override {}
  void Dispose() override {}
  void ShowWindow() override;

 private:
  Data::AchievementsConfig& _config;
  AchievementsWindow& _achievementsWindow;
};

}  // namespace VarnelCommon::Quest::Scripts
