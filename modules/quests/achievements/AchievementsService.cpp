/*
 * Hands the window the whole configured achievement list each time it is asked to open.
 */
#include "modules/quests/achievements/AchievementsService.h"

#include "modules/quests/windows/AchievementsWindow.h"

namespace VarnelCommon::Quest::Scripts {

void AchievementsService::ShowWindow() {
  _achievementsWindow.ShowWithData(_config.TasksData);
}

}  // namespace VarnelCommon::Quest::Scripts
