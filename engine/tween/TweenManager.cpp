/*
 * Tweens and sequences live in slots that handles reach by index and generation, and order_ lists
 * the slots in use. A tween starts out independent; AddItem gives it to a sequence, after which
 * the bulk kills and the count pass over it and see only the sequence. Building guards the
 * timeline edits, which keep two values in step: the total duration, where Append places things,
 * and lastStart, where Join does.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

namespace engine::tween {

using detail::NO_SLOT;
using detail::SequenceData;
using detail::SequenceItem;
using detail::Slot;

TweenManager::TweenManager(std::uint64_t randomSeed) : random_(randomSeed) {}

TweenManager::~TweenManager() = default;

// The generation tells the slot's present tween from an earlier one that used the same index. A
// killed slot is hidden even while it is still marked as used.
Slot* TweenManager::Find(std::uint32_t index, std::uint32_t generation) const {
  if (index >= slotCount_) return nullptr;
  Slot& s = At(index);
  if (!s.isUsed || s.isKilled || s.generation != generation) return nullptr;
  return &s;
}

// Prefers a freed slot. Only isUsed and ease are set here, so a slot must be back at its defaults
// before its index enters free_.
std::uint32_t TweenManager::Allocate() {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = slotCount_++;
    // Growing adds a chunk and moves no slots, so Slot pointers stay valid when a callback creates
    // tweens.
    if (index / CHUNK >= chunks_.size()) chunks_.push_back(std::make_unique<Slot[]>(CHUNK));
    At(index).index = index;
  }
  Slot& s = At(index);
  s.isUsed = true;
  s.ease = defaultEase_;
  order_.push_back(index);
  return index;
}

TweenHandle TweenManager::Make(std::unique_ptr<detail::IDriver> driver, float duration) {
  const std::uint32_t index = Allocate();
  Slot& s = At(index);
  s.duration = std::max(0.0f, duration);
  s.driver = std::move(driver);
  return TweenHandle(this, index, s.generation);
}

SequenceHandle TweenManager::Sequence() {
  const std::uint32_t index = Allocate();
  Slot& s = At(index);
  s.isSequence = true;
  // Replaces the default ease from Allocate, so the timeline runs evenly unless the caller sets a
  // curve.
  s.ease = Ease::Linear;
  s.sequence = std::make_unique<SequenceData>();
  return SequenceHandle(this, index, s.generation);
}

template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  int count = 0;
  // The count is fixed up front, so tweens that callbacks append during the loop are not visited.
  // Indexing also survives a reallocation of order_.
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Slot& s = At(order_[i]);
    if (!s.isUsed || s.isKilled || s.parent != NO_SLOT || !pred(s)) continue;
    ++count;
    if (complete) CompleteNow(s);
    KillSlot(s, true);
  }
  return count;
}

int TweenManager::KillById(const TweenId& id, bool complete) {
  // Two None ids compare equal, so without this an empty id would match tweens that have extras
  // but no id.
  if (id.IsNone()) return 0;
  return KillWhere([&](const Slot& s) { return s.extras && s.extras->id == id; }, complete);
}

int TweenManager::KillByTarget(const void* target, bool complete) {
  if (target == nullptr) return 0;
  return KillWhere([&](const Slot& s) { return s.extras && s.extras->target == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const Slot&) { return true; }, complete);
}

// A sequence counts as one whatever it holds. Paused tweens count too.
int TweenManager::ActiveCount() const {
  int count = 0;
  for (std::uint32_t index : order_) {
    const Slot& s = At(index);
    if (s.isUsed && !s.isKilled && s.parent == NO_SLOT) ++count;
  }
  return count;
}

// A stale handle gives null silently; a started or nested sequence is logged. Nesting closes it
// because the parent has already counted its length.
Slot* TweenManager::Building(const SequenceHandle& sequence) {
  Slot* seq = sequence.Find();
  if (seq == nullptr) return nullptr;
  if (seq->isStarted || seq->parent != NO_SLOT) {
    Log::Error("Tween sequence: items can only be added before it starts and while it is not nested");
    return nullptr;
  }
  return seq;
}

void TweenManager::AddItem(const SequenceHandle& sequence, const TweenHandle& item, Place place, double at) {
  Slot* seq = Building(sequence);
  if (seq == nullptr) return;
  Slot* child = item.Find();
  if (child == nullptr || child == seq || child->parent != NO_SLOT || child->isStarted) {
    Log::Error("Tween sequence: only a fresh tween that no sequence owns can be added");
    return;
  }
  child->parent = seq->index;
  child->isPlaying = true;
  // An endless item would have no finite span to place on the timeline.
  if (child->loops < 0) child->loops = 1;
  isDirty_ = true;  // leaves the update order at the next flush

  SequenceData& data = *seq->sequence;
  // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops span 6.5 seconds.
  const double span =
      static_cast<double>(child->delay) +
      (child->isSequence ? child->sequence->duration : static_cast<double>(child->duration)) * child->loops;
  double start = 0.0;
  switch (place) {
    case Place::Append:
      start = data.duration;
      break;
    case Place::Join:
      start = data.lastStart;
      break;
    case Place::Insert:
      start = std::max(0.0, at);
      break;
    case Place::Prepend:
      // Everything already placed moves back by the span, leaving room for the new item at 0.
      for (SequenceItem& other : data.items) other.start += span;
      data.duration += span;
      break;
  }
  // Join leaves lastStart alone, so several joined tweens share one start.
  if (place != Place::Join) data.lastStart = start;
  // An item extends the sequence only if it ends later: with duration 5, a 3-second item at 4
  // gives 7, while a 2-second one at 1 leaves 5.
  data.duration = std::max(data.duration, start + span);
  SequenceItem entry;
  entry.start = start;
  entry.slot = child->index;
  data.items.push_back(std::move(entry));
}

// Adds time but no item. With duration 2, appending 1 second sets lastStart to 2 and duration to
// 3, so a following Join starts at 2 and an Append at 3.
void TweenManager::AddInterval(const SequenceHandle& sequence, double seconds, bool isPrepend) {
  Slot* seq = Building(sequence);
  if (seq == nullptr) return;
  SequenceData& data = *seq->sequence;
  seconds = std::max(0.0, seconds);
  if (isPrepend) {
    for (SequenceItem& other : data.items) other.start += seconds;
    data.lastStart = 0.0;
  } else {
    data.lastStart = data.duration;
  }
  data.duration += seconds;
}

void TweenManager::AddCallback(const SequenceHandle& sequence, std::function<void()> fn, double at,
                               bool isAppend) {
  Slot* seq = Building(sequence);
  if (seq == nullptr) return;
  SequenceData& data = *seq->sequence;
  SequenceItem entry;
  entry.start = isAppend ? data.duration : std::max(0.0, at);
  entry.callback = std::move(fn);
  // A callback takes no time but counts as the last item, so a following Join starts together with
  // it.
  data.lastStart = entry.start;
  data.duration = std::max(data.duration, entry.start);
  data.items.push_back(std::move(entry));
}

}  // namespace engine::tween
