/*
 * Hands the two authored configurations to the context, stopping the install when one is missing
 * but only logging when a daily category cannot be filled.
 */
#include "modules/quests/QuestSettingsInstaller.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/BindingBuilder.h"

namespace VarnelCommon::Quest::Scripts {

void QuestSettingsInstaller::InstallBindings(engine::di::Context& context) {
  // Both checks precede the first Bind and the dereference below, so a missing configuration
  // throws before either one is bound.
  if (AchievementsConfig == nullptr)
    throw std::runtime_error("QuestSettingsInstaller: AchievementsConfig is not set");
  if (DailyQuestsConfig == nullptr)
    throw std::runtime_error("QuestSettingsInstaller: DailyQuestsConfig is not set");
  // Said once at start; every refresh then refuses the configuration with the same line.
  if (std::string problem = DailyQuestsConfig->FindUnfillableCategory(); !problem.empty())
    engine::Log::Error("Daily quests: " + problem);
  context.Bind<Data::AchievementsConfig>().FromInstance(*AchievementsConfig);
  context.Bind<Data::DailyQuestsConfig>().FromInstance(*DailyQuestsConfig);
}

}  // namespace VarnelCommon::Quest::Scripts
