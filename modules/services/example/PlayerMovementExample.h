// The movement example's driver, on the scene object of its body: builds an EightMovementModel
// for the authored body when injected, starts it when the object starts, advances it every
// frame and stops it when disabled. Writes a {"kind":"movement",...} trace line each second the
// body moves, so a run shows where it went.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/physics/KinematicBody.h"
#include "modules/services/example/IMovementModel.h"
#include "modules/services/example/MovementModelsFactory.h"

namespace VarnelCommon::Movement {

class PlayerMovementExample : public engine::Component {
 public:
  engine::KinematicBody* rigidbody = nullptr;  // the body to drive; required

  static void Describe(engine::FieldList<PlayerMovementExample>& f) {
    f.Add("rigidbody", &PlayerMovementExample::rigidbody);
  }

  void Inject(MovementModelsFactory& factory);

  void Start() override;
  void Update() override;
  void OnDisable() override;

  IMovementModel* model() const { return model_.get(); }
  // World units the body has travelled since the start.
  float distanceTravelled() const { return distanceTravelled_; }

 private:
  std::unique_ptr<IMovementModel> model_;
  glm::vec3 lastPosition_{0.0f};
  float distanceTravelled_ = 0.0f;
  float sinceTrace_ = 0.0f;  // seconds
  float tracedDistance_ = 0.0f;
};

}  // namespace VarnelCommon::Movement
