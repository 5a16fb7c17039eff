// The example movement model on a fixed time step: the speed's growth, damping and drag
// against hand-computed frames, the direction's blend towards a drag, the glide after lifting,
// the speed limit, and its subscription to the input.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "engine/physics/KinematicBody.h"
#include "modules/services/example/EightMovementModel.h"
#include "modules/services/example/MovementModelsFactory.h"

namespace VarnelCommon::Movement {
namespace {

// An input whose events the test raises; it keeps the full listeners subscribed.
class FakeInput : public PlayerInput::IPlayerInput {
 public:
  std::vector<PlayerInput::IInputListener*> listeners;
  void Subscribe(PlayerInput::IInputListener& l) override { listeners.push_back(&l); }
  void Unsubscribe(PlayerInput::IInputListener& l) override {
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
      if (*it == &l) {
        listeners.erase(it);
        return;
      }
  }
  void Subscribe(PlayerInput::IHoldListener&) override { ADD_FAILURE() << "hold only"; }
  void Unsubscribe(PlayerInput::IHoldListener&) override { ADD_FAILURE() << "hold only"; }
  void Subscribe(PlayerInput::IDragListener&) override { ADD_FAILURE() << "drag only"; }
  void Unsubscribe(PlayerInput::IDragListener&) override { ADD_FAILURE() << "drag only"; }
  void Subscribe(PlayerInput::IInputFinishedListener&) override { ADD_FAILURE() << "finish only"; }
  void Unsubscribe(PlayerInput::IInputFinishedListener&) override { ADD_FAILURE() << "finish only"; }
  void Drag(glm::vec2 offset) {
    for (auto* l : listeners) l->OnInputDrag(offset);
  }
  void Lift() {
    for (auto* l : listeners) l->OnInputFinished();
  }
};

class MovementModel : public ::testing::Test {
 protected:
  static constexpr float DT = 0.1f;

  MovementModel() : engine("/nonexistent-assets") {
    settings.inputSensitivity = 10.0f;
    settings.maxSpeed = 5.0f;
    settings.drag = 0.5f;
    settings.rotationSpeed = 2.0f;
    settings.constantForce = glm::vec3(0.0f);
    settings.speedDampingKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};  // 1 at rest, 0 at maxSpeed, smooth between
    settings.OnAfterDeserialize();
    body = &engine.CreateObject("Body").AddComponent<engine::KinematicBody>();
    model.Inject(input, settings);
    model.Init(*body);
    model.Start();
  }
  ~MovementModel() override { engine.Shutdown(); }

  engine::Engine engine;
  MovementSettings settings;
  FakeInput input;
  engine::KinematicBody* body = nullptr;
  EightMovementModel model;
};

TEST_F(MovementModel, SpeedGrowsIsDampedAndDraggedEachFrame) {
  // Before any touch the input is the forward unit vector. Frame 1: speed 0 + 1 = 1; the curve at
  // 1/5 keeps 1 - smoothstep(0.2) = 0.896 of it against the limit: 5 + (1 - 5) * 0.896 = 1.416;
  // the drag halves it: 0.708, and the body moves 0.0708 along +z.
  model.Update(DT);
  EXPECT_NEAR(model.speed, 0.708f, 1e-4f);
  EXPECT_NEAR(body->position().z, 0.0708f, 1e-5f);
  EXPECT_EQ(model.dir, glm::vec3(0, 0, 1));
  // Frame 2: 1.708 at 0.3416 of the limit keeps 0.72965: 5 - 3.292 * 0.72965 = 2.598, halved 1.299.
  model.Update(DT);
  EXPECT_NEAR(model.speed, 1.299f, 1e-3f);
  EXPECT_NEAR(body->position().z, 0.0708f + 0.1299f, 1e-4f);
  EXPECT_NEAR(glm::dot(body->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
}

TEST_F(MovementModel, TheDirectionBlendsTowardsTheDragAndTheBodyFacesIt) {
  model.Update(DT);           // heading +z
  input.Drag({0.05f, 0.0f});  // to the right: input (0.5, 0, 0)
  EXPECT_EQ(model.inputValue, glm::vec3(0.5f, 0.0f, 0.0f));
  model.Update(DT);
  // A fifth of the way (rotationSpeed 2 x 0.1 s) from +z to +x, made a unit vector again.
  const glm::vec3 blended = glm::normalize(glm::vec3(0.2f, 0.0f, 0.8f));
  EXPECT_NEAR(glm::length(model.dir - blended), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(body->transform().forward(), blended), 1.0f, 1e-4f);
  for (int i = 0; i < 60; ++i) model.Update(DT);
  EXPECT_NEAR(model.dir.x, 1.0f, 1e-4f);
  EXPECT_GT(body->position().x, 1.0f);
}

TEST_F(MovementModel, AfterLiftingItGlidesToAStopWithoutTurning) {
  input.Drag({0.0f, -0.05f});  // towards the camera
  for (int i = 0; i < 30; ++i) model.Update(DT);
  ASSERT_GT(model.speed, 0.5f);
  const glm::vec3 heading = model.dir;
  input.Lift();  // the constant force, zero here
  EXPECT_EQ(model.inputValue, glm::vec3(0.0f));
  float previous = model.speed;
  for (int i = 0; i < 40; ++i) {
    model.Update(DT);
    EXPECT_TRUE(model.speed < previous || model.speed == 0.0f) << i;
    previous = model.speed;
  }
  EXPECT_LT(model.speed, 1e-3f);
  EXPECT_NEAR(glm::length(model.dir - heading), 0.0f, 1e-5f);
  const glm::vec3 stopped = body->position();
  model.Update(DT);
  EXPECT_NEAR(glm::length(body->position() - stopped), 0.0f, 1e-5f);
}

TEST_F(MovementModel, TheCurveHoldsTheSpeedAtTheLimitWithoutDrag) {
  settings.drag = 1.0f;
  input.Drag({1.0f, 0.0f});  // a whole screen in a frame: input 10
  for (int i = 0; i < 5; ++i) {
    model.Update(DT);
    EXPECT_FLOAT_EQ(model.speed, 5.0f);  // past the limit the curve keeps nothing of the excess
  }
}

TEST_F(MovementModel, ListensOnlyWhileStarted) {
  EXPECT_EQ(input.listeners.size(), 1u);
  model.Start();  // started already: not twice
  EXPECT_EQ(input.listeners.size(), 1u);
  model.Stop();
  model.Stop();
  EXPECT_TRUE(input.listeners.empty());
  input.Drag({1.0f, 1.0f});
  EXPECT_EQ(model.inputValue, glm::vec3(0, 0, 1)) << "no longer listening";
}

TEST(MovementModelsFactory, ModelsItMadeLetGoOfTheInputWhenItsContextGoes) {
  engine::Engine engine("/nonexistent-assets");
  FakeInput input;
  MovementSettings settings;
  settings.OnAfterDeserialize();
  auto& body = engine.CreateObject("Body").AddComponent<engine::KinematicBody>();
  std::unique_ptr<IMovementModel> model;
  {
    engine::di::Context context("MovementScene");
    context.Bind<PlayerInput::IPlayerInput>().FromInstance(input);
    context.Bind<MovementSettings>().FromInstance(settings);
    context.BindInterfacesAndSelfTo<MovementModelsFactory>().AsSingle();
    context.Start();
    model = context.Resolve<MovementModelsFactory>().Build<EightMovementModel>(body);
    model->Start();
    ASSERT_EQ(input.listeners.size(), 1u);
    context.Dispose();  // a scene unloading: its input goes before the scene's objects
    EXPECT_TRUE(input.listeners.empty());
  }
  model->Start();  // the owner's late calls reach no input
  model->Stop();
  EXPECT_TRUE(input.listeners.empty());
  model.reset();
  engine.Shutdown();
}

TEST(MovementSettings, RefusesValuesTheModelCannotUse) {
  struct Case {
    void (*spoil)(MovementSettings&);
    const char* field;
  };
  const Case cases[] = {
      {[](MovementSettings& s) { s.maxSpeed = 0.0f; }, "maxSpeed"},
      {[](MovementSettings& s) { s.drag = 1.5f; }, "drag"},
      {[](MovementSettings& s) { s.rotationSpeed = -1.0f; }, "rotationSpeed"},
      {[](MovementSettings& s) {
         s.speedDampingKeys = {{0.5f, 1.0f}, {0.5f, 0.0f}};
       },
       "speedDamping"},
      {[](MovementSettings& s) { s.speedDampingKeys.clear(); }, "speedDamping"},
  };
  for (const Case& c : cases) {
    MovementSettings settings;
    c.spoil(settings);
    try {
      settings.OnAfterDeserialize();
      ADD_FAILURE() << c.field << " accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace VarnelCommon::Movement
