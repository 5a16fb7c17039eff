/*
 * Runs one movement model and measures the path its body covers. Inject must come before Start
 * because it builds the model; without a body there is no model, and the other methods then do
 * nothing. Update moves the body first and then adds the step since the last position to the
 * total.
 */
#include "modules/services/example/PlayerMovementExample.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "modules/services/example/EightMovementModel.h"

namespace VarnelCommon::Movement {

void PlayerMovementExample::Inject(MovementModelsFactory& factory) {
  if (rigidbody == nullptr) {
    engine::Log::Error("PlayerMovementExample '" + name() + "': no rigidbody; nothing moves");
    return;
  }
  model_ = factory.Build<EightMovementModel>(*rigidbody);
}

void PlayerMovementExample::Start() {
  if (!model_) return;
  // Taken here so that the first frame measures its own step and not the distance from the origin.
  lastPosition_ = rigidbody->position();
  model_->Start();
}

void PlayerMovementExample::Update() {
  if (!model_) return;
  const float dt = engine().time().deltaTime();
  model_->Update(dt);
  const glm::vec3 position = rigidbody->position();
  distanceTravelled_ += glm::length(position - lastPosition_);
  lastPosition_ = position;
  sinceTrace_ += dt;
  constexpr float TRACE_INTERVAL = 1.0f;  // seconds
  // A body at rest writes nothing while the timer runs on, so after a long rest the first frame
  // with movement is traced at once.
  if (sinceTrace_ >= TRACE_INTERVAL && distanceTravelled_ > tracedDistance_) {
    // The interface has no speed, so another kind of model would be traced with 0.
    const auto* eight = dynamic_cast<const EightMovementModel*>(model_.get());
    engine::Trace::Write("movement", {{"position", {position.x, position.y, position.z}},
                                      {"speed", eight != nullptr ? eight->speed : 0.0f},
                                      {"distance", distanceTravelled_}});
    sinceTrace_ = 0.0f;
    tracedDistance_ = distanceTravelled_;
  }
}

void PlayerMovementExample::OnDisable() {
  if (model_) model_->Stop();
}

}  // namespace VarnelCommon::Movement
