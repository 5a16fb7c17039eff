// What the rate popup needs of the settings: the store page to open.
#pragma once

#include <string>

#include "engine/di/Deps.h"
#include "modules/rate/RateUsConfig.h"

namespace VarnelCommon::RateUs {

class RateUsPopupModel {
 public:
  using Deps = engine::di::Deps<RateUsConfig>;
  explicit RateUsPopupModel(RateUsConfig& config) : config_(config) {}

  const std::string& RateUrl() const { return config_.RateUrl; }

 private:
  RateUsConfig& config_;
};

}  // namespace VarnelCommon::RateUs
