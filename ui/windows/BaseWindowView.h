// Base of every window's view: the scene component whose object is the window. A window's
// visibility is only its object's active state; which windows are logically open is the
// WindowsController's stack.
#pragma once

#include "engine/core/Component.h"

namespace UI::Windows {

class BaseWindowView : public engine::Component {
 public:
  // Activates the window and moves it to the last sibling place, in front of the other windows.
  virtual void Show();
  // Deactivates the window; routines running on it stop.
  virtual void Hide();
};

}  // namespace UI::Windows
