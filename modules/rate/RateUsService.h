// The rate prompt's entry point for the game: ShowRateWindow() starts the platform's flavour
// when the model allows it, and the flavour's OnRateApp marks the game rated for good.
#pragma once

#include "engine/di/Deps.h"
#include "modules/rate/IRateUs.h"
#include "modules/rate/RateUsModel.h"

namespace VarnelCommon::RateUs {

class RateUsService {
 public:
  using Deps = engine::di::Deps<RateUsModel, IRateUs>;
  RateUsService(RateUsModel& rateUsModel, IRateUs& rateUs);
  ~RateUsService();
  RateUsService(const RateUsService&) = delete;
  RateUsService& operator=(const RateUsService&) = delete;

  // Asks for a rating when the model allows it; otherwise does nothing.
  void ShowRateWindow();
  void MarkRated();

 private:
  RateUsModel& rateUsModel_;
  IRateUs& rateUs_;
};

}  // namespace VarnelCommon::RateUs
