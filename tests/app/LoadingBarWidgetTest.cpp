/*
 * Runs the loading bar's fill tweens frame by frame on a bare engine. Each UpdateProgress call
 * starts a fill lasting one second here, and the frames that follow move the image and the end
 * marker. The filled event is counted, so the tests can tell a partial fill from a full one and
 * catch a repeated report.
 */
#include "app/LoadingBarWidget.h"

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "engine/core/RectTransform.h"

namespace {

struct LoadingBar : AppFixture {
  LoadingBar() {
    engine::GameObject& bar = Make("Bar", true);
    widget = &bar.AddComponent<Core::Scenes::LoadingBarWidget>();
    engine::GameObject& fill = Make("Fill", true);
    fill.transform().SetParent(&bar.transform());
    image = &fill.AddComponent<engine::ui::Image>();
    image->SetFillAmount(0.0f);
    engine::GameObject& end = Make("End", true);
    end.transform().SetParent(&fill.transform());
    widget->loadingFillImage = image;
    widget->barEndRect = static_cast<engine::RectTransform*>(&end.transform());
    widget->fillingAnimationDuration = 1.0f;
    widget->OnProgressBarFilled.Add([this] { ++filled; });
  }
  Core::Scenes::LoadingBarWidget* widget = nullptr;
  engine::ui::Image* image = nullptr;
  int filled = 0;
};

TEST(LoadingBarWidget, NinetyThenFullRaisesFilledOnceWhenTheSecondFillCompletes) {
  LoadingBar t;
  t.widget->UpdateProgress(0.9f);
  t.widget->UpdateProgress(1.0f);
  // Both fills started before the first frame, so they run side by side and end together at 1 s,
  // not one after the other.
  t.Frames(9, 0.1f);  // 0.9 s of the 1 s fills
  EXPECT_EQ(t.filled, 0);
  EXPECT_LT(t.image->fillAmount(), 1.0f);
  t.Frames(2, 0.1f);
  EXPECT_EQ(t.filled, 1);
  EXPECT_FLOAT_EQ(t.image->fillAmount(), 1.0f) << "the later tween updates last and sets the final value";
  t.Frames(10, 0.1f);
  EXPECT_EQ(t.filled, 1);
}

TEST(LoadingBarWidget, PartialFillNeverReportsFullAndTheEndRidesTheFill) {
  LoadingBar t;
  t.widget->UpdateProgress(0.5f);
  t.Frames(15, 0.1f);
  EXPECT_EQ(t.filled, 0);
  EXPECT_FLOAT_EQ(t.image->fillAmount(), 0.5f);
  // The pivot follows the fill amount times 1.33, so half full gives 0.665.
  EXPECT_NEAR(t.widget->barEndRect->pivot().x, 0.5f * 1.33f, 1e-5f);
  EXPECT_FLOAT_EQ(t.widget->barEndRect->pivot().y, 0.5f);
  t.widget->UpdateProgress(1.0f);
  t.Frames(15, 0.1f);
  EXPECT_NEAR(t.widget->barEndRect->pivot().x, 1.33f, 1e-5f);
  EXPECT_EQ(t.filled, 1);
}

TEST(LoadingBarWidget, FillEasesOutCubic) {
  LoadingBar t;
  t.widget->UpdateProgress(1.0f);
  // OutCubic is 1 - (1 - t)^3, so t = 0.5 gives 1 - 0.125.
  t.Frames(5, 0.1f);  // half way in time: OutCubic(0.5) = 0.875
  EXPECT_NEAR(t.image->fillAmount(), 0.875f, 1e-3f);
}

}  // namespace
