/*
 * Both flavours end in OnRateApp: Android passes on the popup controller's event, which may come
 * long after MarkRated, while iOS raises it before MarkRated returns.
 */
#include "engine/core/Trace.h"
#include "modules/rate/IRateUs.h"
#include "modules/rate/RateUsPopupController.h"

namespace VarnelCommon::RateUs {

AndroidRateUs::AndroidRateUs(RateUsPopupController& rateUsPopupController)
    : rateUsPopupController_(rateUsPopupController) {
  rateUsPopupController_.OnRateApp.Add(this, &AndroidRateUs::RaiseOnRateApp);
}

AndroidRateUs::~AndroidRateUs() {
  // The controller's event would otherwise keep a listener bound to a destroyed object.
  rateUsPopupController_.OnRateApp.Remove(this, &AndroidRateUs::RaiseOnRateApp);
}

void AndroidRateUs::MarkRated() {
  rateUsPopupController_.ShowWindow();
}

void IosRateUs::MarkRated() {
  engine::Trace::Write("rate", {{"event", "system_prompt"}});
  OnRateApp.Invoke();
}

}  // namespace VarnelCommon::RateUs
