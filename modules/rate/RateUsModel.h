// Decides whether the rate prompt may show: never once the game was rated, otherwise when the
// game's progress value has reached the configured threshold. Holds no state of its own; the
// rated flag lives in the saved RateUsData.
#pragma once

#include "engine/di/Deps.h"
#include "modules/rate/IRateConditionalProvider.h"
#include "modules/rate/RateUsConfig.h"
#include "persistence/DataContainer.h"

namespace VarnelCommon::RateUs {

class RateUsModel {
 public:
  using Deps = engine::di::Deps<SaveSystem::DataContainer, RateUsConfig, IRateConditionalProvider>;
  RateUsModel(SaveSystem::DataContainer& dataContainer, RateUsConfig& rateUsConfig,
              IRateConditionalProvider& rateConditionalProvider)
      : dataContainer_(dataContainer),
        rateUsConfig_(rateUsConfig),
        rateConditionalProvider_(rateConditionalProvider) {}

  bool CanShowRateWindow();
  // Sets the saved flag; it reaches the file at the next save.
  void MarkRated();

 private:
  SaveSystem::DataContainer& dataContainer_;
  RateUsConfig& rateUsConfig_;
  IRateConditionalProvider& rateConditionalProvider_;
};

}  // namespace VarnelCommon::RateUs
