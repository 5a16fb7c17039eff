/*
 * Holds the decision to ask and the recording of the answer. A request passes from the service
 * through the model's check to the flavour, and the flavour's OnRateApp leads back to MarkRated.
 */
#include "modules/rate/RateUsService.h"

#include "engine/core/Trace.h"
#include "modules/rate/RateUsData.h"

namespace VarnelCommon::RateUs {

bool RateUsModel::CanShowRateWindow() {
  // Tested first, so a rated game never queries the provider.
  if (dataContainer_.GetData<RateUsData>().WasRated()) return false;
  // Reaching the threshold is enough: with Value 5, level 5 passes and 4 does not.
  return rateConditionalProvider_.GetConditionalValue() >= rateUsConfig_.Value;
}

void RateUsModel::MarkRated() {
  dataContainer_.GetData<RateUsData>().MarkRated();
}

RateUsService::RateUsService(RateUsModel& rateUsModel, IRateUs& rateUs)
    : rateUsModel_(rateUsModel), rateUs_(rateUs) {
  rateUs_.OnRateApp.Add(this, &RateUsService::MarkRated);
}

RateUsService::~RateUsService() {
  rateUs_.OnRateApp.Remove(this, &RateUsService::MarkRated);
}

void RateUsService::ShowRateWindow() {
  const bool canShow = rateUsModel_.CanShowRateWindow();
  engine::Trace::Write("rate", {{"event", "request"}, {"canShow", canShow}});
  // On iOS the saved flag is already set when this call returns; on Android it waits for the
  // popup.
  if (canShow) rateUs_.MarkRated();
}

void RateUsService::MarkRated() {
  rateUsModel_.MarkRated();
  engine::Trace::Write("rate", {{"event", "rated"}});
}

}  // namespace VarnelCommon::RateUs
