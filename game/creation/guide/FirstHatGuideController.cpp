/*
 * Follows the creation through hub signals and shows a pointer for the gesture the running step
 * needs. The signal handlers only keep a small state: whether this hat is guided, which step runs,
 * and whether the player has already made progress in it. Tick reads that state each frame, works
 * out the two screen points from the live hat, camera and decoration button, and hands them to the
 * pointer. A finished trade ends the guiding and marks the profile's record.
 */
#include "game/creation/guide/FirstHatGuideController.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/creation/view/HatView.h"

namespace Game::Controllers {

namespace {
// The creation steps in running order, with the gesture each one asks of the player.
struct StepGesture {
  const char* step;
  const char* gesture;  // empty: the step runs without touch
};
// The order must match the creation's step index, because step_ is used directly as the index
// here: 0 is preparing, 6 is decoration.
const StepGesture STEPS[] = {{"preparing", ""},      {"steaming", "hold"}, {"cutting", "hold"},
                             {"painting", "hold"},   {"forming", "hold"},  {"burning", ""},
                             {"decoration", "carry"}};
constexpr int STEP_COUNT = static_cast<int>(sizeof(STEPS) / sizeof(STEPS[0]));

// Above the hat's base: the crown's side, which every hat shape has under this point.
constexpr float HOLD_HEIGHT = 0.45f;  // world units
}  // namespace

FirstHatGuideController::FirstHatGuideController(SignalsController& signals, DataController& data,
                                                 VarnelCommon::SaveSystem::DataContainer& container,
                                                 HatCreationController& creation,
                                                 View::DecorationHatStepView& decoration,
                                                 View::GuidePointerView& pointer,
                                                 engine::di::Context& context)
    : signalsController(signals),
      dataController(data),
      dataContainer(container),
      hatCreationController(creation),
      decorationView(decoration),
      pointerView(pointer),
      engine_(context.Resolve<engine::Engine>()) {}

void FirstHatGuideController::Initialize() {
  // The game scene can be installed again in one run; its record stays registered.
  if (!dataContainer.IsRegistered<Data::GuideData>())
    dataContainer.RegisterSaveable(std::make_unique<Data::GuideData>());
  // Fetched only after the registration above, and used by the creation and trade handlers, so it
  // must be set before they are subscribed.
  guideData_ = &dataContainer.GetData<Data::GuideData>();
  pointerView.Hide();
  signalsController.onStartCreation.Add(this, &FirstHatGuideController::OnCreationStarted);
  signalsController.onStepSwitchFinished.Add(this, &FirstHatGuideController::OnStepStarted);
  signalsController.onStepProgressUpdate.Add(this, &FirstHatGuideController::OnStepProgress);
  signalsController.onFinishStep.Add(this, &FirstHatGuideController::OnStepFinished);
  signalsController.onTradeFinished.Add(this, &FirstHatGuideController::OnTradeFinished);
}

// Mirrors the five subscriptions of Initialize; a handler added there must be removed here too, or
// the hub would keep calling a controller that is gone.
void FirstHatGuideController::Dispose() {
  signalsController.onStartCreation.Remove(this, &FirstHatGuideController::OnCreationStarted);
  signalsController.onStepSwitchFinished.Remove(this, &FirstHatGuideController::OnStepStarted);
  signalsController.onStepProgressUpdate.Remove(this, &FirstHatGuideController::OnStepProgress);
  signalsController.onFinishStep.Remove(this, &FirstHatGuideController::OnStepFinished);
  signalsController.onTradeFinished.Remove(this, &FirstHatGuideController::OnTradeFinished);
}

void FirstHatGuideController::OnCreationStarted() {
  // A profile that has already moved past the first level (a save older than the guide)
  // has sold a hat too.
  isGuiding_ = !guideData_->IsFirstHatSold && dataController.CurrentPlayerData().Level == 0;
  step_ = 0;  // the first step starts with the creation, without a switch
  isStepDone_ = false;
  isTraced_ = false;
}

// Runs when the pause between two steps is over, so currentIndex already has to name the new step.
// An index past the table, such as 7, becomes -1 and shows no pointer.
void FirstHatGuideController::OnStepStarted() {
  int index = hatCreationController.currentIndex;
  step_ = index < STEP_COUNT ? index : -1;
  isStepDone_ = false;
  isTraced_ = false;
}

// The amount is ignored: the first report of any value ends the pointer for this step, and
// isStepDone_ keeps Tick from showing it again until the next step resets it.
void FirstHatGuideController::OnStepProgress(float /*progress*/) {
  if (step_ < 0 || isStepDone_) return;
  isStepDone_ = true;
  HidePointer();
}

void FirstHatGuideController::OnStepFinished() {
  // Hidden before step_ is cleared, because the hide trace line takes the step's name from step_.
  HidePointer();
  step_ = -1;
}

// Only a guided hat sets the flag, and the next creation start reads it to decide against guiding.
void FirstHatGuideController::OnTradeFinished() {
  if (!isGuiding_) return;
  isGuiding_ = false;
  guideData_->IsFirstHatSold = true;
  HidePointer();
}

std::string FirstHatGuideController::Gesture() const {
  if (step_ < 0 || step_ >= STEP_COUNT) return "";
  return STEPS[step_].gesture;
}

// Works out the points afresh on each call, since the hat, the camera and the button may move or
// not exist yet. On false the caller must not use the points, although the carry branch may
// already have written them.
bool FirstHatGuideController::Points(glm::vec2& from, glm::vec2& to) const {
  View::HatView* hat = hatCreationController.currentHat;
  engine::Camera* camera = engine::Camera::main(engine_);
  if (hat == nullptr || hat->HatObject() == nullptr || camera == nullptr) return false;
  std::string gesture = Gesture();
  if (gesture == "hold") {
    glm::vec3 at = hat->HatObject()->transform().position() + glm::vec3(0.0f, HOLD_HEIGHT, 0.0f);
    // Equal points tell the pointer view to press in place instead of carrying.
    from = to = glm::vec2(camera->WorldToScreenPoint(at));
    return true;
  }
  if (gesture == "carry") {
    // The same index picks the button and the spot on the hat, so it is checked against both lists
    // before either is read.
    int index = decorationView.currentIndex();
    const auto& decorations = hat->DecorationsDatas();
    if (index < 0 || index >= static_cast<int>(decorations.size()) ||
        index >= static_cast<int>(decorationView.decorationImages.size()))
      return false;
    engine::ui::Image* button = decorationView.decorationImages[static_cast<std::size_t>(index)];
    engine::GameObject* spot = decorations[static_cast<std::size_t>(index)].decorationObject;
    if (button == nullptr || spot == nullptr || !button->gameObject().activeInHierarchy()) return false;
    // The button's position is taken as pixels without the camera, while the spot on the hat lies
    // in the world and has to be projected.
    from = glm::vec2(button->transform().position());
    to = glm::vec2(camera->WorldToScreenPoint(spot->transform().position()));
    // The panel slides in from below the screen: point at the button once it is there.
    return from.y >= 0.0f;
  }
  return false;
}

void FirstHatGuideController::Tick() {
  if (!isGuiding_ || step_ < 0 || isStepDone_) return;
  glm::vec2 from(0.0f), to(0.0f);
  // A step without touch, or a target that is not ready, leaves the frame without an update; the
  // next frame tries again.
  if (!Points(from, to)) return;
  pointerView.Show(from, to);
  if (isTraced_) return;
  // Set only once points were found, so the step's single show line holds the first position
  // really shown, though the pointer is placed again every frame.
  isTraced_ = true;
  engine::Trace::Write("guide", {{"event", "show"},
                                 {"step", STEPS[step_].step},
                                 {"gesture", Gesture()},
                                 {"x", std::round(from.x)},
                                 {"y", std::round(from.y)},
                                 {"toX", std::round(to.x)},
                                 {"toY", std::round(to.y)}});
}

void FirstHatGuideController::HidePointer() {
  // Several handlers may ask for the hide; this check keeps it to one hide line for each time the
  // pointer was shown.
  if (!pointerView.isShown()) return;
  pointerView.Hide();
  engine::Trace::Write("guide", {{"event", "hide"}, {"step", step_ >= 0 ? STEPS[step_].step : ""}});
}

}  // namespace Game::Controllers
