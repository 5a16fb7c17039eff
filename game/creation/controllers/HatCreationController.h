// Runs one customer from arrival to departure: brings the level's customer in, makes the
// hat when the customer has come, runs the seven steps with a pause between them,
// celebrates the finished hat, announces the end of the creation, and after the trade
// sends the customer away. Driven by hub signals, the customer's routines and its tick.
#pragma once

#include <memory>
#include <vector>

#include "app/base/SignalsController.h"
#include "engine/core/Fwd.h"
#include "engine/di/Context.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "engine/render/Sprite.h"
#include "game/creation/IStepController.h"
#include "game/creation/controllers/DataController.h"
#include "game/creation/controllers/PreparingHatStepController.h"
#include "game/creation/steps/BurningHatStepController.h"
#include "game/creation/steps/CuttingHatStepController.h"
#include "game/creation/steps/DecorationHatStepController.h"
#include "game/creation/steps/FormingHatStepController.h"
#include "game/creation/steps/PaintingHatStepController.h"
#include "game/creation/steps/SteamingHatStepController.h"
#include "game/trade/TradeController.h"

namespace engine::tween {
class TweenManager;
}

namespace Game::View {
class CharacterView;
class HatView;
}  // namespace Game::View

namespace Game::Controllers {

class HatCreationController : public engine::di::IInitializable,
                              public engine::di::ITickable,
                              public engine::di::IDisposable {
 public:
  using Deps = engine::di::Deps<SignalsController, DataController, TradeController,
                                PreparingHatStepController, SteamingHatStepController,
                                CuttingHatStepController, PaintingHatStepController, FormingHatStepController,
                                BurningHatStepController, DecorationHatStepController, engine::di::Context>;
  // The trade runs on its own from the hub's signals; it is taken here so that it exists
  // before the first customer comes, and so that the customer can answer each offer.
  HatCreationController(SignalsController& signalsController, DataController& dataController,
                        TradeController& trade, PreparingHatStepController& preparing,
                        SteamingHatStepController& steaming, CuttingHatStepController& cutting,
                        PaintingHatStepController& painting, FormingHatStepController& forming,
                        BurningHatStepController& burning, DecorationHatStepController& decoration,
                        engine::di::Context& context);

  void Initialize() override;
  void Tick() override;
  void Dispose() override;
  // The picture of the ordered hat, for the game screen; null before the first customer.
  std::shared_ptr<engine::Sprite> GetHatScrollSprite() const;

  void MoveCharacter();
  void StartNextStep();
  void LeaveCharacter();
  // The customer's answer to an offer: the "Nod" trigger when it is accepted, "Shake" at a
  // refusal, on the customer's body animator.
  void ReactToOffer(bool isAccepted);

  View::HatView* currentHat = nullptr;
  View::CharacterView* currentCharacter = nullptr;
  const Data::LevelData* currentLevelData = nullptr;
  int currentIndex = 0;

 private:
  void SetupSteps();
  bool CheckWasLastStep() const;
  void StartFirstStep();
  void InvokeCharacterLeaved();
  void CelebrateFinishedHat();
  engine::GameObject& Spawn(const engine::TemplateRef& source);

  SignalsController& signalsController;
  DataController& dataController;
  TradeController& tradeController;
  PreparingHatStepController& preparingHatStepController;
  SteamingHatStepController& steamingHatStepController;
  CuttingHatStepController& cuttingHatStepController;
  PaintingHatStepController& paintingHatStepController;
  FormingHatStepController& formingHatStepController;
  BurningHatStepController& burningHatStepController;
  DecorationHatStepController& decorationHatStepController;
  engine::di::Context& context_;
  engine::Engine& engine_;
  engine::Scene& scene_;
  engine::tween::TweenManager& tweens_;

  std::vector<IStepController*> stepControllers;
  float finishStepTime = 0.0f;   // seconds
  float stepSwitchDelay = 0.6f;  // seconds between two steps
  bool isStepSwitching = false;
  float finishCreationTime = 0.0f;   // seconds
  float lestStepSwitchDelay = 3.0f;  // seconds from the last step to CreationFinished
  bool isLastStepFinished = false;
  bool isLastStepNeedToInvoke = false;
  bool isPreparingFinished = false;
  std::weak_ptr<const void> hatAlive_;
  std::weak_ptr<const void> characterAlive_;
};

}  // namespace Game::Controllers
