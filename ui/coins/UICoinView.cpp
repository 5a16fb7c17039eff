/*
 * Runs one coin's flight as a single tween sequence, from activation in Init to its return through
 * Dispose. The sequence carries the coin's address as its id, which lets OnDespawned stop it
 * wherever it stands. The pool pointer marks a coin that is out of its pool.
 */
#include "ui/coins/UICoinView.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace UI::Coins {

// Prefers the authored rectangle, then the coin's own transform if that is a rectangle; with
// neither it throws.
engine::RectTransform& UICoinView::Target() {
  if (targetTransform != nullptr) return *targetTransform;
  if (auto* own = dynamic_cast<engine::RectTransform*>(&transform())) return *own;
  throw std::runtime_error("UICoinView '" + name() + "' has no targetTransform rectangle");
}

float UICoinView::Draw(float min, float max) {
  std::uniform_real_distribution<float> pick(min, max);
  // Each coin's own source starts from the same seed, so unshared coins would draw equal series.
  return pick(random_ != nullptr ? *random_ : ownRandom_);
}

void UICoinView::Init(const CoinSpawnPositions& positions) {
  gameObject().SetActive(true);
  engine::Transform& t = transform();
  t.SetPosition({positions.StartPosition, t.position().z});
  // With the default sizes the coin starts at 60, grows to 100 at the burst and shrinks back to
  // 60.
  Target().SetSize(endSize);
  Move(positions.MiddlePosition, positions.EndPosition);
}

void UICoinView::Move(glm::vec2 middlePos, glm::vec2 endPos) {
  // With a shared source the order of these two draws matters: swapping them changes the flights a
  // seed gives.
  float flightTime = Draw(MIN_FLIGHT_TIME, MAX_FLIGHT_TIME);
  float spin = Draw(MIN_SPIN, MAX_SPIN);
  engine::tween::TweenManager& tweens = engine().tweens();
  engine::Transform* t = &transform();
  engine::RectTransform* rect = &Target();
  // The z is kept, so the flight moves the coin only in x and y.
  float z = t->position().z;
  auto moveTo = [&tweens, t, z](glm::vec2 to, float duration) {
    return tweens.To([t] { return t->position(); }, [t](glm::vec3 p) { t->SetPosition(p); }, glm::vec3(to, z),
                     duration);
  };
  auto sizeTo = [&tweens, rect](glm::vec2 to, float duration) {
    return tweens.To([rect] { return rect->rect().size; }, [rect](glm::vec2 s) { rect->SetSize(s); }, to,
                     duration);
  };
  glm::vec3 angles = t->localEulerAngles();
  auto spinTween = tweens.RotateEuler(
      [t] { return t->localEulerAngles(); }, [t](glm::vec3 v) { t->SetLocalEulerAngles(v); },
      {angles.x, angles.y, spin}, BURST_DURATION, engine::tween::RotateMode::Beyond360);
  // Append starts a phase and Join runs beside it. A drawn flight time of 0.6 s brings the coin
  // home after 0.4 + 0.6 = 1.0 s.
  tweens.Sequence()
      .Append(moveTo(middlePos, BURST_DURATION).SetEase(engine::tween::Ease::OutQuad))
      .Join(sizeTo(middleSize, BURST_DURATION).SetEase(engine::tween::Ease::OutQuad))
      .Join(spinTween.SetEase(engine::tween::Ease::OutQuad))
      .Append(moveTo(endPos, flightTime))
      .Join(sizeTo(endSize, flightTime))
      .AppendCallback([this] { Dispose(); })
      .SetId(this)
      .SetTarget(this)
      .SetLink(LifetimeToken());
}

void UICoinView::OnDespawned() {
  engine().tweens().KillById(this);
  gameObject().SetActive(false);
}

void UICoinView::Dispose() {
  if (pool == nullptr) return;
  engine::di::IMemoryPool* from = pool;
  // Cleared before Despawn, so a second Dispose finds null and does not return the coin twice.
  pool = nullptr;
  from->Despawn(*this);
}

}  // namespace UI::Coins
