// Makes movement models through the container, so each gets the input and settings injected,
// and hands each its body.
#pragma once

#include <memory>
#include <type_traits>

#include "app/common/DiFactory.h"
#include "modules/services/example/IMovementModel.h"

namespace VarnelCommon::Movement {

class MovementModelsFactory : public Common::DiFactory {
 public:
  template <class T>
  std::unique_ptr<IMovementModel> Build(engine::KinematicBody& rigidbody) {
    static_assert(std::is_base_of_v<IMovementModel, T>, "Build makes movement models");
    std::unique_ptr<T> model = CreateInternal<T>();
    model->Init(rigidbody);
    return model;
  }
};

}  // namespace VarnelCommon::Movement
