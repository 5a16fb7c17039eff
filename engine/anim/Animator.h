// The Animator component: plays an AnimatorController on its object. It moves between the
// controller's states by triggers and exit times, writes the current state's clip to the
// objects under it and fires the clip's events, once per frame in the engine's animator
// phase (see AnimatorSystem). Depends on core and the clip and controller types.
//
// Time: a state's time grows by deltaTime x speed x the state's speed multiplier; its
// normalised time (time / clip length) keeps growing past 1, for looping states too, and
// the clip is sampled at the time wrapped into the clip (looping) or held at its end. An
// exit-time transition happens at the exact moment its time is reached: the state left
// writes its pose at that moment, and the rest of the frame is played in the next state.
// Only the properties a clip animates are written. Events fire once each time the state's time
// crosses them, in time order, across loop wraps too; an event at 0 fires when a state is
// entered or restarted. A disabled (or inactive) animator neither advances nor writes and
// keeps its state, time and triggers until enabled again. A negative speed runs the time
// back towards 0 without firing events.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Fwd.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"

namespace engine::anim {

namespace detail {
class ClipBinding;
}
struct AnimatorStateInfo {
  std::string name;             // the state's name; empty without a controller
  float normalizedTime = 0.0f;  // time / length, growing past 1
  float length = 0.0f;          // seconds of the state's clip (1 for an empty state)
  bool loop = false;
  bool IsName(const std::string& stateName) const { return name == stateName; }
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  AnimatorController* controller() const { return controller_; }
  // Changes the controller; the animator starts over in its default state, no trigger set.
  void SetController(AnimatorController* controller);

  // Sets a trigger of the controller until a transition consumes it or it is reset; an
  // unknown name logs an error line.
  void SetTrigger(const std::string& triggerName);
  void ResetTrigger(const std::string& triggerName);
  bool IsTriggerSet(const std::string& triggerName) const;

  // Restarts the state called `stateName` at time 0; false (and an error line) if the
  // controller has no such state.
  bool Play(const std::string& stateName);

  // Playback speed multiplier; 0 pauses, 1 is normal.
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // The current state; only layer 0 exists (another index logs an error line).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;

  // Resolves the clips' target objects again (after the hierarchy under it changed).
  void Rebind();

  // Animator phase, called by the AnimatorSystem: advance by `deltaTime` scaled seconds.
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  bool IsPassive() const override { return true; }

  static void Describe(FieldList<Animator>& f) { f.Add("controller", &Animator::controller_); }

 private:
  friend class AnimatorSystem;
  enum class Outcome { Continue, Restarted, Stopped };

  void EnsureState();
  void Enter(int state);
  const AnimatorState& CurrentState() const;
  const AnimatorTransition* ReadyTransition() const;
  bool Holds(const AnimatorTransition& t) const;
  // Plays the current state on for `deltaTime`; false if an event disabled the animator.
  bool Step(float deltaTime);
  Outcome FireEvents(double from, double to, bool includeStart);
  void Dispatch(const AnimationClip& clip, const AnimationEvent& event);
  void ApplyPose();
  std::string Who() const;

  AnimatorController* controller_ = nullptr;
  float speed_ = 1.0f;
  int state_ = -1;           // index into the controller's states, -1 before the first use
  double time_ = 0.0;        // seconds of clip time in the current state
  bool isFresh_ = true;      // just entered: an event at the state's start time is still due
  unsigned generation_ = 0;  // counts state entries, to notice Play() from inside an event
  std::vector<bool> triggers_;
  std::vector<std::pair<const AnimationClip*, std::unique_ptr<detail::ClipBinding>>> bindings_;
  AnimatorSystem* system_ = nullptr;  // the system advancing this animator while enabled
  bool hasReportedNoSystem_ = false;
};

}  // namespace engine::anim
