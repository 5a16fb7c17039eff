// The no-ads window's view: an authored notice that no rewarded advertisement can be shown.
// Any tap on it raises Close.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "ui/windows/BaseWindowView.h"

namespace UI::NoAds {

class NoAdsWindowView : public Windows::BaseWindowView, public engine::ui::IPointerClickHandler {
 public:
  NoAdsWindowView() {
    Close.Add([] {});
  }

  void OnPointerClick(engine::ui::PointerEventData&) override { Close.Invoke(); }

  static void Describe(engine::FieldList<NoAdsWindowView>&) {}

  engine::Event<> Close;
};

}  // namespace UI::NoAds
