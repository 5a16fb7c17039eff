/*
 * Subscribes to the view's two button events from Initialize until Dispose, and answers each by
 * hiding the popup, after handling the rating if there is one.
 */
#include "modules/rate/RateUsPopupController.h"

#include "engine/core/Trace.h"

namespace VarnelCommon::RateUs {

void RateUsPopupController::Initialize() {
  view_.OnLaterButtonClick.Add(this, &RateUsPopupController::ViewOnLaterButtonClick);
  view_.OnRateButtonClick.Add(this, &RateUsPopupController::ViewOnRateButtonClick);
}

void RateUsPopupController::Dispose() {
  // Each Remove names the same object and method as its Add in Initialize; a new subscription
  // there needs its counterpart here.
  view_.OnLaterButtonClick.Remove(this, &RateUsPopupController::ViewOnLaterButtonClick);
  view_.OnRateButtonClick.Remove(this, &RateUsPopupController::ViewOnRateButtonClick);
}

void RateUsPopupController::ShowWindow() {
  view_.Show();
  engine::Trace::Write("rate", {{"event", "popup_shown"}});
}

void RateUsPopupController::ViewOnRateButtonClick(std::int32_t rate) {
  engine::Trace::Write("rate", {{"event", "rate_button"}, {"rate", rate}});
  // With a minimum of 4, rates 0 to 3 just close the popup and leave the game unrated, so it can
  // ask again later.
  if (rate >= MinRateValue) {
    // Listeners run before the link is opened, so the rating is already recorded when the player
    // is sent to the store page.
    OnRateApp.Invoke();
    OpenRateUrl();
  }
  view_.Hide();
  engine::Trace::Write("rate", {{"event", "popup_hidden"}});
}

void RateUsPopupController::ViewOnLaterButtonClick() {
  engine::Trace::Write("rate", {{"event", "later_button"}});
  view_.Hide();
  engine::Trace::Write("rate", {{"event", "popup_hidden"}});
}

void RateUsPopupController::OpenRateUrl() {
  linkOpener_.Open(model_.RateUrl());
}

}  // namespace VarnelCommon::RateUs
