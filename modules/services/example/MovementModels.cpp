/*
 * Holds the input subscription shared by movement models and the steering maths of
 * EightMovementModel. The input callbacks only store a vector in inputValue; Update turns it into
 * direction, speed and a move of the body, so a drag keeps acting each frame until another
 * callback replaces it. Inject has to come before Start, which does nothing without an input.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "modules/services/example/EightMovementModel.h"

namespace VarnelCommon::Movement {

namespace {

// The unit vector along v, or zero for a zero vector.
glm::vec3 Direction(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * glm::clamp(t, 0.0f, 1.0f);
}

}  // namespace

BaseMovementModel::~BaseMovementModel() {
  // Keeps the input from holding a listener that no longer exists. Stop uses the input if still
  // subscribed, so the input must outlive the model or be let go through ReleaseInput first.
  Stop();
}

void BaseMovementModel::Start() {
  if (isListening_ || input == nullptr) return;
  input->Subscribe(static_cast<PlayerInput::IInputListener&>(*this));
  isListening_ = true;
}

void BaseMovementModel::Stop() {
  if (!isListening_) return;
  input->Unsubscribe(static_cast<PlayerInput::IInputListener&>(*this));
  isListening_ = false;
}

void EightMovementModel::OnInputHold(glm::vec2 /*position*/) {}

void EightMovementModel::OnInputDrag(glm::vec2 offset) {
  inputValue = glm::vec3(offset.x, 0.0f, offset.y) * settings->InputSensitivity();
}

void EightMovementModel::OnInputFinished() {
  inputValue = settings->ConstantForce();
}

void EightMovementModel::Update(float deltaTime) {
  if (rigidbody == nullptr || settings == nullptr) return;
  const float magnitude = glm::length(inputValue);
  const glm::vec3 wanted = Direction(inputValue);
  // The clamp stops a long frame from overshooting: 8 per second over 0.2 s would be 1.6 and
  // becomes 1.
  const float turn = glm::clamp(settings->RotationSpeed() * deltaTime, 0.0f, 1.0f);
  // With a zero input the blend only shortens the old direction and Direction restores its length,
  // so the heading is kept unless turn reaches 1.
  dir = Direction(dir + (wanted - dir) * turn);
  // Strength and drag count per frame; only the turn and the move use deltaTime.
  speed += magnitude;
  // With the default settings a speed of 6.6 gives ratio 1.1 and factor 0, so it drops to 6, and
  // the drag then leaves 5.4.
  speed = Lerp(settings->MaxSpeed(), speed, settings->SpeedDamping().Evaluate(speed / settings->MaxSpeed()));
  speed *= settings->Drag();
  rigidbody->MovePosition(rigidbody->position() + dir * speed * deltaTime);
  if (dir != glm::vec3(0.0f)) {
    // Face the way of travel, upright: a turn about the world's up axis only when moving flat.
    const glm::vec3 up =
        std::fabs(dir.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    rigidbody->MoveRotation(glm::quatLookAtLH(dir, up));
  }
}

}  // namespace VarnelCommon::Movement
