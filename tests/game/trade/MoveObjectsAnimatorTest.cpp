// The slider's hint lines on a bare engine with tweens, frame by frame at 60 frames per
// second with the default fixed step of 0.02 s: launch order, the phases of one line's
// travel, and the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/trade/MoveObjectsAnimator.h"

namespace {

using Windows::RestartWindow::MoveObjectsAnimator;
constexpr float DT = 1.0f / 60;

struct Lines : ::testing::Test {
  Lines() : engine(MILLINER_SOURCE_DIR "/assets") {
    engine::Log::SetEchoToStderr(false);
    engine.SetTweens(&tweens);
    engine.onTweens.Add(
        [this] { tweens.Update(engine.time().deltaTime(), engine.time().unscaledDeltaTime()); });
    engine::GameObject& root = Make("HintLines");
    root.transform().SetPosition({100.0f, 50.0f, 0.0f});
    animator = &root.AddComponent<MoveObjectsAnimator>();
    animator->startOffset = {10.0f, 0.0f, 0.0f};
    animator->offset = {200.0f, 0.0f, 0.0f};
    animator->animationTime = 1.0f;
    animator->spawnTime = 0.09f;  // a launch every fifth frame of 0.02 s steps
    animator->startScale = glm::vec3(1.0f);
    animator->middleScale = glm::vec3(1.5f);
    animator->endScale = glm::vec3(2.0f);
    animator->middleScaleTimePart = 0.5f;
    animator->middleTransparency = 0.6f;
    animator->endTransparency = 0.0f;
    animator->middleTransparencyTimePart = 0.25f;
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& line = Make(("Line" + std::to_string(i)).c_str());
      line.transform().SetParent(&root.transform(), false);
      images.push_back(&line.AddComponent<engine::ui::Image>());
      animator->movingLines.push_back(&line);
    }
  }
  ~Lines() override {
    engine.Shutdown();
    engine::Log::SetEchoToStderr(true);
  }
  engine::GameObject& Make(const char* name) {
    return engine.CreateObject(name, &engine.scenes().persistentScene());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(DT, {});
  }
  glm::vec3 Position(int i) const { return images[static_cast<std::size_t>(i)]->transform().position(); }
  float Alpha(int i) const { return images[static_cast<std::size_t>(i)]->alpha(); }
  float ScaleX(int i) const { return images[static_cast<std::size_t>(i)]->transform().localScale().x; }
  // A line rests when it sits at the start point, at its start scale, invisible.
  bool Rests(int i) const {
    return glm::distance(Position(i), animator->startPos()) < 1e-3f && Alpha(i) == 0.0f && ScaleX(i) == 1.0f;
  }

  engine::tween::TweenManager tweens;
  engine::Engine engine;
  MoveObjectsAnimator* animator = nullptr;
  std::vector<engine::ui::Image*> images;
};

TEST_F(Lines, LaunchesInTurnFromTheFirstFrameAndANewStartKeepsTheIndex) {
  animator->StartMove();
  EXPECT_EQ(animator->startPos(), glm::vec3(110.0f, 50.0f, 0.0f));
  EXPECT_EQ(animator->endPos(), glm::vec3(310.0f, 50.0f, 0.0f));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Rests(i)) << i;
  Frames(1);
  EXPECT_EQ(animator->currentIndex(), 1) << "the first line leaves in the first frame";
  EXPECT_GT(Position(0).x, animator->startPos().x);
  EXPECT_TRUE(Rests(1));
  // Five steps of 0.02 s reach 0.09 s: a launch every fifth frame, whatever the frame time.
  std::vector<int> order;
  for (int frame = 0; frame < 20; ++frame) {
    int before = animator->currentIndex();
    Frames(1);
    if (animator->currentIndex() != before) order.push_back(before);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
  animator->StopMove();
  animator->StartMove();
  Frames(1);
  EXPECT_EQ(animator->currentIndex(), 0) << "line 2 was next and left at once";
  EXPECT_GT(Alpha(2), 0.0f);
}

TEST_F(Lines, OneLineGrowsAndFadesInTwoPhasesThenRestsAgain) {
  animator->spawnTime = 2.0f;  // one launch only in this test
  animator->StartMove();
  Frames(1);   // launched, and its tweens play this frame too
  Frames(14);  // 0.25 s of travel: the end of the fading-in phase
  EXPECT_NEAR(Alpha(0), 0.6f, 0.02f);
  EXPECT_NEAR(Position(0).x, 110.0f + 200.0f * (1.0f - 0.75f * 0.75f), 6.0f) << "OutQuad, the default ease";
  Frames(15);  // 0.5 s: the end of the growing phase
  EXPECT_NEAR(ScaleX(0), 1.5f, 0.02f);
  EXPECT_LT(Alpha(0), 0.6f);
  Frames(29);  // just before the end of its time
  EXPECT_NEAR(ScaleX(0), 2.0f, 0.02f);
  EXPECT_NEAR(Alpha(0), 0.0f, 0.02f);
  EXPECT_NEAR(Position(0).x, 310.0f, 0.5f);
  Frames(1);
  EXPECT_FALSE(Rests(0)) << "still at its end point";
  Frames(2);  // the routine's wait is checked from the frame after its start
  EXPECT_TRUE(Rests(0)) << "reset once its animationTime is over";
}

TEST_F(Lines, StopDuringTravelPutsEveryLineBackAtOnceAndLaunchesNoMore) {
  animator->StartMove();
  Frames(12);  // three lines under way
  ASSERT_GT(Alpha(0), 0.0f);
  ASSERT_GT(Alpha(2), 0.0f);
  animator->StopMove();
  EXPECT_FALSE(animator->isNeedSpawn());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Rests(i)) << i;
  EXPECT_EQ(tweens.ActiveCount(), 0) << "every tween of the lines was killed";
  Frames(90);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Rests(i)) << i << " stays put";
}

TEST_F(Lines, EndPointsFollowTheComponentWhenItMoves) {
  animator->StartMove();
  animator->transform().SetPosition({0.0f, 300.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(animator->startPos(), glm::vec3(10.0f, 300.0f, 0.0f));
  EXPECT_EQ(animator->endPos(), glm::vec3(210.0f, 300.0f, 0.0f));
  Frames(60);
  EXPECT_NEAR(Position(0).y, 300.0f, 1.0f) << "line 0 travelled to the new end point";
}

}  // namespace
