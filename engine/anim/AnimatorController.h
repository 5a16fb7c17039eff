// An animator controller (settings object "AnimatorController"): the states an animator
// moves between, each playing one clip, and the transitions between them. Depends on core
// and the clip type only.
//
// Authored as
//   {"type": "AnimatorController", "fields": {"defaultState": "Idle",
//     "states": [{"name": "Idle", "clip": "HatIdle"},
//                {"name": "Falling", "clip": "HatFalling", "speed": 1, "loop": false}],
//     "transitions": [{"from": "Idle", "to": "Falling", "trigger": "Falling"},
//                     {"from": "Falling", "to": "Idle", "exitTime": 1}],
//     "anyStateTransitions": [{"to": "Burning", "trigger": "Burning"}],
//     "triggers": ["Reset"]}}
// A state's clip is a clip resource name (null for an empty state, which writes nothing
// and lasts 1 s); "loop", when given, overrides the clip's loop flag. The default state is
// the first one unless named. A transition fires when all its conditions hold: its trigger
// is set (and is then consumed) and, with "exitTime", the current state's normalised time
// has reached that value. Any-state transitions need a trigger and are checked before the
// current state's own, each list in file order. Transitions are immediate (no blending).
// The triggers are those the transitions use plus the ones listed in "triggers".
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/AuthoredData.h"

namespace engine::anim {

struct AnimatorState {
  std::string name;
  AnimationClip* clip = nullptr;
  float speed = 1.0f;  // multiplier of the animator's speed
  bool loop = false;   // only meaningful when hasLoopOverride

  bool hasLoopOverride = false;  // filled in by the reader: "loop" was authored
  bool isLooping() const { return hasLoopOverride ? loop : clip != nullptr && clip->loop; }
  float length() const { return clip != nullptr ? clip->length : 1.0f; }  // seconds

  static void Describe(FieldList<AnimatorState>& f) {
    f.Add("name", &AnimatorState::name)
        .Add("clip", &AnimatorState::clip)
        .Add("speed", &AnimatorState::speed)
        .Add("loop", &AnimatorState::loop);
  }
};

struct AnimatorTransition {
  std::string from;  // a state; not authored on any-state transitions
  std::string to;
  std::string trigger;    // empty: no trigger condition
  float exitTime = 0.0f;  // normalised time of `from`; only meaningful when hasExitTime

  // Filled in by the reader.
  bool hasExitTime = false;
  int fromState = -1;  // -1 for any state
  int toState = -1;
  int triggerIndex = -1;  // into AnimatorController::triggers, -1 without trigger

  static void Describe(FieldList<AnimatorTransition>& f) {
    f.Add("from", &AnimatorTransition::from)
        .Add("to", &AnimatorTransition::to)
        .Add("trigger", &AnimatorTransition::trigger)
        .Add("exitTime", &AnimatorTransition::exitTime);
  }
};

class AnimatorController : public SettingsObject {
 public:
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimatorTransition> anyStateTransitions;
  std::vector<std::string> triggers;  // once read: every trigger, declared or used

  const std::string& name() const { return name_; }  // the resource file's name
  const std::string& file() const { return file_; }
  int defaultStateIndex() const { return defaultState_; }
  // Index of the state called `stateName`, or -1.
  int FindState(const std::string& stateName) const;
  int FindTrigger(const std::string& triggerName) const;
  // The clips of the states, each once, in state order.
  const std::vector<AnimationClip*>& animationClips() const { return clips_; }
  // The first clip called `clipName`, or null.
  AnimationClip* FindClip(const std::string& clipName) const;
  // Indices into `transitions` of those leaving state `state`, in file order.
  const std::vector<int>& TransitionsFrom(int state) const {
    return outgoing_[static_cast<std::size_t>(state)];
  }

  static void Describe(FieldList<AnimatorController>& f) {
    f.Add("defaultState", &AnimatorController::defaultState)
        .Add("states", &AnimatorController::states)
        .Add("transitions", &AnimatorController::transitions)
        .Add("anyStateTransitions", &AnimatorController::anyStateTransitions)
        .Add("triggers", &AnimatorController::triggers);
  }
  // The type's settings reader: the fields, then checks that name the file and field.
  static void Read(SettingsObject& controller, const Json& json, ReadContext& ctx);

 private:
  void Check(const Json& json, ReadContext& ctx);
  void CheckTransition(AnimatorTransition& t, const Json& json, bool isAnyState, ReadContext& ctx);

  std::string name_;
  std::string file_;
  int defaultState_ = 0;
  std::vector<AnimationClip*> clips_;
  std::vector<std::vector<int>> outgoing_;
};

}  // namespace engine::anim
