// Makes movement models through the container, so each gets the input and settings injected,
// and hands each its body. When its context goes, it stops the models it made that are still
// there: they outlive the context's input on the scene objects that own them.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "app/common/DiFactory.h"
#include "engine/di/Lifecycle.h"
#include "modules/services/example/BaseMovementModel.h"
#include "modules/services/example/IMovementModel.h"

namespace VarnelCommon::Movement {

class MovementModelsFactory : public Common::DiFactory, public engine::di::IDisposable {
 public:
  template <class T>
  std::unique_ptr<IMovementModel> Build(engine::KinematicBody& rigidbody) {
    static_assert(std::is_base_of_v<IMovementModel, T>, "Build makes movement models");
    std::unique_ptr<T> model = CreateInternal<T>();
    model->Init(rigidbody);
    if constexpr (std::is_base_of_v<BaseMovementModel, T>)
      made_.push_back({model->LifetimeToken(), model.get()});
    return model;
  }

  // Stops and lets go of the input of every model made here that still exists.
  void Dispose() override {
    for (const Made& made : made_)
      if (!made.alive.expired()) made.model->ReleaseInput();
    made_.clear();
  }

 private:
  struct Made {
    std::weak_ptr<const void> alive;
    BaseMovementModel* model = nullptr;
  };
  std::vector<Made> made_;
};

}  // namespace VarnelCommon::Movement
