// Binds the quest module's two authored configurations as instances.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"
#include "modules/quests/data/QuestConfigs.h"

namespace VarnelCommon::Quest::Scripts {

class QuestSettingsInstaller : public engine::contexts::MonoInstaller {
 public:
  // Settings objects by resource name; both required.
  Data::AchievementsConfig* AchievementsConfig = nullptr;
  Data::DailyQuestsConfig* DailyQuestsConfig = nullptr;

  // Throws naming a missing configuration; writes an error line naming a daily category
  // the draw could never fill.
  void InstallBindings(engine::di::Context& context) override;

  static void Describe(engine::FieldList<QuestSettingsInstaller>& f) {
    f.Add("AchievementsConfig", &QuestSettingsInstaller::AchievementsConfig)
        .Add("DailyQuestsConfig", &QuestSettingsInstaller::DailyQuestsConfig);
  }
};

}  // namespace VarnelCommon::Quest::Scripts
