/*
 * Shows, hides and moves the tool that a step works with. Enable and Disable grow and shrink it
 * with a burst of particles, while StartInteracting and StopInteracting switch its working
 * particles and looping sound. MoveSteamerOnSurface casts a touch onto the hat, sends the carrier
 * there and returns the contact point, from which the step views decide what was worked. The
 * carrier takes position and tilt, and the instrument takes the scale, so the two kinds of tween
 * do not disturb each other.
 */
#include "game/creation/tools/InstrumentView.h"

#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"

namespace Game::View {

namespace {

constexpr float SCALE_DURATION = 0.5f;  // seconds
constexpr float MOVE_DURATION = 0.2f;   // seconds
constexpr float TILT_DURATION = 0.3f;   // seconds
constexpr float BURST_LIFETIME = 2.0f;  // seconds
// Keeps the carrier half a unit over the contact: a hit at y = 1.2 sends it to y = 1.7.
const glm::vec3 ABOVE_SURFACE{0.0f, 0.5f, 0.0f};

// The rotation that turns the world up direction onto `direction`.
glm::quat UpTo(glm::vec3 direction) {
  float length = glm::length(direction);
  // Written as a negated test so that a NaN length also ends here, with no rotation, instead of
  // being divided by.
  if (!(length > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // glm::rotation expects unit vectors, hence the division by the length.
  return glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), direction / length);
}

}  // namespace

InstrumentView::InstrumentView() = default;

void InstrumentView::Describe(engine::FieldList<InstrumentView>& f) {
  f.Add("instrumentParent", &InstrumentView::instrumentParent)
      .Add("instrument", &InstrumentView::instrument)
      .Add("particleSystem", &InstrumentView::particleSystem)
      .Add("particlesMaterial", &InstrumentView::particlesMaterial)
      .Add("appearParticles", &InstrumentView::appearParticles)
      .Add("workingSound", &InstrumentView::workingSound);
}

void InstrumentView::Awake() {
  // Remembers the authored size before any tween changes it; showing grows to this value and
  // hiding starts from it.
  if (instrument != nullptr) startScale_ = instrument->transform().localScale();
}

void InstrumentView::Enable() {
  // A tool already shown is left alone, so a repeated call neither restarts the growth nor spawns
  // another burst.
  if (isActive_) return;
  if (instrumentParent != nullptr) instrumentParent->SetPosition(appearancePos);
  SpawnAppearParticles(particlesAppearancePos);
  isActive_ = true;
  if (instrumentParent != nullptr) instrumentParent->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (instrument != nullptr) instrument->SetActive(true);
  TweenScale(glm::vec3(0.0f), startScale_, false);
}

void InstrumentView::Disable() {
  // Cleared at once, not when the shrinking ends, so Enable works again during those 0.5 seconds.
  isActive_ = false;
  SpawnAppearParticles(instrumentParent != nullptr ? instrumentParent->position() : transform().position());
  // Ends the contact here, or particles and sound would go on while the tool shrinks.
  StopInteracting();
  TweenScale(startScale_, glm::vec3(0.0f), true);
}

void InstrumentView::TweenScale(glm::vec3 from, glm::vec3 to, bool isHiding) {
  if (instrument == nullptr) return;
  // A later show or hide replaces the running one, so a finished hide never switches off a
  // tool that has been shown again meanwhile.
  scaleTween_.Kill(false);
  engine::Transform& t = instrument->transform();
  // The start scale is set outright, so a tool shown again halfway through hiding jumps to zero
  // and grows from there.
  t.SetLocalScale(from);
  scaleTween_ = engine::tween::Scale(engine().tweens(), t, to, SCALE_DURATION);
  if (isHiding) {
    engine::GameObject* tool = instrument;
    // The tool is switched off only after it has shrunk; doing it earlier would cut the animation
    // short.
    scaleTween_.OnComplete([tool] { tool->SetActive(false); });
  }
}

void InstrumentView::SpawnAppearParticles(glm::vec3 position) {
  if (appearParticles == nullptr) return;
  engine::GameObject& burst =
      engine().Instantiate(*appearParticles, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The burst is a separate object that nothing here keeps hold of, so its removal is scheduled as
  // soon as it is made.
  engine().Destroy(burst, BURST_LIFETIME);
}

void InstrumentView::StartInteracting() {
  // Holds on the hat call this again and again; the flag lets only the first of a stroke start the
  // particles and the loop.
  if (isInteracting_) return;
  isInteracting_ = true;
  if (particleSystem != nullptr) particleSystem->Play();
  if (soundController != nullptr && !workingSound.empty())
    soundController->StartLoop(workingLoop_, workingSound);
}

void InstrumentView::StopInteracting() {
  isInteracting_ = false;
  if (particleSystem != nullptr) particleSystem->Stop();
  if (soundController != nullptr) soundController->StopLoop(workingLoop_);
}

void InstrumentView::OnDisable() {
  // A tool switched off or torn down mid-stroke must not leave its sound running.
  if (soundController != nullptr) soundController->StopLoop(workingLoop_);
}

void InstrumentView::SetParticlesColor(glm::vec4 frontColor, glm::vec4 backColor) {
  if (particlesMaterial == nullptr) return;
  particlesMaterial->SetColor("_Color", frontColor);
  particlesMaterial->SetColor("_ColorBack", backColor);
}

// Returns the zero vector when there is no camera, nothing is hit or the object hit is not tagged
// "Hat". Callers compare with exactly that value, so a new failure path has to return it as well.
glm::vec3 InstrumentView::MoveSteamerOnSurface(glm::vec3 inputPos) {
  engine::Camera* camera = engine::Camera::main(engine());
  if (camera == nullptr) {
    engine::Log::Error("InstrumentView: no main camera to cast the touch from");
    return glm::vec3(0.0f);
  }
  engine::RaycastHit hit;
  if (!engine::PhysicsScene::Raycast(engine(), camera->ScreenPointToRay(inputPos), hit,
                                     engine::PhysicsScene::UNLIMITED,
                                     engine::PhysicsScene::DEFAULT_RAYCAST_LAYERS))
    return glm::vec3(0.0f);
  if (!hit.CompareTag("Hat")) return glm::vec3(0.0f);
  // Without a carrier there is nothing to move, but the contact still counts for the step.
  if (instrumentParent == nullptr) return hit.point;

  engine::tween::TweenManager& tweens = engine().tweens();
  engine::Transform& carrier = *instrumentParent;
  engine::tween::Linked(tweens.To([&carrier] { return carrier.position(); },
                                  [&carrier](glm::vec3 p) { carrier.SetPosition(p); },
                                  hit.point + ABOVE_SURFACE, MOVE_DURATION),
                        carrier);

  // The up direction is tweened as a free value; the carrier follows it on every update.
  auto up = std::make_shared<glm::vec3>(carrier.up());
  // The callbacks share ownership of the value, which keeps it alive after this method returns.
  // Tweening the direction and rebuilding the rotation from it tilts the tool gradually towards
  // the surface normal.
  engine::tween::Linked(
      tweens.To([up] { return *up; }, [up](glm::vec3 v) { *up = v; }, hit.normal, TILT_DURATION), carrier)
      .OnUpdate([up, &carrier] { carrier.SetRotation(UpTo(*up)); });
  // The point on the surface, not the raised carrier position, so the views measure their reach
  // from the hat itself.
  return hit.point;
}

}  // namespace Game::View
