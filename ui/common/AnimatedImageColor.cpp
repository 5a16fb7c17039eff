/*
 * Hands a clip's colour and alpha to the Image on the same object, looked up at each call; without
 * an Image the value is dropped.
 */
#include "ui/common/AnimatedImageColor.h"

#include "engine/ui/Image.h"

namespace UI::Common {

void AnimatedImageColor::SetColor(const std::string& name, glm::vec4 rgba) {
  if (name != "_Color") return;
  if (auto* image = GetComponent<engine::ui::Image>()) image->SetColor(rgba);
}

void AnimatedImageColor::SetFloat(const std::string& name, float value) {
  if (name != "_Alpha") return;
  if (auto* image = GetComponent<engine::ui::Image>()) image->SetAlpha(value);
}

}  // namespace UI::Common
