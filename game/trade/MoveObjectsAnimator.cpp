/*
 * Runs a repeating launch cycle from Update, where each launch is a routine that layers position,
 * scale and fade tweens on one line. StartMove fills the timer, Update starts LaunchLine whenever
 * spawnTime has built up, and the routine waits out animationTime before putting its line back at
 * startPos_ for the next turn. The tweens share tweenId, so StartMove and StopMove can cancel
 * whatever is in flight along with the routines.
 */
#include "game/trade/MoveObjectsAnimator.h"

#include <algorithm>

#include "engine/async/Routine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace Windows::RestartWindow {

namespace {

// The image is set as the tween's target, which is what lets LaunchLine stop a fade through
// KillByTarget.
engine::tween::TweenHandle FadeTo(engine::tween::TweenManager& tweens, engine::ui::Image& image, float alpha,
                                  float duration) {
  engine::ui::Image* target = &image;
  return tweens
      .To([target] { return target->alpha(); }, [target](float a) { target->SetAlpha(a); }, alpha, duration)
      .SetTarget(target)
      .SetLink(image.LifetimeToken());
}

}  // namespace

void MoveObjectsAnimator::OnAfterDeserialize() {
  spawnTime = std::clamp(spawnTime, 0.1f, 2.0f);
  middleScaleTimePart = std::clamp(middleScaleTimePart, 0.0f, 1.0f);
  middleTransparency = std::clamp(middleTransparency, 0.0f, 1.0f);
  endTransparency = std::clamp(endTransparency, 0.0f, 1.0f);
  middleTransparencyTimePart = std::clamp(middleTransparencyTimePart, 0.0f, 1.0f);
}

void MoveObjectsAnimator::UpdateEnds() {
  startPos_ = transform().position() + startOffset;
  endPos_ = startPos_ + offset;
}

void MoveObjectsAnimator::StartMove() {
  // Must come before ResetAllLines, because ResetLine places the lines at startPos_.
  UpdateEnds();
  currentTimer_ = spawnTime;  // the first line leaves on the next frame
  ResetAllLines();
  isNeedSpawn_ = true;
}

void MoveObjectsAnimator::StopMove() {
  isNeedSpawn_ = false;
  currentTimer_ = spawnTime;
  ResetAllLines();
}

void MoveObjectsAnimator::Update() {
  if (!isNeedSpawn_) return;
  currentTimer_ += engine().time().fixedDeltaTime();
  if (currentTimer_ < spawnTime) return;
  // The end points follow this object if it moves (the panel slides in).
  UpdateEnds();
  if (!movingLines.empty()) {
    // The index survives a stop and restart, so the modulo keeps it in range if the list has
    // become shorter.
    StartRoutine(LaunchLine(movingLines[static_cast<std::size_t>(currentIndex_) % movingLines.size()]));
  }
  currentTimer_ = 0.0f;
  ++currentIndex_;
  if (currentIndex_ >= static_cast<int>(movingLines.size())) currentIndex_ = 0;
}

engine::Routine MoveObjectsAnimator::LaunchLine(engine::GameObject* line) {
  if (line == nullptr) co_return;
  engine::tween::TweenManager& tweens = engine().tweens();
  engine::Transform& t = line->transform();
  // Both effects split animationTime in two: with 2 seconds and a middleScaleTimePart of 0.25, the
  // line reaches middleScale after 0.5 seconds and takes the other 1.5 to reach endScale.
  const float scaleFirst = middleScaleTimePart * animationTime;
  const float fadeFirst = middleTransparencyTimePart * animationTime;
  // The completion callbacks capture these copies instead of this object, so a second phase uses
  // the values from launch.
  const glm::vec3 finalScale = endScale;
  const float scaleRest = animationTime - scaleFirst;
  const float fadeRest = animationTime - fadeFirst;
  const float finalAlpha = endTransparency;
  const std::string id = tweenId;

  engine::tween::Linked(tweens.To([&t] { return t.position(); }, [&t](glm::vec3 p) { t.SetPosition(p); },
                                  endPos_, animationTime),
                        t)
      .SetId(id);
  engine::tween::Scale(tweens, t, middleScale, scaleFirst)
      .SetId(id)
      .OnComplete([&tweens, &t, finalScale, scaleRest, id] {
        engine::tween::Scale(tweens, t, finalScale, scaleRest).SetId(id);
      });
  if (auto* image = line->GetComponent<engine::ui::Image>()) {
    std::weak_ptr<const void> imageAlive = image->LifetimeToken();
    FadeTo(tweens, *image, middleTransparency, fadeFirst)
        .SetId(id)
        .OnComplete([&tweens, image, imageAlive, finalAlpha, fadeRest, id] {
          // The image is held as a raw pointer, so its lifetime token is checked before it is
          // used.
          if (!imageAlive.expired()) FadeTo(tweens, *image, finalAlpha, fadeRest).SetId(id);
        });
  }
  co_await engine::Seconds{animationTime};
  // A second phase started a frame late may still be running: it must not write after the reset.
  tweens.KillByTarget(&t);
  if (auto* image = line->GetComponent<engine::ui::Image>()) tweens.KillByTarget(image);
  ResetLine(line);
}

void MoveObjectsAnimator::ResetLine(engine::GameObject* line) {
  if (line == nullptr) return;
  line->transform().SetLocalScale(startScale);
  line->transform().SetPosition(startPos_);
  if (auto* image = line->GetComponent<engine::ui::Image>())
    image->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
}

void MoveObjectsAnimator::ResetAllLines() {
  // Routines and tweens stop before the reset; a tween left running would move or fade a line
  // again afterwards.
  StopAllRoutines();
  engine().tweens().KillById(tweenId);
  for (engine::GameObject* line : movingLines) ResetLine(line);
}

}  // namespace Windows::RestartWindow
