/*
 * Binds string names to C++ classes in the engine's type registry, so that authored content can
 * refer to the quest module's types by name. Scene components go through RegisterComponent and
 * configuration objects through RegisterSettings. Each name is a literal separate from the class
 * identifier, so renaming a class in C++ does not rename it for content.
 */
#include "modules/quests/QuestTypes.h"

#include "engine/contexts/ContextTypes.h"
#include "modules/quests/ExampleQuestContoller.h"
#include "modules/quests/QuestModuleInstaller.h"
#include "modules/quests/QuestSettingsInstaller.h"
#include "modules/quests/rewards/QuestNotificationView.h"
#include "modules/quests/windows/AchievementItem.h"
#include "modules/quests/windows/AchievementsWindow.h"
#include "modules/quests/windows/DailyQuestItem.h"
#include "modules/quests/windows/DailyQuestWindow.h"
#include "modules/quests/windows/ExtraRewardContainer.h"
#include "modules/quests/windows/MaskableProgress.h"

namespace VarnelCommon::Quest::Scripts {

void RegisterQuestTypes(engine::TypeRegistry& types) {
  using engine::contexts::RegisterComponent;
  RegisterComponent<QuestModuleInstaller>(types, "QuestModuleInstaller");
  RegisterComponent<QuestSettingsInstaller>(types, "QuestSettingsInstaller");
  RegisterComponent<DailyQuestWindow>(types, "DailyQuestWindow");
  RegisterComponent<DailyQuestItem>(types, "DailyQuestItem");
  RegisterComponent<ExtraRewardContainer>(types, "ExtraRewardContainer");
  RegisterComponent<AchievementsWindow>(types, "AchievementsWindow");
  RegisterComponent<AchievementItem>(types, "AchievementItem");
  RegisterComponent<MaskableProgress>(types, "MaskableProgress");
  RegisterComponent<NumberedPanel>(types, "NumberedPanel");
  RegisterComponent<QuestNotificationView>(types, "QuestNotificationView");
  RegisterComponent<ExampleQuestContoller>(types, "ExampleQuestContoller");
  // These two configurations are the same types that the quest services, counters and event logger
  // take by reference in their constructors.
  types.RegisterSettings<Data::DailyQuestsConfig>("DailyQuestsConfig");
  types.RegisterSettings<Data::AchievementsConfig>("AchievementsConfig");
}

}  // namespace VarnelCommon::Quest::Scripts
