/*
 * Counts a label from the number it shows to a new amount by means of a delayed tween. The label's
 * text is the only record of the current number, so it must stay a plain whole number for the next
 * update to parse.
 */
#include "ui/hud/ResourceWidgetView.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace UI::Hud {

namespace {
int ParseWholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12" and "-3" pass, while "12a", "+5", an empty text and
  // numbers beyond int throw.
  if (text.empty() || error != std::errc() || at != end)
    throw std::invalid_argument("ResourceWidgetView: the label's text '" + text + "' is not a whole number");
  return value;
}

// The fraction dropped; amounts beyond the int range stop at its ends.
int WholePart(double count) {
  // Converting NaN or an out-of-range double to int is undefined, so these cases are settled
  // before the cast; 3e9 becomes 2147483647.
  if (std::isnan(count)) return 0;
  double whole = std::trunc(count);
  if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}
}  // namespace

void ResourceWidgetView::UpdateView(double count) {
  if (label == nullptr) throw std::logic_error("ResourceWidgetView '" + name() + "' has no label");
  int start = ParseWholeNumber(label->text());
  int target = WholePart(count);
  engine::ui::Text* text = label;
  // Shared because the setter and the update handler run after this method has returned.
  auto current = std::make_shared<int>(start);
  // With the label at 10, an amount of 10.7 also gives 10, so no sound is played.
  Game::Controllers::SoundController* sounds = start != target ? soundController : nullptr;
  engine()
      .tweens()
      .To([start] { return start; }, [current](int v) { *current = v; }, target, COUNT_DURATION)
      .SetDelay(COUNT_DELAY)
      .OnStart([sounds] {
        if (sounds != nullptr) sounds->Play(Game::Controllers::Sounds::COINS_COUNT);
      })
      .OnUpdate([text, current] { text->SetText(std::to_string(*current)); })
      .SetTarget(text)
      .SetLink(text->LifetimeToken());
}

void ResourceWidgetView::ChangeHudView(bool state) {
  if (hudObject != nullptr) hudObject->SetActive(state);
}

}  // namespace UI::Hud
