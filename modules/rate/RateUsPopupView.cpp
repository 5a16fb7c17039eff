/*
 * Keeps the chosen star count and the star images in step, and hands the count on when the rate
 * button is pressed. Awake wires the buttons once; Show and Hide merely toggle the game object,
 * which leaves the listeners and the count alone.
 */
#include "modules/rate/RateUsPopupView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace VarnelCommon::RateUs {

void RateUsPopupView::Awake() {
  if (starsButton.size() > starsImage.size())
    engine::Log::Error("RateUsPopupView '" + name() + "': " + std::to_string(starsButton.size()) +
                       " star buttons but " + std::to_string(starsImage.size()) +
                       " star images; the stars without an image do nothing");
  // With 5 buttons and 4 images this is 4, so the fifth button gets no listener and the loop stays
  // inside both lists.
  const std::size_t stars = std::min(starsButton.size(), starsImage.size());
  for (std::size_t i = 0; i < stars; ++i) {
    // The lambda captures this per-star copy by value, so each button keeps its own index after
    // the loop ends.
    const int index = static_cast<int>(i);
    if (starsButton[i] != nullptr)
      starsButton[i]->onClick.Add(LifetimeToken(), [this, index] { ChangeStar(index); });
    if (starsImage[i] != nullptr) starsImage[i]->SetSprite(unfullStarSprite);
  }
  if (rateButton != nullptr) rateButton->onClick.Add(this, &RateUsPopupView::OnRateButton);
  if (laterButton != nullptr) laterButton->onClick.Add(this, &RateUsPopupView::OnLaterButton);
}

void RateUsPopupView::Show() {
  gameObject().SetActive(true);
}

void RateUsPopupView::Hide() {
  gameObject().SetActive(false);
}

bool RateUsPopupView::isShown() const {
  return gameObject().activeSelf();
}

void RateUsPopupView::ChangeStar(int index) {
  currentRate_ = index + 1;
  // Redraws every image, not just the tapped one, so a rating can also go down: index 3 then index
  // 1 takes it from 4 to 2 and empties images 2 and 3.
  for (std::size_t i = 0; i < starsImage.size(); ++i)
    if (starsImage[i] != nullptr)
      starsImage[i]->SetSprite(static_cast<std::int32_t>(i) < currentRate_ ? fullStarSprite
                                                                           : unfullStarSprite);
}

}  // namespace VarnelCommon::RateUs
