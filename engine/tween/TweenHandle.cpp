/*
 * Each call on a handle looks its slot up again through the manager, and does nothing or returns a
 * neutral value when the tween is gone. Setters write straight into the slot; the controls that
 * jump or end a tween hand the work to the manager. Timing settings and controls also require that
 * no sequence owns the tween. The sequence builders only forward to the manager, which resolves
 * and checks the handles itself.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine::tween {

using detail::NO_SLOT;
using detail::Slot;

// Null for a default-constructed handle, and for one whose slot was killed or now serves another
// tween. The pointer is looked up anew in each call and not stored in the handle.
template <class Self>
Slot* BasicHandle<Self>::Find() const {
  return manager_ != nullptr ? manager_->Find(index_, generation_) : nullptr;
}

template <class Self>
Self& BasicHandle<Self>::SetEase(Ease ease) {
  if (Slot* s = Find()) {
    s->ease = ease;
    // Drops a custom curve set earlier, so that it does not stay beside the newly chosen ease.
    if (s->extras) s->extras->customEase = nullptr;
  }
  return Me();
}

template <class Self>
Self& BasicHandle<Self>::SetEase(std::function<float(float)> curve) {
  if (Slot* s = Find()) s->GetExtras().customEase = std::move(curve);
  return Me();
}

// Refused once a sequence owns the tween, because AddItem has already counted the delay into the
// sequence's length. Negative delays become 0.
template <class Self>
Self& BasicHandle<Self>::SetDelay(float seconds) {
  Slot* s = Find();
  if (s != nullptr && !s->isStarted && s->parent == NO_SLOT) s->delay = std::max(0.0f, seconds);
  return Me();
}

template <class Self>
Self& BasicHandle<Self>::SetLoops(int loops, LoopType type) {
  Slot* s = Find();
  if (s != nullptr && !s->isStarted && s->parent == NO_SLOT) {
    // Any negative count is stored as -1, and 0 becomes 1: SetLoops(-5) repeats forever,
    // SetLoops(0) plays once.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
  }
  return Me();
}

template <class Self>
Self& BasicHandle<Self>::SetId(TweenId id) {
  if (Slot* s = Find()) s->GetExtras().id = std::move(id);
  return Me();
}

template <class Self>
Self& BasicHandle<Self>::SetTarget(const void* target) {
  if (Slot* s = Find()) s->GetExtras().target = target;
  return Me();
}

template <class Self>
Self& BasicHandle<Self>::SetLink(std::weak_ptr<const void> owner) {
  if (Slot* s = Find()) {
    s->GetExtras().link = std::move(owner);
    // An empty weak_ptr also reports itself expired, so the flag is what tells a tween without a
    // link from one whose owner has gone.
    s->hasLink = true;
  }
  return Me();
}

template <class Self>
Self& BasicHandle<Self>::SetAutoKill(bool isAutoKill) {
  if (Slot* s = Find()) s->isAutoKill = isAutoKill;
  return Me();
}

template <class Self>
Self& BasicHandle<Self>::SetUpdate(bool isIndependentUpdate) {
  if (Slot* s = Find()) s->isIndependent = isIndependentUpdate;
  return Me();
}

// Each event holds one function, so setting it again replaces the earlier one; the same goes for
// the callbacks below.
template <class Self>
Self& BasicHandle<Self>::OnStart(std::function<void()> fn) {
  if (Slot* s = Find()) s->GetExtras().onStart = std::move(fn);
  return Me();
}

template <class Self>
Self& BasicHandle<Self>::OnUpdate(std::function<void()> fn) {
  if (Slot* s = Find()) s->GetExtras().onUpdate = std::move(fn);
  return Me();
}

template <class Self>
Self& BasicHandle<Self>::OnStepComplete(std::function<void()> fn) {
  if (Slot* s = Find()) s->GetExtras().onStepComplete = std::move(fn);
  return Me();
}

template <class Self>
Self& BasicHandle<Self>::OnComplete(std::function<void()> fn) {
  if (Slot* s = Find()) s->GetExtras().onComplete = std::move(fn);
  return Me();
}

template <class Self>
Self& BasicHandle<Self>::OnKill(std::function<void()> fn) {
  if (Slot* s = Find()) s->GetExtras().onKill = std::move(fn);
  return Me();
}

template <class Self>
void BasicHandle<Self>::Pause() {
  Slot* s = Find();
  if (s != nullptr && s->parent == NO_SLOT) s->isPlaying = false;
}

// Sets only the flag: a completed tween stays complete, and needs Restart to run again.
template <class Self>
void BasicHandle<Self>::Play() {
  Slot* s = Find();
  if (s != nullptr && s->parent == NO_SLOT) s->isPlaying = true;
}

template <class Self>
void BasicHandle<Self>::Restart() {
  Slot* s = Find();
  if (s != nullptr && s->parent == NO_SLOT) manager_->Restart(*s);
}

template <class Self>
void BasicHandle<Self>::Complete() {
  Slot* s = Find();
  if (s == nullptr || s->parent != NO_SLOT) return;
  manager_->CompleteNow(*s);
  // Tested after the jump, so a tween that the jump leaves incomplete lives on, as does one with
  // auto-kill off.
  if (s->isComplete && s->isAutoKill) manager_->KillSlot(*s, true);
}

// Ends the tween whatever its auto-kill setting. The jump comes first, since the slot must still
// be alive for it.
template <class Self>
void BasicHandle<Self>::Kill(bool complete) {
  Slot* s = Find();
  if (s == nullptr || s->parent != NO_SLOT) return;
  if (complete) manager_->CompleteNow(*s);
  manager_->KillSlot(*s, true);
}

// Stays true for a completed tween that has auto-kill off.
template <class Self>
bool BasicHandle<Self>::IsActive() const {
  return Find() != nullptr;
}

// Reads the tween's own flags, so it is already true during the delay if the tween is not paused.
template <class Self>
bool BasicHandle<Self>::IsPlaying() const {
  const Slot* s = Find();
  return s != nullptr && s->isPlaying && !s->isComplete;
}

template <class Self>
bool BasicHandle<Self>::IsComplete() const {
  const Slot* s = Find();
  return s != nullptr && s->isComplete;
}

template <class Self>
float BasicHandle<Self>::Elapsed() const {
  const Slot* s = Find();
  if (s == nullptr) return 0.0f;
  // The position includes the delay: with a delay of 2, position 1.5 gives 0 and position 5 gives
  // 3.
  return static_cast<float>(std::max(0.0, s->position - static_cast<double>(s->delay)));
}

template <class Self>
float BasicHandle<Self>::Duration() const {
  const Slot* s = Find();
  if (s == nullptr) return 0.0f;
  // A sequence's length lives in its timeline data and grows as items are added.
  return s->isSequence ? static_cast<float>(s->sequence->duration) : s->duration;
}

// The member templates are defined only in this file, so these two instantiations supply them to
// every other user. They must stay below the definitions, because an explicit instantiation covers
// only members already defined.
template class BasicHandle<TweenHandle>;
template class BasicHandle<SequenceHandle>;

// Both handles name the same slot. This conversion is what lets a sequence be passed to Append or
// Join and so be nested.
TweenHandle::TweenHandle(const SequenceHandle& sequence)
    : BasicHandle(sequence.manager_, sequence.index_, sequence.generation_) {}

// The null test covers only a default-constructed handle; a stale one is turned away by the
// manager's own lookup.
SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
  if (manager_ != nullptr) manager_->AddItem(*this, tween, TweenManager::Place::Append, 0.0);
  return *this;
}

SequenceHandle& SequenceHandle::Join(TweenHandle tween) {
  if (manager_ != nullptr) manager_->AddItem(*this, tween, TweenManager::Place::Join, 0.0);
  return *this;
}

// A negative time is raised to 0 by the manager.
SequenceHandle& SequenceHandle::Insert(float at, TweenHandle tween) {
  if (manager_ != nullptr) manager_->AddItem(*this, tween, TweenManager::Place::Insert, at);
  return *this;
}

SequenceHandle& SequenceHandle::Prepend(TweenHandle tween) {
  if (manager_ != nullptr) manager_->AddItem(*this, tween, TweenManager::Place::Prepend, 0.0);
  return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (manager_ != nullptr) manager_->AddInterval(*this, seconds, false);
  return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
  if (manager_ != nullptr) manager_->AddInterval(*this, seconds, true);
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
  // The time is ignored when appending; the callback lands at the current end.
  if (manager_ != nullptr) manager_->AddCallback(*this, std::move(fn), 0.0, true);
  return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> fn) {
  if (manager_ != nullptr) manager_->AddCallback(*this, std::move(fn), at, false);
  return *this;
}

}  // namespace engine::tween
