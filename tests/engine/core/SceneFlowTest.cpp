// Scene loading and unloading: single and additive modes, held asynchronous loads, the
// order of activation, scene events and the trace's scene lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace engine::testing {
namespace {

using SceneFlow = CoreTest;
using Names = std::vector<std::string>;

// Queues scene loads and unloads, runs frames with Step, and checks which scenes remain and which
// hooks ran. A request does nothing until a frame runs, so each test steps before it looks at the
// result. Probes in the scenes write their hooks to a shared journal, and tests that care about
// order read it back filtered. This helper lists the loaded scenes in the manager's order, which
// the comparisons depend on.
Names LoadedNames(SceneManager& scenes) {
  Names out;
  for (Scene* s : scenes.loadedScenes()) out.push_back(s->name());
  return out;
}

TEST_F(SceneFlow, SingleReplacesAdditiveJoinsAndSurvivorsStay) {
  engine.scenes().LoadScene("Alpha");
  EXPECT_TRUE(engine.scenes().loadedScenes().empty());  // carried out at the next frame's start
  Step();
  EXPECT_EQ(LoadedNames(engine.scenes()), (Names{"Alpha"}));
  // The whole first cycle fits in one Step: the scene is activated early enough in the frame for
  // its objects to get Start, Update and LateUpdate too.
  EXPECT_EQ(HooksOf("alpha"), (Names{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));

  GameObject& keeper = engine.CreateObject("Keeper");  // goes to the active scene
  EXPECT_EQ(keeper.scene(), engine.scenes().GetSceneByName("Alpha"));
  keeper.AddComponent<Probe>();
  // Moves the keeper out of Alpha before Gamma replaces it. The persistent scene is not among the
  // loaded ones, so the name lists below don't show it.
  engine.DontDestroyOnLoad(keeper);
  EXPECT_EQ(keeper.scene(), &engine.scenes().persistentScene());

  engine.scenes().LoadScene("Beta", LoadSceneMode::Additive);
  Step(5);
  EXPECT_EQ(LoadedNames(engine.scenes()), (Names{"Alpha", "Beta"}));
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Alpha");
  EXPECT_NEAR(engine.time().timeSinceLevelLoad(), 5.0 / 60, 1e-4);  // additive keeps the level clock

  engine.scenes().LoadScene("Gamma", LoadSceneMode::Single);
  Step();
  EXPECT_EQ(LoadedNames(engine.scenes()), (Names{"Gamma"}));
  EXPECT_EQ(HooksOf("alpha").back(), "OnDestroy");
  EXPECT_EQ(HooksOf("beta").back(), "OnDestroy");
  // No OnDestroy follows, so the keeper outlived the single load and was still being updated in
  // that frame.
  EXPECT_EQ(HooksOf("Keeper").back(), "LateUpdate");
  EXPECT_EQ(Probe::alive, 2);  // gamma and the keeper
  // A single load restarts the level clock, and the loading frame itself counts as zero.
  EXPECT_NEAR(engine.time().timeSinceLevelLoad(), 0.0, 1e-6);
}

TEST_F(SceneFlow, ASingleLoadThatFailsLeavesTheLoadedScenesAlone) {
  engine.scenes().LoadScene("Alpha");
  Step();
  // A missing file, and a file whose content is wrong, which is found only while building.
  for (const char* broken : {"NoSuchScene", "BadUnknownType"}) {
    SCOPED_TRACE(broken);
    engine.scenes().LoadScene(broken);
    Step();
    // The old scene is given up only once the new one has been built, so a failure at either stage
    // leaves Alpha in place.
    EXPECT_EQ(LoadedNames(engine.scenes()), (Names{"Alpha"}));
    // Exactly one error for each broken scene, so a failed request is dropped and not reported
    // twice.
    EXPECT_EQ(ErrorsWith("cannot load scene '" + std::string(broken) + "'").size(), 1u);
  }
}

TEST_F(SceneFlow, AnAsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  auto op = engine.scenes().LoadSceneAsync("Beta", LoadSceneMode::Additive);
  // Must be cleared before the first frame; left alone, as for the second load in the next test,
  // the flag lets the scene activate.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress, 0.0f);
  Step(3);
  // Extra frames don't push progress past 0.9: the last tenth belongs to activation.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.scenes().GetSceneByName("Beta"), nullptr);
  // No hook has run, so a held scene hasn't woken any object.
  EXPECT_TRUE(journal.empty());

  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_TRUE(op->error.empty());
  EXPECT_EQ(LoadedNames(engine.scenes()), (Names{"Beta"}));
  EXPECT_EQ(HooksOf("beta"), (Names{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(SceneFlow, ActivationFollowsTheOrderOfTheRequests) {
  auto first = engine.scenes().LoadSceneAsync("Alpha", LoadSceneMode::Additive);
  auto second = engine.scenes().LoadSceneAsync("Beta", LoadSceneMode::Additive);
  // Alpha isn't loaded yet when this is asked for. The name is looked up when the request's turn
  // comes, so it succeeds behind the load.
  auto unload = engine.scenes().UnloadSceneAsync("Alpha");
  first->allowSceneActivation = false;
  Step(2);
  EXPECT_FLOAT_EQ(second->progress, 0.9f);  // ready, but waiting behind the held one
  EXPECT_FALSE(second->isDone);
  EXPECT_FALSE(unload->isDone);
  EXPECT_TRUE(engine.scenes().loadedScenes().empty());

  first->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(first->isDone && second->isDone && unload->isDone);
  // One frame drains the whole queue once the first request is released. Beta wakes before Alpha
  // is destroyed because its load was requested before the unload.
  EXPECT_EQ(LinesWith({"Awake", "OnDestroy"}), (Names{"alpha.Awake", "beta.Awake", "alpha.OnDestroy"}));
  EXPECT_EQ(LoadedNames(engine.scenes()), (Names{"Beta"}));
}

TEST_F(SceneFlow, UnloadDestroysTheSceneAndAnUnknownOneIsAnError) {
  engine.scenes().LoadScene("Alpha");
  engine.scenes().LoadScene("Beta", LoadSceneMode::Additive);
  Step();
  auto op = engine.scenes().UnloadSceneAsync("Alpha");
  Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->error.empty());
  EXPECT_EQ(LoadedNames(engine.scenes()), (Names{"Beta"}));
  EXPECT_EQ(HooksOf("alpha").back(), "OnDestroy");
  // Alpha was the active scene, so unloading it hands that role to the one left.
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Beta");

  auto missing = engine.scenes().UnloadSceneAsync("Alpha");
  Step();
  // A failed unload still finishes, so code waiting on isDone doesn't hang; the reason is in error
  // and is logged once.
  EXPECT_TRUE(missing->isDone);
  EXPECT_EQ(missing->error, "cannot unload scene 'Alpha': it is not loaded");
  EXPECT_EQ(ErrorsWith("cannot unload scene 'Alpha': it is not loaded").size(), 1u);
}

TEST_F(SceneFlow, SceneEventsFrameTheLifecycleOfItsObjects) {
  SceneManager& scenes = engine.scenes();
  // The handlers write to the same journal as the probes, so a single list shows how events and
  // hooks interleave.
  scenes.onSceneBuilt.Add([](Scene& s) { journal.push_back("scene.Built " + s.name()); });
  scenes.onSceneLoaded.Add([](Scene& s) { journal.push_back("scene.Loaded " + s.name()); });
  scenes.onSceneUnloading.Add([](Scene& s) { journal.push_back("scene.Unloading " + s.name()); });
  scenes.onSceneUnloaded.Add([](const std::string& name) { journal.push_back("scene.Unloaded " + name); });
  scenes.LoadScene("Alpha");
  Step();
  scenes.LoadScene("Beta");
  Step();
  // Loaded comes after OnEnable but before Start, so its handlers see awake objects that haven't
  // started. Update and LateUpdate are filtered out, as they have no part in this order.
  EXPECT_EQ(LinesWith({"Built Alpha", "Loaded Alpha", "Unloading Alpha", "Unloaded Alpha", "Built Beta",
                       "Loaded Beta", "Awake", "OnEnable", "Start", "OnDestroy"}),
            (Names{"scene.Built Alpha", "alpha.Awake", "alpha.OnEnable", "scene.Loaded Alpha", "alpha.Start",
                   "scene.Built Beta", "scene.Unloading Alpha", "alpha.OnDestroy", "scene.Unloaded Alpha",
                   "beta.Awake", "beta.OnEnable", "scene.Loaded Beta", "beta.Start"}))
      << "the new scene is built before the old one goes, and wakes after it has gone";
}

TEST_F(SceneFlow, LoadsAndUnloadsAreTraceLinesStampedWithTheFrame) {
  test_support::TempFolder folder("scene-trace");
  const std::string path = folder.Path("trace.jsonl").string();
  std::string error;
  ASSERT_TRUE(Trace::Open(path, &error)) << error;
  engine.scenes().LoadScene("Alpha");
  Step();
  engine.scenes().LoadScene("Beta", LoadSceneMode::Additive);
  Step();
  engine.scenes().LoadScene("Gamma");
  // Queued behind Gamma in the same frame. It yields an error line but no scene line, so five are
  // expected from four requests.
  engine.scenes().UnloadSceneAsync("Nope");
  Step();
  // Closed before reading, so that the file holds everything written.
  Trace::Close();

  const std::vector<nlohmann::json> trace = test_support::ReadTrace(path);
  const std::vector<nlohmann::json> sceneLines = test_support::LinesOfKind(trace, "scene");
  struct Expected {
    const char* event;
    const char* name;
    int frame;
  };
  // Frames count from zero, one for each Step. In frame 2 the single load unloads the old scenes
  // in reverse order of loading, Beta then Alpha, before Gamma is reported as loaded.
  const Expected expected[] = {{"loaded", "Alpha", 0},
                               {"loaded", "Beta", 1},
                               {"unloaded", "Beta", 2},
                               {"unloaded", "Alpha", 2},
                               {"loaded", "Gamma", 2}};
  // Asserted because the loop indexes expected by the size of sceneLines; an extra line would run
  // past the array.
  ASSERT_EQ(sceneLines.size(), std::size(expected));
  for (std::size_t i = 0; i < sceneLines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sceneLines[i]["event"], expected[i].event);
    EXPECT_EQ(sceneLines[i]["name"], expected[i].name);
    EXPECT_EQ(sceneLines[i]["frame"], expected[i].frame);
    EXPECT_TRUE(sceneLines[i].contains("time"));
  }
  EXPECT_EQ(test_support::TraceErrors(trace),
            std::vector<std::string>{"cannot unload scene 'Nope': it is not loaded"});
}

}  // namespace
}  // namespace engine::testing
