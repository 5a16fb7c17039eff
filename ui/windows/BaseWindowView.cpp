/*
 * Switches a window's object on and off, bringing it to the front when shown.
 */
#include "ui/windows/BaseWindowView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace UI::Windows {

void BaseWindowView::Show() {
  gameObject().SetActive(true);
  transform().SetAsLastSibling();
}

void BaseWindowView::Hide() { gameObject().SetActive(false); }

}  // namespace UI::Windows
