// Handles to tweens and sequences: small values that name a tween by slot and generation,
// so they stay safe after the tween is gone (IsActive() is false and every call is ignored).
// A handle must not be used after its TweenManager is destroyed. Depends on nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine::tween {

class TweenManager;
class TweenHandle;
class SequenceHandle;
namespace detail {
struct Slot;
}

// Restart jumps back to the start; Yoyo plays every other loop backwards; Incremental starts each
// loop where the previous one ended, so the change is added again (for sequences it acts as Restart).
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

// Settings and controls shared by tweens and sequences; setters return the handle for chaining.
template <class Self>
class BasicHandle {
 public:
  BasicHandle() = default;

  Self& SetEase(Ease ease);
  Self& SetEase(std::function<float(float)> curve);  // custom curve over 0..1
  Self& SetDelay(float seconds);                     // before the first loop; ignored once started
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 = forever; ignored once started
  Self& SetId(TweenId id);                                       // for TweenManager::KillById
  Self& SetTarget(const void* target);                           // what it animates, for KillByTarget
  // Kills the tween silently (no callbacks, no more writes) once `owner` has expired.
  Self& SetLink(std::weak_ptr<const void> owner);
  Self& SetAutoKill(bool isAutoKill);  // true by default: killed when complete
  // Runs on the unscaled frame time instead of the scaled one.
  Self& SetUpdate(bool isIndependentUpdate);

  // Callbacks, in the order they can fire within one update: OnStart (once, when the delay is over),
  // OnUpdate (after every write), OnStepComplete (end of each loop), OnComplete, OnKill.
  Self& OnStart(std::function<void()> fn);
  Self& OnUpdate(std::function<void()> fn);
  Self& OnStepComplete(std::function<void()> fn);
  Self& OnComplete(std::function<void()> fn);
  Self& OnKill(std::function<void()> fn);

  // Controls; a tween owned by a sequence is controlled through its sequence and ignores these.
  void Pause();
  void Play();
  void Restart();   // back to the captured start value, delay included, and playing
  void Complete();  // jump to the end (the end of the current loop when looping forever), firing callbacks
  // Stops where it is, or first jumps to the end when `complete`; fires OnKill.
  void Kill(bool complete = false);

  bool IsActive() const;  // alive: not killed, not auto-killed after completing
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed() const;   // seconds played after the delay, all loops together
  float Duration() const;  // seconds of one loop

 private:
  BasicHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}
  detail::Slot* Find() const;
  Self& Me() { return static_cast<Self&>(*this); }

  TweenManager* manager_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;

  friend class TweenManager;
  friend class TweenHandle;
  friend class SequenceHandle;
};

class TweenHandle : public BasicHandle<TweenHandle> {
 public:
  TweenHandle() = default;
  TweenHandle(const SequenceHandle& sequence);  // NOLINT: a sequence is a tween too

 private:
  using BasicHandle::BasicHandle;
  friend class TweenManager;
};

// A timeline of owned tweens and callbacks. Items are added before the sequence first updates;
// a tween added to it must be fresh (not yet updated, not in another sequence) and is then
// owned by it. Infinite loops of an item play once.
class SequenceHandle : public BasicHandle<SequenceHandle> {
 public:
  SequenceHandle() = default;

  SequenceHandle& Append(TweenHandle tween);            // at the end
  SequenceHandle& Join(TweenHandle tween);              // with the item added last
  SequenceHandle& Insert(float at, TweenHandle tween);  // at `at` seconds
  SequenceHandle& Prepend(TweenHandle tween);           // at the start, pushing everything later
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& PrependInterval(float seconds);
  SequenceHandle& AppendCallback(std::function<void()> fn);
  SequenceHandle& InsertCallback(float at, std::function<void()> fn);

 private:
  using BasicHandle::BasicHandle;
  friend class TweenManager;
};

extern template class BasicHandle<TweenHandle>;
extern template class BasicHandle<SequenceHandle>;

}  // namespace engine::tween
