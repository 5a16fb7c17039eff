// Base of every window's controller: a plain object owned by the UI scene's context that
// holds its window's view. Controllers never show or hide each other; they run window
// commands, and the WindowsController calls these two hooks.
#pragma once

#include "ui/windows/BaseWindowView.h"

namespace UI::Windows {

class BaseWindowController {
 public:
  virtual ~BaseWindowController() = default;
  BaseWindowController(const BaseWindowController&) = delete;
  BaseWindowController& operator=(const BaseWindowController&) = delete;

  virtual void ShowWindow() { baseWindowView.Show(); }
  virtual void HideWindow() { baseWindowView.Hide(); }

  BaseWindowView& baseWindowView;  // owned by the UI scene

 protected:
  explicit BaseWindowController(BaseWindowView& view) : baseWindowView(view) {}
};

}  // namespace UI::Windows
