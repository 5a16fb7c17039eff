/*
 * Turns an authored controller into index-based lookups and rejects inconsistent data. Read fills
 * the fields, then Check validates the states, gathers their clips, resolves the default state,
 * removes duplicate triggers and links the transitions. The order matters: transitions look up
 * states and triggers by name, so both lists are prepared first, and the outgoing lists need
 * resolved source indices. The code relies on ctx.Fail not returning, since later steps use the
 * indices it guards.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {
namespace {

// Member `index` of the list `key` in `json`, or null when absent.
const Json* Element(const Json& json, const char* key, std::size_t index) {
  if (!json.contains(key) || !json[key].is_array() || index >= json[key].size()) return nullptr;
  return &json[key][index];
}

}  // namespace

int AnimatorController::FindState(const std::string& stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindTrigger(const std::string& triggerName) const {
  auto it = std::find(triggers.begin(), triggers.end(), triggerName);
  return it == triggers.end() ? -1 : static_cast<int>(it - triggers.begin());
}

AnimationClip* AnimatorController::FindClip(const std::string& clipName) const {
  for (AnimationClip* clip : clips_)
    if (clip->name == clipName) return clip;
  return nullptr;
}

void AnimatorController::Read(SettingsObject& object, const Json& json, ReadContext& ctx) {
  auto& controller = static_cast<AnimatorController&>(object);
  ReadFields(json, controller, ctx);
  controller.file_ = ctx.file();
  controller.name_ = ctx.resourceName();
  controller.Check(json, ctx);
}

void AnimatorController::CheckTransition(AnimatorTransition& t, const Json& json, bool isAnyState,
                                         ReadContext& ctx) {
  // An authored 0 equals the field's default, so the presence of the key, not the value, tells
  // whether there is an exit time condition.
  t.hasExitTime = json.contains("exitTime");
  if (isAnyState) {
    if (json.contains("from")) {
      ctx.Push("from");
      ctx.Fail("an any-state transition has no \"from\"");
    }
    if (t.trigger.empty()) ctx.Fail("an any-state transition needs a trigger");
  } else {
    ctx.Push("from");
    if (!json.contains("from")) ctx.Fail("a transition needs the state it leaves");
    t.fromState = FindState(t.from);
    if (t.fromState < 0) ctx.Fail("no state '" + t.from + "'");
    ctx.Pop();
    if (t.trigger.empty() && !t.hasExitTime) ctx.Fail("a transition needs a trigger, an exit time or both");
  }
  ctx.Push("to");
  t.toState = FindState(t.to);
  if (t.toState < 0) ctx.Fail("no state '" + t.to + "'");
  ctx.Pop();
  // Values above 1 pass, such as 2.5 for two and a half lengths of the state; NaN and infinity do
  // not.
  if (t.hasExitTime && !(std::isfinite(t.exitTime) && t.exitTime >= 0.0f)) {
    ctx.Push("exitTime");
    ctx.Fail("an exit time is a normalised time of 0 or more");
  }
  // Appending leaves the indices already given to earlier transitions unchanged.
  if (!t.trigger.empty() && FindTrigger(t.trigger) < 0) triggers.push_back(t.trigger);
}

void AnimatorController::Check(const Json& json, ReadContext& ctx) {
  ctx.Push("states");
  if (states.empty()) ctx.Fail("a controller needs at least one state");
  for (std::size_t i = 0; i < states.size(); ++i) {
    AnimatorState& s = states[i];
    ctx.Push(IndexStep(i));
    const Json* authored = Element(json, "states", i);
    s.hasLoopOverride = authored != nullptr && authored->contains("loop");
    ctx.Push("name");
    if (s.name.empty()) ctx.Fail("a state needs a name");
    // FindState returns the first match, so a name used by states 0 and 2 gives 0 when checking
    // state 2, and the mismatch exposes the duplicate.
    if (FindState(s.name) != static_cast<int>(i)) ctx.Fail("another state is called '" + s.name + "' too");
    ctx.Pop();
    if (!std::isfinite(s.speed)) {
      ctx.Push("speed");
      ctx.Fail("expected a number");
    }
    ctx.Pop();
    if (s.clip != nullptr && std::find(clips_.begin(), clips_.end(), s.clip) == clips_.end())
      clips_.push_back(s.clip);
  }
  ctx.Pop();

  // Without a name defaultState_ keeps its initial 0, a valid index because an empty state list
  // was refused above.
  if (!defaultState.empty()) {
    ctx.Push("defaultState");
    defaultState_ = FindState(defaultState);
    if (defaultState_ < 0) ctx.Fail("no state '" + defaultState + "'");
    ctx.Pop();
  }

  // Declared triggers first, so their indices follow the file.
  std::vector<std::string> declared = triggers;
  // Refilled from the copy to drop repeats: Reset, Jump, Reset becomes Reset, Jump.
  triggers.clear();
  for (const std::string& name : declared)
    if (FindTrigger(name) < 0) triggers.push_back(name);

  const char* lists[] = {"transitions", "anyStateTransitions"};
  for (const char* list : lists) {
    bool isAnyState = std::string(list) == "anyStateTransitions";
    std::vector<AnimatorTransition>& items = isAnyState ? anyStateTransitions : transitions;
    ctx.Push(list);
    for (std::size_t i = 0; i < items.size(); ++i) {
      ctx.Push(IndexStep(i));
      CheckTransition(items[i], *Element(json, list, i), isAnyState, ctx);
      // Looked up after CheckTransition, which may just have added this trigger to the list.
      items[i].triggerIndex = items[i].trigger.empty() ? -1 : FindTrigger(items[i].trigger);
      ctx.Pop();
    }
    ctx.Pop();
  }

  // Sized by state, so a state without transitions gets an empty list rather than an index out of
  // range.
  outgoing_.assign(states.size(), {});
  for (std::size_t i = 0; i < transitions.size(); ++i)
    outgoing_[static_cast<std::size_t>(transitions[i].fromState)].push_back(static_cast<int>(i));
}

}  // namespace engine::anim
