#include "ui/windows/WindowsController.h"

#include <stdexcept>

namespace UI::Windows {

std::string WindowsController::SimpleName(const std::string& qualifiedName) {
  // Template arguments may hold "::" too; only the part before the first '<' is the class path.
  std::string::size_type end = qualifiedName.find('<');
  std::string path = qualifiedName.substr(0, end);
  std::string::size_type colon = path.rfind("::");
  std::string name = colon == std::string::npos ? path : path.substr(colon + 2);
  return end == std::string::npos ? name : name + qualifiedName.substr(end);
}

void WindowsController::Register(std::type_index key, const std::string& simpleName,
                                 BaseWindowController& controller) {
  if (windows_.count(key) != 0) throw std::runtime_error(simpleName + " already registered in container");
  windows_.emplace(key, &controller);
}

void WindowsController::Show(std::type_index key, const std::string& qualifiedName) {
  auto found = windows_.find(key);
  if (found == windows_.end())
    throw std::runtime_error(SimpleName(qualifiedName) + " not registered in container");
  found->second->ShowWindow();
  openedWindows_.push_back(found->second);
}

void WindowsController::HideCurrent() {
  if (!openedWindows_.empty() && openedWindows_.back() != nullptr) openedWindows_.back()->HideWindow();
}

void WindowsController::HideWindow() {
  if (openedWindows_.empty()) return;
  BaseWindowController* top = openedWindows_.back();
  openedWindows_.pop_back();
  if (top != nullptr) top->HideWindow();
  if (!openedWindows_.empty() && openedWindows_.back() != nullptr) openedWindows_.back()->ShowWindow();
}

BaseWindowController* WindowsController::CurrentWindow() const {
  return openedWindows_.empty() ? nullptr : openedWindows_.back();
}

}  // namespace UI::Windows
