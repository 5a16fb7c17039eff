// Shared pieces of the engine core tests: a recording component that authored content can
// name, a settings type, and a fixture owning one Engine over tests/engine/core/assets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/ErrorLines.h"

namespace engine::testing {

// Every hook call of every Probe, as "<label>.<Hook>", in call order.
inline std::vector<std::string> journal;

// The hooks `label` saw, in order, without the prefix.
inline std::vector<std::string> HooksOf(const std::string& label) {
  std::vector<std::string> out;
  for (const std::string& line : journal)
    if (line.rfind(label + ".", 0) == 0) out.push_back(line.substr(label.size() + 1));
  return out;
}

// Journal lines whose hook is one of `hooks`, in order.
inline std::vector<std::string> LinesWith(const std::vector<std::string>& hooks) {
  std::vector<std::string> out;
  for (const std::string& line : journal) {
    std::string hook = line.substr(line.find('.') + 1);
    if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end()) out.push_back(line);
  }
  return out;
}

struct TestSettings : SettingsObject {
  int level = 0;
  std::string title;
  TemplateRef prefab;
  static void Describe(FieldList<TestSettings>& f) {
    f.Add("level", &TestSettings::level)
        .Add("title", &TestSettings::title)
        .Add("prefab", &TestSettings::prefab);
  }
};

enum class Flavour { Plain = 0, Sweet = 1, Sour = 2 };

// A second kind of component, for typed references.
class Marker : public Component {
 public:
  std::string note;
  static void Describe(FieldList<Marker>& f) { f.Add("note", &Marker::note); }
};

// Records its hooks in the journal under `label` (the object's name when empty) and carries
// one authored field of every kind. `failIn` names a hook that throws.
class Probe : public Component {
 public:
  Probe() { ++alive; }
  ~Probe() override { --alive; }

  static inline int alive = 0;  // live instances, to see that nothing is left behind

  std::string label;
  std::string failIn;
  GameObject* target = nullptr;
  Probe* peer = nullptr;
  Marker* marker = nullptr;
  Transform* anchor = nullptr;
  std::vector<float> numbers;
  glm::vec3 offset{0.0f};
  glm::vec4 tint{0.0f};
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  bool flag = false;
  int count = 0;
  Flavour flavour = Flavour::Plain;
  TestSettings* settings = nullptr;
  TemplateRef prefab;

  // Runs after each recorded hook (before a `failIn` throw), for tests that act mid-frame.
  std::function<void(Probe&, const std::string& hook)> onHook;

  int updates = 0;
  int lateUpdates = 0;
  int fixedUpdates = 0;

  static void Describe(FieldList<Probe>& f) {
    f.Add("label", &Probe::label)
        .Add("target", &Probe::target)
        .Add("peer", &Probe::peer)
        .Add("marker", &Probe::marker)
        .Add("anchor", &Probe::anchor)
        .Add("numbers", &Probe::numbers)
        .Add("offset", &Probe::offset)
        .Add("tint", &Probe::tint)
        .Add("turn", &Probe::turn)
        .Add("flag", &Probe::flag)
        .Add("count", &Probe::count)
        .Add("flavour", &Probe::flavour)
        .Add("settings", &Probe::settings)
        .Add("prefab", &Probe::prefab);
  }

  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override {
    ++updates;
    Record("Update");
  }
  void LateUpdate() override {
    ++lateUpdates;
    Record("LateUpdate");
  }
  void FixedUpdate() override {
    ++fixedUpdates;
    Record("FixedUpdate");
  }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationFocus(bool hasFocus) override { Record(hasFocus ? "Focus" : "Unfocus"); }
  void OnApplicationPause(bool isPaused) override { Record(isPaused ? "Pause" : "Resume"); }

  std::string Label() const { return label.empty() ? name() : label; }

 private:
  void Record(const std::string& hook) {
    journal.push_back(Label() + "." + hook);
    if (onHook) onHook(*this, hook);
    if (failIn == hook) throw std::runtime_error(hook + " failed on purpose");
  }
};

inline void RegisterTestTypes(TypeRegistry& types) {
  types.RegisterComponent<Probe>("Probe");
  types.RegisterComponent<Marker>("Marker");
  types.RegisterSettings<TestSettings>("TestSettings");
}

inline std::string CoreAssets() {
  return std::string(MILLINER_SOURCE_DIR) + "/tests/engine/core/assets";
}

using test_support::Contains;

// One engine over the core test assets, with the test types registered and the log captured.
class CoreTest : public ::testing::Test {
 protected:
  CoreTest() : engine(CoreAssets()) {
    Log::SetEchoToStderr(false);
    RegisterTestTypes(engine.types());
    journal.clear();
  }
  ~CoreTest() override { Log::SetEchoToStderr(true); }

  void Step(int frames = 1, float seconds = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) engine.Frame(seconds, {});
  }
  // The error lines so far that contain `part`.
  std::vector<std::string> ErrorsWith(const std::string& part) const {
    return test_support::ErrorsWith(log, part);
  }

  LogCapture log;  // declared first: it sees the engine's last lines too
  Engine engine;
};

}  // namespace engine::testing
