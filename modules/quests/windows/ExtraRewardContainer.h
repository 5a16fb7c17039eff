// The daily window's extra reward for completing every quest of the period: its amount,
// the count of completed quests on two bars, and its claim button in one of three states.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modules/quests/data/QuestConfigs.h"
#include "modules/quests/windows/MaskableProgress.h"

namespace VarnelCommon::Quest::Scripts {

// Shows the reward and reports a claim, but pays nothing itself: the daily quest window subscribes
// to ClaimExtraReward and runs the claim command. The state comes entirely from the arguments of
// DrawContainer, so the owner has to call it again whenever the counts change.
class ExtraRewardContainer : public engine::Component {
 public:
  ExtraRewardContainer();

  // Progress is the number of completed quests and target the number of quests shown. The claimed
  // flag overrides both; otherwise the reward can be claimed once progress reaches target.
  void DrawContainer(const Data::RewardData& rewardData, std::int32_t progress, std::int32_t target,
                     bool claimed);

  // Raised by the claim button with the reward shown.
  engine::Event<const Data::RewardData&> ClaimExtraReward;

  void Awake() override;
  void OnDestroy() override;
  bool IsPassive() const override { return true; }

  static void Describe(engine::FieldList<ExtraRewardContainer>& f) {
    f.Add("claimExtraButton", &ExtraRewardContainer::_claimExtraButton)
        .Add("rewardValue", &ExtraRewardContainer::_rewardValue)
        .Add("rewardDisableValue", &ExtraRewardContainer::_rewardDisableValue)
        .Add("maskableProgress", &ExtraRewardContainer::_maskableProgress)
        .Add("disableProgress", &ExtraRewardContainer::_disableProgress)
        .Add("checkMark", &ExtraRewardContainer::_checkMark)
        .Add("disableCoins", &ExtraRewardContainer::_disableCoins)
        .Add("enableCoins", &ExtraRewardContainer::_enableCoins)
        .Add("enableHeader", &ExtraRewardContainer::_enableHeader)
        .Add("disableHeader", &ExtraRewardContainer::_disableHeader)
        .Add("claimExtraDisableButton", &ExtraRewardContainer::_claimExtraDisableButton)
        .Add("disableBackground", &ExtraRewardContainer::_disableBackground);
  }

  // Any of these parts may be left null, as each use checks first. Most come in enabled and
  // disabled pairs, of which the disabled one is shown after the claim.
  engine::ui::Button* _claimExtraButton = nullptr;
  engine::ui::Text* _rewardValue = nullptr;
  engine::ui::Text* _rewardDisableValue = nullptr;
  MaskableProgress* _maskableProgress = nullptr;
  MaskableProgress* _disableProgress = nullptr;
  engine::GameObject* _checkMark = nullptr;
  engine::GameObject* _disableCoins = nullptr;
  engine::GameObject* _enableCoins = nullptr;
  engine::GameObject* _enableHeader = nullptr;
  engine::GameObject* _disableHeader = nullptr;
  // Shown only while quests remain to be completed; the claimed state hides both buttons.
  engine::GameObject* _claimExtraDisableButton = nullptr;
  engine::GameObject* _disableBackground = nullptr;

 private:
  enum class State { Claimed, Claimable, InProgress };
  void ShowState(State state);
  void OnClaim();

  // Held by value because the button may be pressed long after the drawn data is gone.
  Data::RewardData _extraReward;
  std::int32_t _progress = 0;
  std::int32_t _target = 0;
  // Expires with the button, so OnDestroy can tell whether there is still something to unsubscribe
  // from.
  std::weak_ptr<const void> claimAlive_;
};

}  // namespace VarnelCommon::Quest::Scripts
