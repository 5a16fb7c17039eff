// Playback of tweens and sequences: moving a slot to a point of its timeline, with the
// callbacks crossed on the way. Every move bumps the slot's serial; a callback that moves,
// restarts or kills the same slot makes the interrupted move stop where it is.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

using detail::Extras;
using detail::NO_SLOT;
using detail::SequenceData;
using detail::SequenceItem;
using detail::Slot;

namespace {

// Timeline points closer than this count as reached, so sums of float frame times do not
// finish a tween one frame late.
constexpr double EPS = 1e-6;

double LoopDuration(const Slot& s) {
  return s.isSequence ? s.sequence->duration : static_cast<double>(s.duration);
}

double FullDuration(const Slot& s) {
  return s.loops < 0 ? std::numeric_limits<double>::infinity() : LoopDuration(s) * s.loops;
}

bool IsInterrupted(const Slot& s, std::uint32_t serial) {
  return s.isKilled || s.serial != serial;
}

bool IsLinkExpired(const Slot& s) {
  return s.hasLink && s.extras->link.expired();
}

// Where on its timeline a slot is: the loop, the progress 0..1 through it and whether that is the end.
struct Point {
  int loop = 0;
  double progress = 0.0;
  bool isEnd = false;
  int steps = 0;  // loops completed
};

Point Locate(const Slot& s, double p) {
  Point pt;
  if (p >= FullDuration(s) - EPS) {
    pt.isEnd = true;
    pt.loop = s.loops - 1;
    pt.progress = 1.0;
    pt.steps = s.loops;
    return pt;
  }
  // Multiplying by the stored inverse keeps divisions out of the per-frame path; p >= 0, so the cast floors.
  const double q = p * s.inverseLoop;
  pt.loop = static_cast<int>(q + EPS * s.inverseLoop);
  pt.progress = std::clamp(q - pt.loop, 0.0, 1.0);
  pt.steps = pt.loop;
  return pt;
}

bool IsMirrored(const Slot& s, int loop) {
  return s.loopType == LoopType::Yoyo && loop % 2 == 1;
}

// The common frame of a started plain tween with no callbacks or link, moving forward
// within its timeline: the same result as Goto, without the bookkeeping. False when the
// move is anything else, and nothing was done. Always inlined into the update walk, where
// a call per tween and frame costs as much as the work.
[[gnu::always_inline]] inline bool AdvancePlain(Slot& s, double t) {
  if (s.isSequence || !s.isStarted || s.extras || s.hasLink || s.isComplete || !(t >= s.position) ||
      s.position < s.delay - EPS)
    return false;
  const Point pt = Locate(s, std::max(0.0, t - s.delay));
  if (pt.isEnd) return false;  // completing: callbacks and the kill take the full path
  ++s.serial;
  s.position = t;
  float u = s.inverseLoop == 0.0 ? 1.0f : static_cast<float>(pt.progress);
  if (IsMirrored(s, pt.loop)) u = 1.0f - u;
  s.driver->Apply(u, s.loopType == LoopType::Incremental ? pt.loop : 0, detail::EaseRef{s.ease, nullptr});
  s.stepsDone = std::max(s.stepsDone, pt.steps);  // loops ended on the way; none has a callback
  return true;
}

}  // namespace

void TweenManager::Fire(Slot& s, std::function<void()> Extras::*which) {
  if (!s.extras) return;
  std::function<void()>& stored = (*s.extras).*which;
  if (!stored) return;
  // Called from a local so that the callback may replace itself or kill its tween.
  std::function<void()> fn = std::move(stored);
  stored = nullptr;
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("Tween callback failed: ") + e.what());
  } catch (...) {
    Log::Error("Tween callback failed");
  }
  std::function<void()>& again = (*s.extras).*which;
  if (!again) again = std::move(fn);
}

void TweenManager::Goto(Slot& s, double t) {
  if (s.isKilled) return;
  if (IsLinkExpired(s)) {
    KillSlot(s, false);
    return;
  }
  const bool wasStarted = s.isStarted && s.position >= s.delay - EPS;
  if (t < s.delay - EPS) {
    // Before the start: a tween that had begun goes back to its start value.
    if (wasStarted) {
      ++s.serial;
      if (s.isSequence) {
        RewindItems(s);
      } else {
        s.driver->Apply(0.0f, 0, s.Curve());
      }
    }
    s.position = t;
    s.stepsDone = 0;
    s.isComplete = false;
    return;
  }
  if (s.isComplete && t >= s.delay + FullDuration(s) - EPS) return;  // already resting at the end
  const std::uint32_t serial = ++s.serial;
  if (!s.isStarted) {
    s.isStarted = true;
    if (s.isSequence) {
      std::stable_sort(s.sequence->items.begin(), s.sequence->items.end(),
                       [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
    } else {
      s.driver->Capture();
    }
    const double loopDur = LoopDuration(s);
    s.inverseLoop = loopDur > 0.0 ? 1.0 / loopDur : 0.0;
    if (s.loops < 0 && loopDur <= 0.0) s.loops = 1;  // an endless loop of nothing would never yield
    Fire(s, &Extras::onStart);
    if (IsInterrupted(s, serial)) return;
  }
  if (s.isSequence) {
    GotoSequence(s, t, serial);
  } else {
    GotoTween(s, t, serial);
  }
}

void TweenManager::GotoTween(Slot& s, double t, std::uint32_t serial) {
  const bool isForward = t >= s.position;
  const Point pt = Locate(s, std::max(0.0, t - s.delay));
  s.position = pt.isEnd ? s.delay + FullDuration(s) : t;

  float u = (pt.isEnd || s.inverseLoop == 0.0) ? 1.0f : static_cast<float>(pt.progress);
  if (IsMirrored(s, pt.loop)) u = 1.0f - u;
  s.driver->Apply(u, s.loopType == LoopType::Incremental ? pt.loop : 0, s.Curve());

  if (!isForward) s.stepsDone = pt.steps;
  FireAfterMove(s, pt.steps, pt.isEnd, isForward, serial);
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
  if (isUpdating_) return;  // a callback asking for another update inside this one
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{isUpdating_};
  isUpdating_ = true;
  // Only the tweens that existed when the update began; later ones start next frame.
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Slot& s = At(order_[i]);
    if (!s.isUsed || s.isKilled || s.parent != NO_SLOT || !s.isPlaying || s.isComplete) continue;
    const double t = s.position + static_cast<double>(s.isIndependent ? unscaledDt : scaledDt);
    if (!AdvancePlain(s, t)) Goto(s, t);
    if (s.isComplete && s.isAutoKill && !s.isKilled) KillSlot(s, true);
  }
  isUpdating_ = false;
  Flush();
}

void TweenManager::GotoSequence(Slot& s, double t, std::uint32_t serial) {
  SequenceData& seq = *s.sequence;
  const bool isForward = t >= s.position;
  const Point pt = Locate(s, std::max(0.0, t - s.delay));
  s.position = pt.isEnd ? s.delay + FullDuration(s) : t;
  const double loopDur = seq.duration;
  const detail::EaseRef curve = s.Curve();
  auto eased = [&](double progress) {
    return loopDur > 0.0 ? static_cast<double>(curve(static_cast<float>(progress))) * loopDur : 0.0;
  };

  if (isForward) {
    // Finish every loop that this move passes the end of; leftover time goes on into the next.
    while (s.stepsDone < pt.loop) {
      if (!MoveItems(s, eased(IsMirrored(s, s.stepsDone) ? 0.0 : 1.0), serial)) return;
      ++s.stepsDone;
      Fire(s, &Extras::onStepComplete);
      if (IsInterrupted(s, serial)) return;
      if (s.loopType != LoopType::Yoyo) RewindItems(s);
      seq.local = IsMirrored(s, s.stepsDone) ? seq.local : -1.0;
    }
  } else if (s.stepsDone != pt.loop) {
    s.stepsDone = pt.loop;
  }
  if (!MoveItems(s, eased(IsMirrored(s, pt.loop) ? 1.0 - pt.progress : pt.progress), serial)) return;

  FireAfterMove(s, pt.steps, pt.isEnd, isForward, serial);
}

void TweenManager::FireAfterMove(Slot& s, int steps, bool isEnd, bool isForward, std::uint32_t serial) {
  Fire(s, &Extras::onUpdate);
  if (IsInterrupted(s, serial)) return;
  if (!isForward) {
    s.isComplete = false;
    return;
  }
  while (s.stepsDone < steps) {
    ++s.stepsDone;
    Fire(s, &Extras::onStepComplete);
    if (IsInterrupted(s, serial)) return;
  }
  if (isEnd && !s.isComplete) {
    s.isComplete = true;
    Fire(s, &Extras::onComplete);
  }
}

bool TweenManager::MoveItems(Slot& s, double target, std::uint32_t serial) {
  SequenceData& seq = *s.sequence;
  const double from = seq.local;
  seq.local = target;
  const std::size_t n = seq.items.size();
  if (target >= from) {
    for (std::size_t i = 0; i < n; ++i) {
      SequenceItem& item = seq.items[i];
      if (item.slot == NO_SLOT) {
        if (item.start > from && item.start <= target && item.callback) {
          std::function<void()> fn = item.callback;  // a copy: the callback may kill the sequence
          try {
            fn();
          } catch (const std::exception& e) {
            Log::Error(std::string("Tween callback failed: ") + e.what());
          } catch (...) {
            Log::Error("Tween callback failed");
          }
        }
      } else {
        Goto(At(item.slot), target - item.start);
      }
      if (IsInterrupted(s, serial)) return false;
    }
  } else {
    // Backwards (yoyo): later items first, so earlier ones write last; no callbacks.
    for (std::size_t i = n; i-- > 0;) {
      SequenceItem& item = seq.items[i];
      if (item.slot != NO_SLOT) Goto(At(item.slot), target - item.start);
      if (IsInterrupted(s, serial)) return false;
    }
  }
  return true;
}

void TweenManager::RewindItems(Slot& s) {
  SequenceData& seq = *s.sequence;
  for (std::size_t i = seq.items.size(); i-- > 0;) {
    if (seq.items[i].slot != NO_SLOT) Goto(At(seq.items[i].slot), -1.0);
  }
  seq.local = -1.0;
}

void TweenManager::CompleteNow(Slot& s) {
  if (s.isKilled || s.isComplete) return;
  if (s.loops < 0) s.loops = s.stepsDone + 1;  // endless: finish the loop in progress
  Goto(s, s.delay + FullDuration(s));
}

void TweenManager::Restart(Slot& s) {
  if (s.isKilled) return;
  if (s.isStarted) Goto(s, -1.0);
  if (s.isKilled) return;
  ++s.serial;
  s.position = 0.0;
  s.stepsDone = 0;
  s.isComplete = false;
  s.isPlaying = true;
}

void TweenManager::KillSlot(Slot& s, bool isFiring) {
  if (s.isKilled) return;
  s.isKilled = true;
  s.isPlaying = false;
  isDirty_ = true;
  if (s.parent == NO_SLOT) dead_.push_back(s.index);
  if (isFiring && !IsLinkExpired(s)) Fire(s, &Extras::onKill);
  if (s.isSequence) {
    for (SequenceItem& item : s.sequence->items) {
      if (item.slot != NO_SLOT) KillSlot(At(item.slot), isFiring);
    }
  }
}

void TweenManager::Release(std::uint32_t index) {
  Slot& s = At(index);
  if (!s.isUsed) return;
  if (s.isSequence) {
    for (SequenceItem& item : s.sequence->items) {
      if (item.slot != NO_SLOT) Release(item.slot);
    }
  }
  const std::uint32_t generation = s.generation + 1;
  s = Slot();
  s.index = index;
  s.generation = generation;
  free_.push_back(index);
}

void TweenManager::Flush() {
  if (!isDirty_) return;
  isDirty_ = false;
  for (std::uint32_t index : dead_) Release(index);
  dead_.clear();
  std::erase_if(order_, [this](std::uint32_t index) {
    const Slot& s = At(index);
    return !s.isUsed || s.isKilled || s.parent != NO_SLOT;
  });
}

}  // namespace engine::tween
