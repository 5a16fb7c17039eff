/*
 * Fills the banner for one task and plays its animation as a coroutine. Texts and icons are
 * optional and skipped when null, but the animator is required. `data` is read only before the
 * wait.
 */
#include "modules/quests/rewards/QuestNotificationView.h"

#include <memory>
#include <stdexcept>

#include "app/common/EngineExtensions.h"

namespace VarnelCommon::Quest::Scripts {

engine::Task<void> QuestNotificationView::Show(NotificationType type, const Data::TaskData& data,
                                               std::int32_t stage) {
  bool isAchievement = type == NotificationType::Achievement;
  if (_dailyIcon != nullptr) _dailyIcon->SetActive(!isAchievement);
  if (_achievementIcon != nullptr) _achievementIcon->SetActive(isAchievement);
  if (_header != nullptr) _header->SetText(isAchievement ? ACHIEVEMENT_HEADER : DAILY_HEADER);
  if (_description != nullptr) _description->SetText(data.FormattedDescription(stage));
  if (_animator == nullptr) throw std::runtime_error("QuestNotificationView: no animator");
  // The view may be destroyed while the clip plays, so the token and the animator are kept in
  // locals and no member is touched after the wait.
  std::weak_ptr<const void> alive = LifetimeToken();
  engine::anim::Animator* animator = _animator;
  co_await Common::Extensions::EngineExtensions::PlayAwaitable(*animator, "Appear");
  if (alive.expired()) co_return;
  animator->Play("Empty");
}

}  // namespace VarnelCommon::Quest::Scripts
