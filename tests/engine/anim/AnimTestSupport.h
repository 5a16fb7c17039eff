// Shared pieces of the animation tests: an engine over tests/engine/anim/assets with the
// animation types and an AnimatorSystem, a component that records the animation events it
// receives, and a property sink that keeps what it was sent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/IAnimatedProperties.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/ErrorLines.h"

namespace engine::anim::testing {

inline std::string AnimAssets() {
  return std::string(MILLINER_SOURCE_DIR) + "/tests/engine/anim/assets";
}

// Records every event method called on it; `onCall` runs after each record.
class EventProbe : public Component, public IAnimationEventReceiver {
 public:
  std::vector<std::string> calls;
  std::function<void(const std::string&)> onCall;

  void Begin() { Record("Begin"); }
  void Hit() { Record("Hit"); }
  void Done() { Record("Done"); }
  void Tick() { Record("Tick"); }
  void Wrap() { Record("Wrap"); }

  const MethodTable& AnimationMethods() const override {
    static const MethodTable table = MethodTable::Of<EventProbe>({{"Begin", &EventProbe::Begin},
                                                                  {"Hit", &EventProbe::Hit},
                                                                  {"Done", &EventProbe::Done},
                                                                  {"Tick", &EventProbe::Tick},
                                                                  {"Wrap", &EventProbe::Wrap}});
    return table;
  }
  bool IsPassive() const override { return true; }

 private:
  void Record(const std::string& name) {
    calls.push_back(name);
    if (onCall) onCall(name);
  }
};

class PropertySink : public Component, public IAnimatedProperties {
 public:
  std::map<std::string, float> floats;
  std::map<std::string, glm::vec4> colors;
  void SetFloat(const std::string& name, float value) override { floats[name] = value; }
  void SetColor(const std::string& name, glm::vec4 rgba) override { colors[name] = rgba; }
  bool IsPassive() const override { return true; }
};

inline void RegisterTestTypes(TypeRegistry& types) {
  RegisterAnimTypes(types);
  types.RegisterComponent<EventProbe>("EventProbe");
  types.RegisterComponent<PropertySink>("PropertySink");
}

using test_support::Contains;

// One engine over the animation test assets with its animator system; the log is captured.
class AnimTest : public ::testing::Test {
 protected:
  AnimTest() : engine(AnimAssets()), system(engine) {
    Log::SetEchoToStderr(false);
    RegisterTestTypes(engine.types());
  }
  ~AnimTest() override { Log::SetEchoToStderr(true); }

  // A hat from the authored template: animator on the root, a bone at Armature/Bone1.
  Animator& MakeHat() {
    GameObject& hat = engine.Instantiate(*engine.resources().LoadTemplate("HatTemplate"));
    return *hat.GetComponent<Animator>();
  }
  void Step(int frames = 1, float seconds = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) engine.Frame(seconds, {});
  }
  std::vector<std::string> ErrorsWith(const std::string& part) const {
    return test_support::ErrorsWith(log, part);
  }
  static float Normalized(const Animator& a) { return a.GetCurrentAnimatorStateInfo(0).normalizedTime; }
  static std::string StateOf(const Animator& a) { return a.GetCurrentAnimatorStateInfo(0).name; }
  static std::vector<std::string>& CallsOf(Animator& a) { return a.GetComponent<EventProbe>()->calls; }

  LogCapture log;  // first: it sees the engine's last lines too
  Engine engine;
  AnimatorSystem system;
};

}  // namespace engine::anim::testing
