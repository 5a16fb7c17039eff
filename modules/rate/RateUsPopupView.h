// The star-rating popup: one button and one image per star, in order, a rate button and a
// later button. Tapping star i fills stars 0..i; the rate button reports the stars chosen (0
// before any), the later button only that it was pressed. The chosen stars survive hiding and
// showing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace VarnelCommon::RateUs {

class RateUsPopupView : public engine::Component {
 public:
  RateUsPopupView() {
    OnLaterButtonClick.Add([] {});
    OnRateButtonClick.Add([](std::int32_t) {});
  }

  engine::ui::Button* laterButton = nullptr;
  engine::ui::Button* rateButton = nullptr;
  std::vector<engine::ui::Button*> starsButton;
  std::vector<engine::ui::Image*> starsImage;
  std::shared_ptr<const engine::Sprite> fullStarSprite;
  std::shared_ptr<const engine::Sprite> unfullStarSprite;

  engine::Event<> OnLaterButtonClick;
  engine::Event<std::int32_t> OnRateButtonClick;  // the stars chosen, 0 to the number of stars

  static void Describe(engine::FieldList<RateUsPopupView>& f) {
    f.Add("laterButton", &RateUsPopupView::laterButton)
        .Add("rateButton", &RateUsPopupView::rateButton)
        .Add("starsButton", &RateUsPopupView::starsButton)
        .Add("starsImage", &RateUsPopupView::starsImage)
        .Add("fullStarSprite", &RateUsPopupView::fullStarSprite)
        .Add("unfullStarSprite", &RateUsPopupView::unfullStarSprite);
  }

  // Wires the buttons and empties the stars. A star button without an image is an error line
  // and stays unwired; the rate and later buttons are wired in any case.
  void Awake() override;

  void Show();
  void Hide();
  bool isShown() const;
  // currentRate = index + 1; stars 0..index full, the rest empty.
  void ChangeStar(int index);
  std::int32_t currentRate() const { return currentRate_; }

  // The button listeners.
  void OnRateButton() { OnRateButtonClick.Invoke(currentRate_); }
  void OnLaterButton() { OnLaterButtonClick.Invoke(); }

 private:
  std::int32_t currentRate_ = 0;
};

}  // namespace VarnelCommon::RateUs
