// Shows the "unlocked" banner when a daily quest or an achievement stage reaches its target:
// one banner at a time in request order, each task at most once per kind per run. A banner
// that fails to show is an error line and the next one still plays.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/di/Deps.h"
#include "modules/quests/data/QuestConfigs.h"

namespace VarnelCommon::Quest::Scripts {

enum class NotificationType : std::int32_t { Achievement = 0, DailyQuest = 1 };

struct NotificationData {
  Data::TaskData Data;
  NotificationType Type = NotificationType::Achievement;
  std::int32_t Stage = 0;
};

class QuestNotificationView;

class ShowNotificationCommand {
 public:
  using Deps = engine::di::Deps<QuestNotificationView>;

  explicit ShowNotificationCommand(QuestNotificationView& questNotificationView);

  // Queues the banner of `cfg` at `stage` unless that task was announced before in this run.
  void ShowNotification(NotificationType type, const Data::TaskData& cfg, std::int32_t stage);

  bool isPlaying() const { return _isPlayable; }
  std::size_t queued() const { return _notificationQueue.size(); }

 private:
  engine::Task<void> PlayQueue();

  std::deque<NotificationData> _notificationQueue;
  std::vector<std::int32_t> _showAchievementNotifications;
  std::vector<std::int32_t> _showDailyNotifications;
  QuestNotificationView& _questNotificationView;
  bool _isPlayable = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the playback loop stops with the command
};

}  // namespace VarnelCommon::Quest::Scripts
