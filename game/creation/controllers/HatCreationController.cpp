/*
 * Runs one customer's visit from arrival to departure as a chain of signals and delays.
 * CharacterComing spawns the customer, whose arrival spawns the hat and starts step 0; each
 * finished step advances currentIndex, and Tick starts the next one after a pause. After the last
 * step Tick announces the end of the creation, and the finished trade sends the customer out. The
 * hat and customer are raw pointers paired with lifetime tokens, because the engine may destroy
 * the objects while the pointers remain.
 */
#include "game/creation/controllers/HatCreationController.h"

#include "app/base/SoundController.h"
#include "engine/contexts/SceneBindings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/creation/view/CharacterView.h"
#include "game/creation/view/HatView.h"

namespace Game::Controllers {

// The engine, scene and tween manager are resolved here, so the context must have them bound
// before this controller is built.
HatCreationController::HatCreationController(
    SignalsController& signals, DataController& data, TradeController& trade,
    PreparingHatStepController& preparing, SteamingHatStepController& steaming,
    CuttingHatStepController& cutting, PaintingHatStepController& painting, FormingHatStepController& forming,
    BurningHatStepController& burning, DecorationHatStepController& decoration, engine::di::Context& context)
    : signalsController(signals),
      dataController(data),
      tradeController(trade),
      preparingHatStepController(preparing),
      steamingHatStepController(steaming),
      cuttingHatStepController(cutting),
      paintingHatStepController(painting),
      formingHatStepController(forming),
      burningHatStepController(burning),
      decorationHatStepController(decoration),
      context_(context),
      engine_(context.Resolve<engine::Engine>()),
      scene_(context.Resolve<engine::Scene>()),
      tweens_(context.Resolve<engine::tween::TweenManager>()) {}

void HatCreationController::Initialize() {
  SetupSteps();
  signalsController.onCharacterComing.Add(this, &HatCreationController::MoveCharacter);
  signalsController.onFinishStep.Add(this, &HatCreationController::StartNextStep);
  signalsController.onTradeFinished.Add(this, &HatCreationController::LeaveCharacter);
  tradeController.onOfferAnswered.Add(this, &HatCreationController::ReactToOffer);
}

void HatCreationController::Dispose() {
  signalsController.onCharacterComing.Remove(this, &HatCreationController::MoveCharacter);
  signalsController.onFinishStep.Remove(this, &HatCreationController::StartNextStep);
  signalsController.onTradeFinished.Remove(this, &HatCreationController::LeaveCharacter);
  tradeController.onOfferAnswered.Remove(this, &HatCreationController::ReactToOffer);
}

void HatCreationController::ReactToOffer(bool isAccepted) {
  // The token is tested before the pointer is followed: a destroyed customer leaves
  // currentCharacter non-null but its token expired.
  if (currentCharacter == nullptr || characterAlive_.expired() ||
      currentCharacter->characterAnimator == nullptr)
    return;
  currentCharacter->characterAnimator->SetTrigger(isAccepted ? "Nod" : "Shake");
}

void HatCreationController::SetupSteps() {
  // The position in this list is the step index, from 0 for preparing to 6 for decoration.
  // CreationHapticsController's tool range of 1 to 4 depends on this order.
  stepControllers = {&preparingHatStepController, &steamingHatStepController, &cuttingHatStepController,
                     &paintingHatStepController,  &formingHatStepController,  &burningHatStepController,
                     &decorationHatStepController};
}

std::shared_ptr<engine::Sprite> HatCreationController::GetHatScrollSprite() const {
  if (currentLevelData == nullptr || currentLevelData->hatView == nullptr) return nullptr;
  if (currentHat != nullptr && !hatAlive_.expired()) return currentHat->ScrollSprite();
  // Before the hat exists (the customer is still walking in) the picture is read from the
  // hat template's authored HatView, without making a hat.
  return engine::ReadAuthoredField<std::shared_ptr<engine::Sprite>>(*currentLevelData->hatView, "HatView",
                                                                    "scrollSprite", &engine_.resources())
      .value_or(nullptr);
}

engine::GameObject& HatCreationController::Spawn(const engine::TemplateRef& source) {
  if (source == nullptr) throw std::invalid_argument("the level names no template");
  // The callback injects this controller's context into the new object tree, so components of
  // spawned templates receive their dependencies.
  return engine_.InstantiateInto(*source, &scene_, nullptr, [this](engine::GameObject& root) {
    engine::contexts::InjectTree(root, context_);
  });
}

void HatCreationController::MoveCharacter() {
  // The level is picked once per visit and kept, so the customer and the hat come from the same
  // entry even when the pick is random.
  currentLevelData = &dataController.GetCurrentLevelData();
  engine::GameObject& character = Spawn(currentLevelData->characterView);
  currentCharacter = character.GetComponent<View::CharacterView>();
  if (currentCharacter == nullptr)
    throw std::invalid_argument("the customer template '" + currentLevelData->characterView->name() +
                                "' has no CharacterView");
  characterAlive_ = currentCharacter->LifetimeToken();
  currentCharacter->StartLevel();
  currentCharacter->onCharacterCame.Add(this, &HatCreationController::StartFirstStep);
}

void HatCreationController::StartFirstStep() {
  signalsController.InvokeSignal(SignalType::CreationStarted);
  // Reset for each hat, so that the end of the preparing step does not punch a hat that is still
  // being prepared.
  isPreparingFinished = false;
  engine::GameObject& hat = Spawn(currentLevelData->hatView);
  currentHat = hat.GetComponent<View::HatView>();
  if (currentHat == nullptr)
    throw std::invalid_argument("the hat template '" + currentLevelData->hatView->name() +
                                "' has no HatView");
  hatAlive_ = currentHat->LifetimeToken();
  currentIndex = 0;
  stepControllers[0]->StartStep(*currentHat);
}

bool HatCreationController::CheckWasLastStep() const {
  // With seven steps, index 6 is the last one and index 7 means that all are done.
  return currentIndex >= static_cast<int>(stepControllers.size());
}

void HatCreationController::StartNextStep() {
  // The index moves at once but the step itself starts later, in Tick. During the pause
  // currentIndex already names the coming step.
  currentIndex += 1;
  if (CheckWasLastStep()) {
    isLastStepFinished = true;
    isLastStepNeedToInvoke = true;
    // Only the saved level advances here. currentLevelData keeps pointing at the level being
    // served until the customer has left.
    dataController.IncreaseLevel();
    CelebrateFinishedHat();
    return;
  }
  isStepSwitching = true;
  // The flag turns true only when Tick has started step 1, so the first punch comes when steaming
  // ends, not when preparing ends.
  if (isPreparingFinished && currentHat != nullptr && currentHat->HatObject() != nullptr)
    engine::tween::PunchScale(tweens_, currentHat->HatObject()->transform(), {-0.2f, -0.5f, -0.2f}, 0.5f, 2,
                              1.0f);
}

void HatCreationController::CelebrateFinishedHat() {
  if (currentHat == nullptr || currentHat->HatObject() == nullptr) return;
  View::HatView* hat = currentHat;
  engine::Transform& body = hat->HatObject()->transform();
  // The callback gets its own copies of the hat pointer and token. By the time the tween
  // completes, currentHat may be null or belong to the next customer.
  std::weak_ptr<const void> alive = hatAlive_;
  engine::tween::PunchScale(tweens_, body, {-0.2f, -0.35f, -0.2f}, 0.5f, 2, 1.0f)
      .OnComplete([this, hat, alive] {
        if (alive.expired()) return;
        if (hat->ConfettiParticles() != nullptr && hat->ConfettiPos() != nullptr) {
          glm::vec3 at = hat->ConfettiPos()->position();
          engine::GameObject& confetti = Spawn(hat->ConfettiParticles());
          confetti.transform().SetPosition(at);
          // This is the identity rotation (w is 1), which replaces whatever rotation the template
          // was authored with.
          confetti.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
          engine_.Destroy(confetti, 5.0f);
          if (auto* sounds = context_.TryResolve<SoundController>()) sounds->Play(Sounds::CONFETTI);
        }
        // The full turn doesn't depend on the confetti: a hat without particles or a confetti
        // position still spins.
        engine::tween::RotateLocalAxes(tweens_, hat->HatObject()->transform(), {0.0f, 360.0f, 0.0f}, 1.0f);
      });
}

void HatCreationController::Tick() {
  float dt = engine_.time().deltaTime();
  if (isStepSwitching) {
    finishStepTime += dt;
    if (finishStepTime >= stepSwitchDelay) {
      finishStepTime = 0.0f;
      // The timer and flag are cleared before StartStep. A step that finished inside that call
      // would set the flag again through StartNextStep, and clearing it afterwards would lose that
      // switch.
      isStepSwitching = false;
      stepControllers[static_cast<std::size_t>(currentIndex)]->StartStep(*currentHat);
      signalsController.InvokeSignal(SignalType::StepSwitchFinished);
      if (!isPreparingFinished) isPreparingFinished = true;
    }
  }
  if (isLastStepFinished) {
    finishCreationTime += dt;
    // One timer serves two deadlines. isLastStepNeedToInvoke makes StepSwitchFinished fire once
    // while the timer runs on towards CreationFinished; a frame long enough to pass both raises
    // them in that order.
    if (isLastStepNeedToInvoke && finishCreationTime >= stepSwitchDelay) {
      isLastStepNeedToInvoke = false;
      signalsController.InvokeSignal(SignalType::StepSwitchFinished);
    }
    if (finishCreationTime >= lestStepSwitchDelay) {
      finishCreationTime = 0.0f;
      isLastStepFinished = false;
      signalsController.InvokeSignal(SignalType::CreationFinished);
    }
  }
}

void HatCreationController::LeaveCharacter() {
  // Without a living customer nothing walks out, so CharacterLeaved is not raised from here.
  if (currentCharacter == nullptr || characterAlive_.expired()) return;
  currentCharacter->StartRoutine(currentCharacter->WalkOut());
  currentCharacter->onCharacterLeave.Add(this, &HatCreationController::InvokeCharacterLeaved);
}

void HatCreationController::InvokeCharacterLeaved() {
  if (currentHat != nullptr && !hatAlive_.expired()) engine_.Destroy(currentHat->gameObject());
  if (currentCharacter != nullptr && !characterAlive_.expired()) {
    // Both listeners are removed before the customer is destroyed, so it can't call back into this
    // controller afterwards.
    currentCharacter->onCharacterLeave.Remove(this, &HatCreationController::InvokeCharacterLeaved);
    currentCharacter->onCharacterCame.Remove(this, &HatCreationController::StartFirstStep);
    engine_.Destroy(currentCharacter->gameObject());
  }
  // The fields are cleared before the signal because GameController answers it by raising
  // CharacterComing, and MoveCharacter then fills them again. Clearing them afterwards could wipe
  // out the new customer.
  currentHat = nullptr;
  currentCharacter = nullptr;
  currentLevelData = nullptr;
  signalsController.InvokeSignal(SignalType::CharacterLeaved);
}

}  // namespace Game::Controllers
