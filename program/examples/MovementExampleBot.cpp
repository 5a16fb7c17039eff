#include "program/examples/MovementExampleBot.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "modules/services/example/EightMovementModel.h"
#include "modules/services/example/MovementExampleTypes.h"
#include "modules/services/example/PlayerMovementExample.h"

namespace program {

namespace {

using VarnelCommon::Movement::EightMovementModel;
using VarnelCommon::Movement::PlayerMovementExample;

constexpr const char* MOVEMENT_SCENE = "MovementExample";
constexpr int LEG_FRAMES = 24;  // frames of each side of the dragged loop
// The finger's move per frame, as a share of the screen's longer side: above the input's move
// threshold on both axes, so every frame of the loop is a drag.
constexpr float STEP_SHARE = 0.016f;
constexpr float MIN_ROUND_DISTANCE = 3;  // world units a round must move the body
constexpr int MAX_GLIDE_FRAMES = 600;    // a body still moving after this fails the round

class MovementExampleBot : public ExampleBot {
 public:
  explicit MovementExampleBot(int rounds) : rounds_(rounds) {}

  void Think(engine::Engine& engine, engine::contexts::Contexts& /*contexts*/,
             std::vector<engine::PlatformEvent>& events) override {
    if (isFailed_ || played_ >= rounds_) {
      engine.RequestQuit();
      return;
    }
    engine::Scene* scene = engine.scenes().GetSceneByName(MOVEMENT_SCENE);
    PlayerMovementExample* example = scene != nullptr ? scene->FindFirst<PlayerMovementExample>() : nullptr;
    if (example == nullptr || example->model() == nullptr) {
      if (++waitedForScene_ > 300) Fail("the movement example's body never appeared");
      return;
    }
    const glm::vec2 screen = engine.input().screenSize();
    const float side = std::max(screen.x, screen.y) * STEP_SHARE * static_cast<float>(LEG_FRAMES);
    // The loop's corners, anticlockwise from the lower left, around the screen's middle.
    const glm::vec2 start = screen * 0.5f + glm::vec2(-side, -side) * 0.5f;
    const glm::vec2 legs[4] = {{side, 0}, {0, side}, {-side, 0}, {0, -side}};
    if (frame_ == 0) {
      roundStartDistance_ = example->distanceTravelled();
      finger_ = start;
      Emit(events, engine::PlatformEvent::Kind::PointerDown);
    } else if (frame_ <= 4 * LEG_FRAMES) {
      finger_ += legs[(frame_ - 1) / LEG_FRAMES] / static_cast<float>(LEG_FRAMES);
      Emit(events, engine::PlatformEvent::Kind::PointerMove);
    } else if (frame_ == 4 * LEG_FRAMES + 1) {
      Emit(events, engine::PlatformEvent::Kind::PointerUp);
    } else {
      const auto* model = dynamic_cast<const EightMovementModel*>(example->model());
      const bool isResting = model == nullptr || model->speed < 0.01f;
      if (isResting) {
        const float moved = example->distanceTravelled() - roundStartDistance_;
        if (moved < MIN_ROUND_DISTANCE) {
          Fail("the body moved only " + std::to_string(moved) + " world units in a round");
          return;
        }
        ++played_;
        engine::Log::Info("autoplay: movement example round " + std::to_string(played_) +
                          " played: the body moved " + std::to_string(moved) + " world units");
        frame_ = 0;
        return;
      }
      if (frame_ > 4 * LEG_FRAMES + MAX_GLIDE_FRAMES) {
        Fail("the body was still moving long after the finger was lifted");
        return;
      }
    }
    ++frame_;
  }

  int roundsPlayed() const override { return played_; }

 private:
  void Emit(std::vector<engine::PlatformEvent>& events, engine::PlatformEvent::Kind kind) const {
    engine::PlatformEvent e;
    e.kind = kind;
    e.pointerId = 0;
    e.position = finger_;
    events.push_back(e);
  }

  void Fail(const std::string& what) {
    // The run ends short of its rounds, which the runner reports; this line says why.
    engine::Log::Error("autoplay: movement example: " + what);
    isFailed_ = true;
  }

  int rounds_;
  int played_ = 0;
  int frame_ = 0;
  int waitedForScene_ = 0;
  float roundStartDistance_ = 0.0f;
  glm::vec2 finger_{0.0f};
  bool isFailed_ = false;
};

}  // namespace

std::unique_ptr<ExampleBot> MakeMovementExampleBot(int rounds) {
  return std::make_unique<MovementExampleBot>(rounds);
}

Example MovementExample() {
  Example example;
  example.name = "movement";
  example.scene = MOVEMENT_SCENE;
  example.description = "the movement model: drag to steer a hat across the floor, with the camera following";
  example.registerTypes = &VarnelCommon::Movement::RegisterMovementExampleTypes;
  example.makeBot = &MakeMovementExampleBot;
  return example;
}

}  // namespace program
