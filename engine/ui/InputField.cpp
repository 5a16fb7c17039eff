/*
 * Edits a string from key presses while focused and mirrors it into a label. Focus and Blur open
 * and close the edit, Update feeds it keys, and Blur reports the result through onEndEdit. Changes
 * made here to the text or focus end in RefreshLabel.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
constexpr int kBackspace = KeyBackspace;
constexpr int kEnter = KeyReturn;
constexpr int kEscape = KeyEscape;
}  // namespace

void InputField::SetText(std::string text) {
  text_ = std::move(text);
  RefreshLabel();
}

void InputField::Focus() {
  isFocused_ = true;
  focusedThisFrame_ = true;
  RefreshLabel();
}

void InputField::Blur() {
  if (!isFocused_) return;
  // Cleared before the event, so a handler that calls Blur again returns at once.
  isFocused_ = false;
  RefreshLabel();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  Focus();
}

bool InputField::Accepts(char c) const {
  if (characterLimit_ > 0 && static_cast<int>(text_.size()) >= characterLimit_) return false;
  // A minus sign is taken only as the first character, so "-5" can be typed but "5-" cannot.
  if (contentType_ == ContentType::IntegerNumber)
    return (c >= '0' && c <= '9') || (c == '-' && text_.empty());
  return c >= ' ' && c <= '~';
}

void InputField::Update() {
  if (!isFocused_) return;
  const Input& input = engine().input();
  // A press anywhere else ends the edit (the click that focused it arrives in the same frame).
  if (input.GetMouseButtonDown(0) && !focusedThisFrame_) {
    Blur();
    return;
  }
  focusedThisFrame_ = false;
  // Escape keeps the typed text and reports it just as Enter does.
  if (input.GetKeyDown(kEnter) || input.GetKeyDown(kEscape)) {
    Blur();
    return;
  }
  bool changed = false;
  if (input.GetKeyDown(kBackspace) && !text_.empty()) {
    text_.pop_back();
    changed = true;
  }
  for (int key = ' '; key <= '~'; ++key) {
    if (!input.GetKeyDown(key)) continue;
    char c = static_cast<char>(key);
    if (c >= 'A' && c <= 'Z')  // keys report capitals; type lower case
      c = static_cast<char>(c - 'A' + 'a');
    if (Accepts(c)) {
      text_ += c;
      changed = true;
    }
  }
  if (changed) RefreshLabel();
}

void InputField::RefreshLabel() {
  if (textComponent_ == nullptr) return;
  // The caret exists only in the label, never in text_; a focused empty field shows "|" instead of
  // the placeholder.
  if (text_.empty() && !isFocused_)
    textComponent_->SetText(placeholder_);
  else
    textComponent_->SetText(isFocused_ ? text_ + "|" : text_);
}

}  // namespace engine::ui
