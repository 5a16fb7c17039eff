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
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  bool whole = !text.empty() && end == text.c_str() + text.size();
  if (!whole || errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    throw std::invalid_argument(std::string(field) + ": '" + raw + "' is not a 32-bit integer");
  return static_cast<std::int32_t>(value);
}

void DebugView::AddMoney() { dataController->AddMoney(ParseInt32(moneyInput->text(), "money")); }

void DebugView::SetLevel() { dataController->CurrentPlayerData().Level = ParseInt32(levelInput->text(), "level"); }

void DebugView::ResetSaves() { dataController->ResetData(); }

void DebugView::EnableUI() {
  if (uiCamera != nullptr) uiCamera->gameObject().SetActive(true);
}

void DebugView::DisableUI() {
  if (uiCamera != nullptr) uiCamera->gameObject().SetActive(false);
}

bool DebugView::IsShown() const { return uiCamera != nullptr && uiCamera->gameObject().activeSelf(); }

void DebugView::Start() {
  if (addMoneyButton != nullptr) addMoneyButton->onClick.Add(this, &DebugView::AddMoney);
  if (setLevelButton != nullptr) setLevelButton->onClick.Add(this, &DebugView::SetLevel);
  if (resetButton != nullptr) resetButton->onClick.Add(this, &DebugView::ResetSaves);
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
  if (addMoneyButton != nullptr) addMoneyButton->onClick.Remove(this, &DebugView::AddMoney);
  if (setLevelButton != nullptr) setLevelButton->onClick.Remove(this, &DebugView::SetLevel);
  if (resetButton != nullptr) resetButton->onClick.Remove(this, &DebugView::ResetSaves);
}

}  // namespace Game::View
