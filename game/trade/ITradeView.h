// What the trade controller needs from the trade panel: its setup, the faces' reactions,
// the delayed showing and leaving, and the two events the panel raises. Lets the negotiation
// rules run without a scene.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"

namespace Game::View {

class ITradeView {
 public:
  virtual ~ITradeView() = default;

  // Slider range [minValue, maxValue] at minValue, the price texts, every face happy and awake.
  virtual void Setup(int minValue, int maxValue) = 0;
  // The face at `index` turns sad; it is no longer counted among the happy ones.
  virtual void MakeSadSmile(int index) = 0;
  virtual void MakeAllActiveSmilesHappy() = 0;
  // The panel appears `delay` seconds from now.
  virtual void EnableTradeUI(float delay) = 0;
  // The panel leaves `delay` seconds from now and then raises onUIDisabled.
  virtual void DisableTradeUI(float delay) = 0;
  // World position of the price slider (where the coins fly from).
  virtual glm::vec3 SliderPosition() const = 0;

  engine::Event<int> onTryTrade;  // the offered price
  engine::Event<> onUIDisabled;
};

}  // namespace Game::View
