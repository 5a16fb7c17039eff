// Starts a customer and, whenever one has left, the next one.
#pragma once

#include "app/base/SignalsController.h"
#include "engine/core/Time.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "game/creation/controllers/HatCreationController.h"

namespace Game::Controller {

class GameController : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using Deps =
      engine::di::Deps<Controllers::SignalsController, Controllers::HatCreationController, engine::Time>;
  GameController(Controllers::SignalsController& signalsController,
                 Controllers::HatCreationController& hatCreationController, engine::Time& time)
      : signalsController_(signalsController), hatCreationController_(hatCreationController), time_(time) {}

  // Sets the target frame rate to 60 and brings the next customer after each departure.
  void Initialize() override;
  void Dispose() override;
  // Raises CharacterComing.
  void StartCreation();
  void NextHat();

 private:
  Controllers::SignalsController& signalsController_;
  // Held as the design gives it; the loop itself needs only the hub.
  [[maybe_unused]] Controllers::HatCreationController& hatCreationController_;
  engine::Time& time_;
};

}  // namespace Game::Controller
