/*
 * Feeds banners one after another to a single view. A request passes a per-kind list of announced
 * ids, enters the queue, and starts the playback coroutine unless one is running; a running loop
 * picks up the new entry by itself.
 */
#include "modules/quests/rewards/ShowNotificationCommand.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "modules/quests/rewards/QuestNotificationView.h"

namespace VarnelCommon::Quest::Scripts {

ShowNotificationCommand::ShowNotificationCommand(QuestNotificationView& questNotificationView)
    : _questNotificationView(questNotificationView) {}

void ShowNotificationCommand::ShowNotification(NotificationType type, const Data::TaskData& cfg,
                                               std::int32_t stage) {
  // Ids are kept per kind: achievement 5 and daily quest 5 each get a banner, but a later stage of
  // achievement 5 does not.
  std::vector<std::int32_t>& announced =
      type == NotificationType::Achievement ? _showAchievementNotifications : _showDailyNotifications;
  if (std::find(announced.begin(), announced.end(), cfg.Id) != announced.end()) return;
  announced.push_back(cfg.Id);
  _notificationQueue.push_back(NotificationData{cfg, type, stage});
  if (_isPlayable) return;
  _questNotificationView.engine().routines().Forget(PlayQueue());
}

engine::Task<void> ShowNotificationCommand::PlayQueue() {
  // These weak copies live in the coroutine's frame, so they can still be asked after the command
  // or the view is gone.
  std::weak_ptr<int> alive = alive_;
  std::weak_ptr<const void> viewAlive = _questNotificationView.LifetimeToken();
  _isPlayable = true;
  while (!_notificationQueue.empty()) {
    // Moved into a local because Show takes the task data by reference while new requests may
    // change the queue.
    NotificationData next = std::move(_notificationQueue.front());
    _notificationQueue.pop_front();
    engine::Trace::Write("quest",
                         {{"event", "banner"},
                          {"questType", next.Type == NotificationType::Achievement ? "achievement" : "daily"},
                          {"id", next.Data.Id},
                          {"stage", next.Stage}});
    // The message is held until after the lifetime check, so a scene that has gone ends the loop
    // without an error line.
    std::string failure;
    try {
      co_await _questNotificationView.Show(next.Type, next.Data, next.Stage);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (alive.expired() || viewAlive.expired()) co_return;  // the scene has gone meanwhile
    if (!failure.empty())
      engine::Log::Error("Quest banner of task " + std::to_string(next.Data.Id) + " failed: " + failure);
  }
  _isPlayable = false;
}

}  // namespace VarnelCommon::Quest::Scripts
