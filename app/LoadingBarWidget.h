// The loading scene's progress bar: animates its fill to a fraction, moves the end
// decoration along with the fill, and reports when a fill to 1 or more has completed.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"

namespace Core::Scenes {

class LoadingBarWidget : public engine::Component {
 public:
  LoadingBarWidget();

  float fillingAnimationDuration = 1.0f;  // seconds per fill animation, 0.1..3
  engine::ui::Image* loadingFillImage = nullptr;
  engine::RectTransform* barEndRect = nullptr;
  // Raised when a fill to 1 or more completes.
  engine::Event<> OnProgressBarFilled;

  // Animates the bar to `fillAmount` (0..1) with ease OutCubic.
  void UpdateProgress(float fillAmount);

  static void Describe(engine::FieldList<LoadingBarWidget>& f) {
    f.Add("fillingAnimationDuration", &LoadingBarWidget::fillingAnimationDuration)
        .Add("loadingFillImage", &LoadingBarWidget::loadingFillImage)
        .Add("barEndRect", &LoadingBarWidget::barEndRect);
  }

 private:
  void MoveBarEnd();
};

}  // namespace Core::Scenes
