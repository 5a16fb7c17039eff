// The UI scene's window registry and stack of opened windows. Each window-controller type is
// registered once with its single instance; the top of the stack is the current window.
// Entries below the top were replaced (hidden) or lie under a modal window (still shown).
// Knows window controllers only through BaseWindowController; owns none of them. Every
// command writes a trace line {"kind":"window","event":"show"|"show_modal"|"hide","name":..}
// naming the window's controller (null for a hide with no window open).
#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/base/SoundController.h"
#include "engine/di/Deps.h"
#include "engine/di/TypeName.h"
#include "ui/windows/BaseWindowController.h"

namespace UI::Windows {

class WindowsController {
 public:
  // A modal window opens with a sound and closes with another, when a sound controller is there.
  using Deps = engine::di::Deps<Game::Controllers::SoundController*>;
  explicit WindowsController(Game::Controllers::SoundController* sounds = nullptr) : sounds_(sounds) {}

  // Adds `controller` under T (the type named here, not its run-time type). Throws
  // std::runtime_error "<T's simple name> already registered in container" when T is taken.
  template <class T>
  void RegisterWindow(T& controller) {
    Register(typeid(T), SimpleName(engine::di::TypeName<T>()), controller);
  }
  // Hides the current window (it stays on the stack) and opens T.
  template <class T>
  void ShowWindow() {
    HideCurrent();
    Show(typeid(T), engine::di::TypeName<T>(), "show");
  }
  // Opens T over the current window, which stays visible.
  template <class T>
  void ShowModalWindow() {
    Show(typeid(T), engine::di::TypeName<T>(), "show_modal");
  }
  // Closes the current window and shows the one below it, if any.
  void HideWindow();

  // The window on top of the stack, or null when none is open.
  BaseWindowController* CurrentWindow() const;
  // Bottom first.
  const std::vector<BaseWindowController*>& openedWindows() const { return openedWindows_; }
  // "A::B::Name" -> "Name".
  static std::string SimpleName(const std::string& qualifiedName);

 private:
  void Register(std::type_index key, const std::string& simpleName, BaseWindowController& controller);
  // Opens the window registered under `key`: shows it and pushes it. Throws std::runtime_error
  // "<simple name> not registered in container" when nothing is registered under it; the
  // trace line (`event`) is written only once the window is open.
  void Show(std::type_index key, const std::string& qualifiedName, const char* event);
  void HideCurrent();

  Game::Controllers::SoundController* sounds_ = nullptr;
  std::unordered_set<const BaseWindowController*> modals_;  // opened over another window
  std::vector<BaseWindowController*> openedWindows_;        // the stack, top last
  std::unordered_map<std::type_index, BaseWindowController*> windows_;
  std::unordered_map<const BaseWindowController*, std::string> names_;  // simple names, for the trace
};

}  // namespace UI::Windows
