// Base of the window commands: small objects made for one use, run once and dropped. They
// own nothing; the windows controller they act on belongs to the UI scene's context.
#pragma once

#include "ui/windows/WindowsController.h"

namespace UI::Windows {

class BaseWindowCommand {
 public:
  explicit BaseWindowCommand(WindowsController& controller) : windowsController(controller) {}

  WindowsController& windowsController;
};

}  // namespace UI::Windows
