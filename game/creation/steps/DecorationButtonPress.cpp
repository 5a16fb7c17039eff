/*
 * Hands the pressed button's image to the decoration view, which ignores all but the current one.
 */
#include "game/creation/steps/DecorationButtonPress.h"

namespace Game::View {

void DecorationButtonPress::OnPointerDown(engine::ui::PointerEventData& /*data*/) {
  if (view == nullptr) return;
  view->OnDecorationObjectClick(image != nullptr ? image : GetComponent<engine::ui::Image>());
}

}  // namespace Game::View
