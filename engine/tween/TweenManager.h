// The tween engine: owns every running tween and sequence of one engine instance and
// advances them once per frame, after scripts. Generic over getter/setter pairs, so it
// knows nothing of scenes or rendering; depends only on engine/core and glm.
//
// Timing: a tween reads its start value when its delay is over, lands exactly on its end
// value on the update that reaches its duration (overshoot is clamped), and a duration of 0
// completes on its first update after the delay. Sequences place their items by absolute
// time, so the time left over when an item ends is already spent by the next one in the
// same update. Tweens created while Update runs (from callbacks) first advance on the next
// Update; kills are immediate for handles but storage is reclaimed after the update. A
// callback that throws is logged as an error line and the tween carries on.
//
// Rotations, by game use: To(quat) turns the short way between orientations; RotateEuler
// Shortest turns Euler angles to a target by at most 180 degrees per axis (hat turning,
// bones, forming and decoration angles); RotateEuler Beyond360 keeps the whole difference
// (coin spins); RotateLocalAxes adds angles about the rotation's own axes (the full turn of
// a finished hat).
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/detail/Driver.h"
#include "engine/tween/detail/Random.h"
#include "engine/tween/detail/Slot.h"

namespace engine::tween {

namespace detail {
template <class T>
inline constexpr bool ALWAYS_FALSE = false;
}  // namespace detail

enum class RotateMode : std::uint8_t {
  Shortest,   // each Euler axis turns by at most 180 degrees
  Beyond360,  // the whole difference is turned, 720 is two full turns
};

class TweenManager {
 public:
  explicit TweenManager(std::uint64_t randomSeed = 1);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every playing tween; seconds, scaled and unscaled frame time (SetUpdate(true) tweens use the
  // latter).
  void Update(float scaledDt, float unscaledDt);
  void Update(float dt) { Update(dt, dt); }

  // Tweens the value behind getter/setter to endValue over `duration` seconds. T: float, int
  // (rounded), glm::vec2, glm::vec3, glm::vec4 (colours) or glm::quat (shortest arc).
  template <class Getter, class Setter, class T>
  TweenHandle To(Getter getter, Setter setter, T endValue, float duration);

  // Euler angles in degrees, read and written through getter/setter in the caller's Euler convention.
  template <class Getter, class Setter>
  TweenHandle RotateEuler(Getter getter, Setter setter, glm::vec3 endDegrees, float duration,
                          RotateMode mode = RotateMode::Shortest);

  // Adds `byDegrees` about the local axes (Z, then X, then Y) of the quaternion behind getter/setter.
  template <class Getter, class Setter>
  TweenHandle RotateLocalAxes(Getter getter, Setter setter, glm::vec3 byDegrees, float duration);

  // Swings from the start value towards start + punch and back, damped, vibrato swings per second;
  // elasticity 0..1 is how far the back swings pass the start. Ends exactly on the start value.
  // Punch and shake apply the tween's ease to each swing rather than to the whole.
  template <class Getter, class Setter>
  TweenHandle Punch(Getter getter, Setter setter, glm::vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

  // Random jolts within `strength` per axis around the start value, vibrato per second, each turned
  // from the opposite of the previous by up to `randomness` degrees; fading out to the end when
  // `isFadeOut`. Ends exactly on the start value. Draws on the manager's seeded random source.
  template <class Getter, class Setter>
  TweenHandle Shake(Getter getter, Setter setter, float duration, glm::vec3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool isFadeOut = true);

  // An empty sequence; its own ease is Linear unless set (its items keep theirs).
  SequenceHandle Sequence();

  // Kill the matching tweens and sequences (not items owned by a sequence); returns how many.
  int KillById(const TweenId& id, bool complete = false);
  int KillByTarget(const void* target, bool complete = false);
  int KillAll(bool complete = false);

  // The ease of tweens created from now on without SetEase; OutQuad at first.
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  Ease DefaultEase() const { return defaultEase_; }

  void SetRandomSeed(std::uint64_t seed) { random_.Seed(seed); }

  // Tweens and sequences alive at the top level.
  int ActiveCount() const;

 private:
  template <class Self>
  friend class BasicHandle;
  friend class TweenHandle;
  friend class SequenceHandle;

  TweenHandle Make(std::unique_ptr<detail::IDriver> driver, float duration);
  std::uint32_t Allocate();
  detail::Slot& At(std::uint32_t index) const { return chunks_[index / CHUNK][index % CHUNK]; }
  detail::Slot* Find(std::uint32_t index, std::uint32_t generation) const;

  // Playback (TweenPlayback.cpp).
  void Goto(detail::Slot& s, double t);
  void GotoTween(detail::Slot& s, double t, std::uint32_t serial);
  void GotoSequence(detail::Slot& s, double t, std::uint32_t serial);
  // After a move: OnUpdate, then (going forward) OnStepComplete per loop ended and OnComplete.
  void FireAfterMove(detail::Slot& s, int steps, bool isEnd, bool isForward, std::uint32_t serial);
  bool MoveItems(detail::Slot& s, double target, std::uint32_t serial);
  void RewindItems(detail::Slot& s);
  void Fire(detail::Slot& s, std::function<void()> detail::Extras::*which);
  void CompleteNow(detail::Slot& s);
  void Restart(detail::Slot& s);
  void KillSlot(detail::Slot& s, bool isFiring);
  void Release(std::uint32_t index);
  void Flush();

  // Sequence building.
  enum class Place : std::uint8_t { Append, Join, Insert, Prepend };
  void AddItem(const SequenceHandle& sequence, const TweenHandle& item, Place place, double at);
  void AddInterval(const SequenceHandle& sequence, double seconds, bool isPrepend);
  void AddCallback(const SequenceHandle& sequence, std::function<void()> fn, double at, bool isAppend);
  detail::Slot* Building(const SequenceHandle& sequence);

  template <class Pred>
  int KillWhere(Pred pred, bool complete);

  static constexpr std::uint32_t CHUNK = 256;  // slots per chunk
  std::vector<std::unique_ptr<detail::Slot[]>> chunks_;
  std::uint32_t slotCount_ = 0;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // top-level slots in creation order: the update order
  std::vector<std::uint32_t> dead_;   // killed top-level slots, released after the update
  Ease defaultEase_ = Ease::OutQuad;
  detail::Random random_;
  bool isUpdating_ = false;
  bool isDirty_ = false;
};

template <class Getter, class Setter, class T>
TweenHandle TweenManager::To(Getter getter, Setter setter, T endValue, float duration) {
  using V = std::decay_t<T>;
  if constexpr (detail::IS_LERP_VALUE<V>) {
    return Make(std::make_unique<detail::LerpDriver<V, Getter, Setter>>(std::move(getter), std::move(setter),
                                                                        endValue),
                duration);
  } else if constexpr (std::is_same_v<V, int>) {
    return Make(
        std::make_unique<detail::IntDriver<Getter, Setter>>(std::move(getter), std::move(setter), endValue),
        duration);
  } else if constexpr (std::is_same_v<V, glm::quat>) {
    return Make(
        std::make_unique<detail::QuatDriver<Getter, Setter>>(std::move(getter), std::move(setter), endValue),
        duration);
  } else {
    static_assert(detail::ALWAYS_FALSE<V>, "To() tweens float, int, glm::vec2/3/4 and glm::quat");
  }
}

template <class Getter, class Setter>
TweenHandle TweenManager::RotateEuler(Getter getter, Setter setter, glm::vec3 endDegrees, float duration,
                                      RotateMode mode) {
  return Make(std::make_unique<detail::EulerDriver<Getter, Setter>>(std::move(getter), std::move(setter),
                                                                    endDegrees, mode == RotateMode::Shortest),
              duration);
}

template <class Getter, class Setter>
TweenHandle TweenManager::RotateLocalAxes(Getter getter, Setter setter, glm::vec3 byDegrees, float duration) {
  return Make(std::make_unique<detail::LocalAxesDriver<Getter, Setter>>(std::move(getter), std::move(setter),
                                                                        byDegrees),
              duration);
}

template <class Getter, class Setter>
TweenHandle TweenManager::Punch(Getter getter, Setter setter, glm::vec3 punch, float duration, int vibrato,
                                float elasticity) {
  return Make(
      std::make_unique<detail::OffsetPathDriver<Getter, Setter>>(
          std::move(getter), std::move(setter), detail::PunchOffsets(punch, duration, vibrato, elasticity)),
      duration);
}

template <class Getter, class Setter>
TweenHandle TweenManager::Shake(Getter getter, Setter setter, float duration, glm::vec3 strength, int vibrato,
                                float randomness, bool isFadeOut) {
  return Make(std::make_unique<detail::OffsetPathDriver<Getter, Setter>>(
                  std::move(getter), std::move(setter),
                  detail::ShakeOffsets(random_, strength, duration, vibrato, randomness, isFadeOut)),
              duration);
}

}  // namespace engine::tween
