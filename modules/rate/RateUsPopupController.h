// Drives the star popup: a rating of MinRateValue stars or more raises OnRateApp and opens the
// store page through the platform's link opener; any rating, and the later button, hide it.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "engine/platform/LinkOpener.h"
#include "modules/rate/RateUsPopupModel.h"
#include "modules/rate/RateUsPopupView.h"

namespace VarnelCommon::RateUs {

class RateUsPopupController : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  static constexpr std::int32_t MinRateValue = 4;  // stars that count as a rating

  using Deps = engine::di::Deps<RateUsPopupModel, RateUsPopupView, engine::LinkOpener>;
  RateUsPopupController(RateUsPopupModel& model, RateUsPopupView& view, engine::LinkOpener& linkOpener)
      : model_(model), view_(view), linkOpener_(linkOpener) {
    OnRateApp.Add([] {});
  }

  engine::Event<> OnRateApp;

  void Initialize() override;
  void Dispose() override;

  void ShowWindow();
  void ViewOnRateButtonClick(std::int32_t rate);
  void ViewOnLaterButtonClick();
  // Opens the store page; a refused or failing link is the opener's error line.
  void OpenRateUrl();

 private:
  RateUsPopupModel& model_;
  RateUsPopupView& view_;
  engine::LinkOpener& linkOpener_;
};

}  // namespace VarnelCommon::RateUs
