#include "app/LoadingBarWidget.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace Core::Scenes {

LoadingBarWidget::LoadingBarWidget() {
  OnProgressBarFilled.Add([] {});
}

void LoadingBarWidget::UpdateProgress(float fillAmount) {
  engine::tween::TweenManager& tweens = engine().tweens();
  // Tweens under the widget itself; the fill tween is under the image, so an earlier fill
  // keeps running beside the new one, which updates last and sets the final value.
  tweens.KillByTarget(this);
  engine::ui::Image* image = loadingFillImage;
  float duration = std::clamp(fillingAnimationDuration, 0.1f, 3.0f);
  tweens
      .To([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, fillAmount,
          duration)
      .SetEase(engine::tween::Ease::OutCubic)
      .SetTarget(image)
      .SetLink(LifetimeToken())
      .OnUpdate([this] { MoveBarEnd(); })
      .OnComplete([this, fillAmount] {
        if (fillAmount >= 1.0f) OnProgressBarFilled.Invoke();
      });
}

void LoadingBarWidget::MoveBarEnd() {
  if (barEndRect == nullptr || loadingFillImage == nullptr) return;
  barEndRect->SetPivot({loadingFillImage->fillAmount() * 1.33f, 0.5f});
}

}  // namespace Core::Scenes
