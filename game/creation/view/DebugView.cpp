/*
 * Reads the panel's text fields into the player data, and flips the sound switch and the panel's
 * visibility. Start binds the buttons through the Bindings table and OnDestroy unbinds them
 * through the same table. Visibility is not stored here: IsShown asks the camera's scene object.
 */
#include "game/creation/view/DebugView.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Game::View {

std::int32_t DebugView::ParseInt32(const std::string& raw, const char* field) {
  // Surrounding blanks are allowed, as people type them; nothing else is.
  std::size_t first = raw.find_first_not_of(" \t");
  std::size_t last = raw.find_last_not_of(" \t");
  std::string text = first == std::string::npos ? std::string() : raw.substr(first, last - first + 1);
  // strtoll reports overflow through errno and never sets it back to 0, so a leftover ERANGE would
  // reject a good number.
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  // Parsing stops at the first character that does not fit: "12a" leaves `end` at 'a', so it is
  // refused. Empty text needs its own test, because there `end` equals both start and finish.
  bool whole = !text.empty() && end == text.c_str() + text.size();
  // 3000000000 fits a long long but exceeds 2147483647, so it throws here instead of being changed
  // by the cast below.
  if (!whole || errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    throw std::invalid_argument(std::string(field) + ": '" + raw + "' is not a 32-bit integer");
  return static_cast<std::int32_t>(value);
}

void DebugView::AddMoney() {
  dataController->AddMoney(ParseInt32(moneyInput->text(), "money"));
}

void DebugView::SetLevel() {
  // If the parse throws, the assignment never happens and the level keeps its value.
  dataController->CurrentPlayerData().Level = ParseInt32(levelInput->text(), "level");
}

void DebugView::ResetSaves() {
  dataController->ResetData();
}

void DebugView::ToggleSound() {
  if (soundController != nullptr) soundController->SetSoundEnabled(!soundController->IsSoundEnabled());
  ShowSoundState();
}

void DebugView::ShowSoundState() {
  if (soundLabel == nullptr) return;
  // With no sound controller the label reads "Sound: on".
  const bool isOn = soundController == nullptr || soundController->IsSoundEnabled();
  soundLabel->SetText(isOn ? "Sound: on" : "Sound: off");
}

void DebugView::EnableUI() {
  ShowSoundState();  // the switch may have changed elsewhere since
  if (uiCamera != nullptr) uiCamera->gameObject().SetActive(true);
}

void DebugView::DisableUI() {
  if (uiCamera != nullptr) uiCamera->gameObject().SetActive(false);
}

bool DebugView::IsShown() const {
  return uiCamera != nullptr && uiCamera->gameObject().activeSelf();
}

void DebugView::Start() {
  for (auto [button, method] : Bindings()) {
    if (button == nullptr) continue;
    button->onClick.Add(this, method);
    // The token is kept with the button so that OnDestroy can tell whether the raw pointer is
    // still usable.
    boundButtons_.push_back({button, button->LifetimeToken()});
  }
  DisableUI();
}

void DebugView::Update() {
  if (!engine().input().GetKeyDown(TOGGLE_KEY)) return;
  if (IsShown())
    DisableUI();
  else
    EnableUI();
}

void DebugView::OnDestroy() {
  // At scene teardown the buttons may already be gone: only the live ones are detached.
  for (auto [button, method] : Bindings())
    for (const BoundButton& bound : boundButtons_)
      if (bound.button == button && !bound.alive.expired()) button->onClick.Remove(this, method);
  boundButtons_.clear();
}

// A new button needs a row here and a larger array size in both declaration and definition; unset
// buttons stay in the table as null.
std::array<std::pair<engine::ui::Button*, void (DebugView::*)()>, 4> DebugView::Bindings() const {
  return {{{addMoneyButton, &DebugView::AddMoney},
           {setLevelButton, &DebugView::SetLevel},
           {resetButton, &DebugView::ResetSaves},
           {soundButton, &DebugView::ToggleSound}}};
}

}  // namespace Game::View
