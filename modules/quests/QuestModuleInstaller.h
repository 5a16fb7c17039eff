// Installs the quest module into a scene's context: the achievements, the daily quests, the
// currency mappers and the shared pieces (events logger, frame events, banner, the example
// controller), then registers and loads the two saved records. The scene holds both
// windows, the banner and the example controller; the rows are copies of the templates
// "AchievementItem" and "DailyItem". The configurations come from QuestSettingsInstaller.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace VarnelCommon::Quest::Scripts {

class QuestModuleInstaller : public engine::contexts::MonoInstaller {
 public:
  static constexpr int ACHIEVEMENT_POOL_SIZE = 15;
  static constexpr int DAILY_POOL_SIZE = 10;

  void InstallBindings(engine::di::Context& context) override;

  static void Describe(engine::FieldList<QuestModuleInstaller>&) {}
};

}  // namespace VarnelCommon::Quest::Scripts
