/*
 * Controllers are looked up by type in a map, while a separate stack records which are open. Show
 * pushes onto that stack and HideWindow pops it, showing again whatever lies beneath. Both hold
 * plain pointers, so a registered controller must outlive its use here.
 */
#include "ui/windows/WindowsController.h"

#include <stdexcept>

#include "engine/core/Trace.h"

namespace UI::Windows {

std::string WindowsController::SimpleName(const std::string& qualifiedName) {
  // Template arguments may hold "::" too; only the part before the first '<' is the class path.
  std::string::size_type end = qualifiedName.find('<');
  // With "A::B<C::D>" the path is "A::B", the name "B" and the result "B<C::D>". Without a '<',
  // end is npos and substr takes the whole string.
  std::string path = qualifiedName.substr(0, end);
  std::string::size_type colon = path.rfind("::");
  std::string name = colon == std::string::npos ? path : path.substr(colon + 2);
  return end == std::string::npos ? name : name + qualifiedName.substr(end);
}

void WindowsController::Register(std::type_index key, const std::string& simpleName,
                                 BaseWindowController& controller) {
  if (windows_.count(key) != 0) throw std::runtime_error(simpleName + " already registered in container");
  windows_.emplace(key, &controller);
  names_.emplace(&controller, simpleName);  // a controller under two types keeps its first name
}

namespace {
void TraceWindow(const char* event, const nlohmann::ordered_json& name) {
  engine::Trace::Write("window", {{"event", event}, {"name", name}});
}
}  // namespace

void WindowsController::Show(std::type_index key, const std::string& qualifiedName, const char* event) {
  auto found = windows_.find(key);
  if (found == windows_.end())
    throw std::runtime_error(SimpleName(qualifiedName) + " not registered in container");
  found->second->ShowWindow();
  // Pushed only after ShowWindow returns, so an exception there leaves the stack as it was.
  openedWindows_.push_back(found->second);
  TraceWindow(event, SimpleName(qualifiedName));
  // Wrapping event in a std::string compares the text rather than the pointers.
  if (std::string(event) == "show_modal") {
    modals_.insert(found->second);
    if (sounds_ != nullptr) sounds_->Play(Game::Controllers::Sounds::WINDOW_OPEN);
  }
}

void WindowsController::HideCurrent() {
  if (!openedWindows_.empty() && openedWindows_.back() != nullptr) openedWindows_.back()->HideWindow();
}

void WindowsController::HideWindow() {
  if (openedWindows_.empty()) {
    TraceWindow("hide", nullptr);
    return;
  }
  BaseWindowController* top = openedWindows_.back();
  // Popped before the window is told to hide, so CurrentWindow already gives the one below during
  // that call.
  openedWindows_.pop_back();
  if (top != nullptr) top->HideWindow();
  auto name = names_.find(top);
  TraceWindow("hide", name != names_.end() ? nlohmann::ordered_json(name->second) : nlohmann::ordered_json());
  // erase returns 1 only for a window recorded as modal, so this both forgets it and decides on
  // the closing sound.
  if (modals_.erase(top) != 0 && sounds_ != nullptr) sounds_->Play(Game::Controllers::Sounds::WINDOW_CLOSE);
  // Under a modal the window below was never hidden, so its ShowWindow is then called while it is
  // already visible.
  if (!openedWindows_.empty() && openedWindows_.back() != nullptr) openedWindows_.back()->ShowWindow();
}

BaseWindowController* WindowsController::CurrentWindow() const {
  return openedWindows_.empty() ? nullptr : openedWindows_.back();
}

}  // namespace UI::Windows
