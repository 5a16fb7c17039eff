// One resource widget of the HUD: an icon and a count that counts up or down to each new
// amount, and the HUD part that the HUD switch shows and hides.
#pragma once

#include "app/base/SoundController.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI::Hud {

class ResourceWidgetView : public engine::Component {
 public:
  // Counts the label from its current whole number to `count` without its fraction: 0.6 s
  // after a 0.5 s delay. A count already running goes on. Throws std::invalid_argument
  // when the label's text is not a whole number.
  void UpdateView(double count);
  // Shows or hides hudObject; counting goes on while it is hidden.
  void ChangeHudView(bool state);
  // A count that changes the number ticks through it when it is there.
  void Construct(Game::Controllers::SoundController* sounds) { soundController = sounds; }

  static void Describe(engine::FieldList<ResourceWidgetView>& f) {
    f.Add("label", &ResourceWidgetView::label)
        .Add("icon", &ResourceWidgetView::icon)
        .Add("hudObject", &ResourceWidgetView::hudObject);
  }

  engine::ui::Text* label = nullptr;  // authored text: a whole number such as 0
  engine::ui::Image* icon = nullptr;
  engine::GameObject* hudObject = nullptr;

  static constexpr float COUNT_DURATION = 0.6f;  // seconds
  static constexpr float COUNT_DELAY = 0.5f;     // seconds

 private:
  Game::Controllers::SoundController* soundController = nullptr;
};

}  // namespace UI::Hud
