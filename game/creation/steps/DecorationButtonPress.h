// Sits on a decoration button: a press on it asks the decoration step to pick that button
// up. Stands in for the press event an editor would bind; holds references only.
#pragma once

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "game/creation/steps/DecorationHatStepView.h"

namespace Game::View {

class DecorationButtonPress : public engine::Component, public engine::ui::IPointerDownHandler {
 public:
  void OnPointerDown(engine::ui::PointerEventData& data) override;

  bool IsPassive() const override { return true; }
  static void Describe(engine::FieldList<DecorationButtonPress>& f) {
    f.Add("view", &DecorationButtonPress::view).Add("image", &DecorationButtonPress::image);
  }

  DecorationHatStepView* view = nullptr;
  engine::ui::Image* image = nullptr;  // the button; the Image on this object when not set
};

}  // namespace Game::View
