// The "unlocked" banner: its header, icon and description for one task, played through the
// banner's animator ("Appear", then "Empty").
#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/async/Task.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "modules/quests/data/QuestConfigs.h"
#include "modules/quests/rewards/ShowNotificationCommand.h"

namespace VarnelCommon::Quest::Scripts {

class QuestNotificationView : public engine::Component {
 public:
  static constexpr const char* ACHIEVEMENT_HEADER = "ACHIEVEMENT UNLOCKED";
  static constexpr const char* DAILY_HEADER = "MISSION UNLOCKED";

  // Completes once "Appear" has played; fails when the animator is missing or lacks the clip.
  engine::Task<void> Show(NotificationType type, const Data::TaskData& data, std::int32_t stage);

  bool IsPassive() const override { return true; }

  static void Describe(engine::FieldList<QuestNotificationView>& f) {
    f.Add("description", &QuestNotificationView::_description)
        .Add("animator", &QuestNotificationView::_animator)
        .Add("header", &QuestNotificationView::_header)
        .Add("dailyIcon", &QuestNotificationView::_dailyIcon)
        .Add("achievementIcon", &QuestNotificationView::_achievementIcon);
  }

  engine::ui::Text* _description = nullptr;
  engine::anim::Animator* _animator = nullptr;
  engine::ui::Text* _header = nullptr;
  engine::GameObject* _dailyIcon = nullptr;
  engine::GameObject* _achievementIcon = nullptr;
};

}  // namespace VarnelCommon::Quest::Scripts
