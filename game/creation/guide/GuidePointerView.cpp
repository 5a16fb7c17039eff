/*
 * Animates the hand from a running phase: Show sets the points, Update advances the time, and
 * Place turns both into position, scale and opacity.
 */
#include "game/creation/guide/GuidePointerView.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game::View {

namespace {
float Smooth(float t) {
  t = glm::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void GuidePointerView::Show(glm::vec2 from, glm::vec2 to) {
  // Only a fresh show restarts the loop; the repeated calls of each frame would otherwise hold it
  // at its start.
  if (!isShown_) phase_ = 0.0f;
  from_ = from;
  to_ = to;
  isShown_ = true;
  if (hand != nullptr) hand->gameObject().SetActive(true);
  Place();
}

void GuidePointerView::Hide() {
  isShown_ = false;
  if (hand != nullptr) hand->gameObject().SetActive(false);
}

void GuidePointerView::Update() {
  if (!isShown_) return;
  phase_ += engine().time().deltaTime();
  Place();
}

void GuidePointerView::Place() {
  if (hand == nullptr) return;
  engine::Transform& t = hand->transform();
  glm::vec2 at = from_;
  float press = 0.0f;  // 0 lifted, 1 pressed: the hand shrinks a little as it presses
  float alpha = 1.0f;
  if (from_ == to_) {
    // At phase 1.25 the cycle is 0.25, so press is 0.5 and the scale 0.925.
    float cycle = std::fmod(phase_, HOLD_PERIOD) / HOLD_PERIOD;
    press = 0.5f - 0.5f * std::cos(cycle * 2.0f * glm::pi<float>());
  } else {
    // One loop lasts 1.8 seconds. At phase 2.5, p is 0.7, and the hand has covered about 28% of
    // the way.
    const float loop = PRESS_TIME + CARRY_TIME + REST_TIME;
    float p = std::fmod(phase_, loop);
    if (p < PRESS_TIME) {
      press = Smooth(p / PRESS_TIME);
      alpha = Smooth(p / (PRESS_TIME * 0.5f));
    } else if (p < PRESS_TIME + CARRY_TIME) {
      press = 1.0f;
      at = glm::mix(from_, to_, Smooth((p - PRESS_TIME) / CARRY_TIME));
    } else {
      at = to_;
      float rest = (p - PRESS_TIME - CARRY_TIME) / REST_TIME;
      // The hand is fully lifted halfway through the rest, while the fade takes all of it.
      press = 1.0f - Smooth(rest * 2.0f);
      alpha = 1.0f - Smooth(rest);
    }
  }
  t.SetPosition(glm::vec3(at, 0.0f));
  float scale = 1.0f - 0.15f * press;
  t.SetLocalScale(glm::vec3(scale, scale, 1.0f));
  glm::vec4 color = hand->color();
  color.a = alpha;
  hand->SetColor(color);
}

}  // namespace Game::View
