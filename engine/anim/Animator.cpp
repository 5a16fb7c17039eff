/*
 * Plays a controller's states on one object. Advance makes sure a state is entered, then Step
 * spends the frame's time in slices that end at exit times, firing the events of each slice and
 * taking ready transitions between them, and ApplyPose samples the clip at the time reached. These
 * methods share the state index, its time, the triggers and a count of entries. Event methods may
 * call back into the animator in the middle of a slice, so FireEvents checks after each one
 * whether it was disabled or entered a state anew.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/detail/ClipBinding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::anim {
namespace {

// More state changes than this in one frame means exit times that chase each other (two
// states leaving at exit time 0 to each other, say); the rest waits for the next frame.
constexpr int MAX_TRANSITIONS_PER_FRAME = 16;

}  // namespace

// Defined here, where ClipBinding is a complete type, because the header only declares it and
// bindings_ owns such objects through unique_ptr.
Animator::Animator() = default;
Animator::~Animator() = default;

std::string Animator::Who() const {
  return "Animator on '" + name() + "'";
}

void Animator::SetController(AnimatorController* controller) {
  controller_ = controller;
  state_ = -1;
  triggers_.clear();
  bindings_.clear();
  EnsureState();
}

// Does nothing once a state is entered, so any method may call it first. It also sizes triggers_
// to the controller's list, which makes the trigger indices valid.
void Animator::EnsureState() {
  if (controller_ == nullptr || state_ >= 0) return;
  triggers_.assign(controller_->triggers.size(), false);
  Enter(controller_->defaultStateIndex());
}

// Entering the current state again counts as a restart: the index stays the same, but the new
// generation lets FireEvents notice it.
void Animator::Enter(int state) {
  state_ = state;
  time_ = 0.0;
  isFresh_ = true;
  ++generation_;
}

// Needs a controller and an entered state; Advance ensures both before the methods that use this
// run.
const AnimatorState& Animator::CurrentState() const {
  return controller_->states[static_cast<std::size_t>(state_)];
}

void Animator::SetTrigger(const std::string& triggerName) {
  if (controller_ == nullptr) {
    Log::Error(Who() + " has no controller to take the trigger '" + triggerName + "'");
    return;
  }
  // Must precede the write below: before the first entry triggers_ is empty, and entering later
  // would wipe the trigger.
  EnsureState();
  int index = controller_->FindTrigger(triggerName);
  if (index < 0) {
    Log::Error(Who() + ": controller '" + controller_->name() + "' has no trigger '" + triggerName + "'");
    return;
  }
  triggers_[static_cast<std::size_t>(index)] = true;
}

void Animator::ResetTrigger(const std::string& triggerName) {
  if (controller_ == nullptr) return;
  EnsureState();
  int index = controller_->FindTrigger(triggerName);
  if (index >= 0) triggers_[static_cast<std::size_t>(index)] = false;
}

bool Animator::IsTriggerSet(const std::string& triggerName) const {
  if (controller_ == nullptr || state_ < 0) return false;
  int index = controller_->FindTrigger(triggerName);
  return index >= 0 && triggers_[static_cast<std::size_t>(index)];
}

bool Animator::Play(const std::string& stateName) {
  if (controller_ == nullptr) {
    Log::Error(Who() + " has no controller to play '" + stateName + "'");
    return false;
  }
  EnsureState();
  int index = controller_->FindState(stateName);
  if (index < 0) {
    Log::Error(Who() + ": controller '" + controller_->name() + "' has no state '" + stateName + "'");
    return false;
  }
  // Triggers already set stay set, and the new pose is written by the next Advance.
  Enter(index);
  return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  AnimatorStateInfo info;
  if (layerIndex != 0) {
    Log::Error(Who() + ": there is no layer " + std::to_string(layerIndex) + ", only layer 0");
    return info;
  }
  if (controller_ == nullptr) return info;
  // Before its first use the animator is in its default state at time 0.
  const AnimatorState& state =
      controller_->states[static_cast<std::size_t>(state_ >= 0 ? state_ : controller_->defaultStateIndex())];
  info.name = state.name;
  info.length = state.length();
  info.loop = state.isLooping();
  // Not wrapped: 3.75 seconds into a clip of 1.5 gives 2.5.
  info.normalizedTime = state_ >= 0 ? static_cast<float>(time_ / state.length()) : 0.0f;
  return info;
}

void Animator::Rebind() {
  // ApplyPose builds each binding again when it next needs it.
  bindings_.clear();
}

void Animator::OnEnable() {
  system_ = AnimatorSystem::Of(engine());
  if (system_ != nullptr) {
    system_->Add(*this);
  } else if (!hasReportedNoSystem_) {
    hasReportedNoSystem_ = true;
    Log::Error(Who() + ": the engine has no AnimatorSystem, so it does not play");
  }
}

void Animator::OnDisable() {
  if (system_ != nullptr) system_->Remove(*this);
  system_ = nullptr;
}

void Animator::Advance(float deltaTime) {
  if (controller_ == nullptr || !isActiveAndEnabled()) return;
  EnsureState();
  // False means an event disabled the animator, which then must not write a pose.
  if (Step(deltaTime)) ApplyPose();
}

// Trigger and exit time must both be met if both are given; with neither, the transition is ready
// at once. The time compared is not wrapped, so with a length of 2 an exit time of 1.5 is reached
// at 3 seconds, in a looping clip's second pass.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.triggerIndex >= 0 && !triggers_[static_cast<std::size_t>(t.triggerIndex)]) return false;
  return !t.hasExitTime || time_ >= static_cast<double>(t.exitTime) * CurrentState().length();
}

const AnimatorTransition* Animator::ReadyTransition() const {
  // Transitions from any state are tried first, and the first that holds wins.
  for (const AnimatorTransition& t : controller_->anyStateTransitions)
    if (Holds(t)) return &t;
  for (int i : controller_->TransitionsFrom(state_)) {
    const AnimatorTransition& t = controller_->transitions[static_cast<std::size_t>(i)];
    if (Holds(t)) return &t;
  }
  return nullptr;
}

bool Animator::Step(float deltaTime) {
  // Real seconds still to play this frame. Time that is not finite could never be used up
  // (nan stays nan): such a frame plays nothing, as does a speed that is not finite.
  double remaining = std::isfinite(deltaTime) ? static_cast<double>(deltaTime) : 0.0;
  int transitions = 0;
  bool hasPlayed = false;  // the current state's time moved during this frame
  while (true) {
    if (const AnimatorTransition* t = ReadyTransition()) {
      // The 17th change is refused; the animator stays in the state it has reached and shows its
      // pose.
      if (++transitions > MAX_TRANSITIONS_PER_FRAME) {
        Log::Error(Who() + ": controller '" + controller_->name() + "' changes state more than " +
                   std::to_string(MAX_TRANSITIONS_PER_FRAME) + " times in one frame; check its exit times");
        return true;
      }
      // A state left in the middle of a frame still shows where it ended (a clip's last pose).
      if (hasPlayed) ApplyPose();
      if (t->triggerIndex >= 0) triggers_[static_cast<std::size_t>(t->triggerIndex)] = false;
      Enter(t->toState);
      hasPlayed = false;
      continue;
    }
    const AnimatorState& state = CurrentState();
    double rate = static_cast<double>(speed_) * state.speed;
    // Tested after the transitions, so a paused animator or a frame of zero length still changes
    // state on a trigger.
    if (!(remaining > 0.0) || rate == 0.0 || !std::isfinite(rate)) return true;
    if (rate < 0.0) {
      time_ = std::max(0.0, time_ + remaining * rate);
      return true;
    }
    // Play up to the end of the frame or the first exit time on the way, whichever is first.
    double end = time_ + remaining * rate;
    double stop = end;
    // With time 1, 0.5 seconds remaining and rate 2, end is 2. An exit at 0.75 of a length of 2
    // lies at 1.5, so stop becomes 1.5 and 0.25 seconds remain for the next slice. Exits at or
    // before time_ were already offered by ReadyTransition.
    for (int i : controller_->TransitionsFrom(state_)) {
      const AnimatorTransition& t = controller_->transitions[static_cast<std::size_t>(i)];
      if (!t.hasExitTime || (t.triggerIndex >= 0 && !triggers_[static_cast<std::size_t>(t.triggerIndex)]))
        continue;
      double at = static_cast<double>(t.exitTime) * state.length();
      if (at > time_ && at < stop) stop = at;
    }
    double from = time_;
    bool includeStart = isFresh_;
    // Cleared before the events run, because Play() inside one sets it again for the state it
    // enters.
    isFresh_ = false;
    hasPlayed = true;
    // Set to exactly 0 at the frame's end, so rounding leaves no sliver of time to play.
    remaining = stop == end ? 0.0 : remaining - (stop - from) / rate;
    Outcome outcome = FireEvents(from, stop, includeStart);
    if (outcome == Outcome::Stopped) return false;
    // The rest of the frame is dropped, and time_ must not be overwritten with stop, as it now
    // belongs to the newly entered state.
    if (outcome == Outcome::Restarted) return true;
    // The loop runs again even with no time left, so an exit reached just now, or a trigger set by
    // an event, is acted on in this frame.
    time_ = stop;
  }
}

Animator::Outcome Animator::FireEvents(double from, double to, bool includeStart) {
  const AnimatorState& state = CurrentState();
  const AnimationClip* clip = state.clip;
  if (clip == nullptr || clip->events.empty()) return Outcome::Continue;
  unsigned generation = generation_;
  // The window leaves out its start unless the state is fresh. An event at 1.5 thus fires in the
  // slice from 1 to 1.5 and not again in the one from 1.5 to 2.
  auto isDue = [&](double at) { return (includeStart ? at >= from : at > from) && at <= to; };
  // Each event sees the state's time at its own moment; if one stops the animator, the
  // time stays there, so the events after it are still ahead.
  auto fire = [&](const AnimationEvent& e, double at) {
    time_ = at;
    Dispatch(*clip, e);
    if (!isActiveAndEnabled()) return Outcome::Stopped;
    if (generation_ != generation) return Outcome::Restarted;
    return Outcome::Continue;
  };
  if (!state.isLooping()) {
    for (const AnimationEvent& e : clip->events) {
      if (!isDue(e.time)) continue;
      if (Outcome o = fire(e, e.time); o != Outcome::Continue) return o;
    }
    return Outcome::Continue;
  }
  // Every pass through the clip that the window touches, in order.
  double length = clip->length;
  // With length 2 and a window from 1.5 to 4.25, passes 0 to 2 are tried; an event at 0.5 falls at
  // 0.5, 2.5 and 4.5, and only 2.5 is due.
  auto firstPass = static_cast<long long>(std::floor(from / length));
  auto lastPass = static_cast<long long>(std::floor(to / length));
  for (long long pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& e : clip->events) {
      double at = static_cast<double>(pass) * length + e.time;
      if (!isDue(at)) continue;
      if (Outcome o = fire(e, at); o != Outcome::Continue) return o;
    }
  }
  return Outcome::Continue;
}

void Animator::Dispatch(const AnimationClip& clip, const AnimationEvent& event) {
  bool isReceived = false;
  const auto& components = gameObject().components();
  for (std::size_t i = 0; i < components.size(); ++i) {  // by index: a method may add components
    Component& component = *components[i];
    auto* receiver = dynamic_cast<IAnimationEventReceiver*>(&component);
    if (receiver == nullptr || !receiver->AnimationMethods().Has(event.function)) continue;
    isReceived = true;
    // A standard exception is logged and the remaining components still get the event. It counts
    // as received, so the message below is not added.
    try {
      receiver->AnimationMethods().Invoke(event.function, component);
    } catch (const std::exception& e) {
      Log::Error(Who() + ": event '" + event.function + "' of clip '" + clip.name + "': " + e.what());
    }
  }
  if (!isReceived)
    Log::Error(clip.file() + ": event '" + event.function + "': no component of '" + name() +
               "' has a method of that name");
}

void Animator::ApplyPose() {
  const AnimatorState& state = CurrentState();
  const AnimationClip* clip = state.clip;
  if (clip == nullptr) return;
  // One binding per clip, built on first use and shared by the states that play that clip.
  auto found =
      std::find_if(bindings_.begin(), bindings_.end(), [&](const auto& b) { return b.first == clip; });
  if (found == bindings_.end()) {
    bindings_.emplace_back(clip, std::make_unique<detail::ClipBinding>(*clip, transform()));
    // Adding to the vector invalidates the old iterator.
    found = bindings_.end() - 1;
  }
  double length = clip->length;
  // At 3.75 seconds a clip of 1.5 is sampled at 0.75 if looping, else at 1.5. Wrapping in double
  // before narrowing to float keeps precision after long play.
  double at = state.isLooping() ? std::fmod(time_, length) : std::min(time_, length);
  found->second->Apply(static_cast<float>(at));
}

}  // namespace engine::anim
