// A one-line text entry: a click focuses it, typed characters go into its text (digits and
// the minus sign when it takes integers), Backspace deletes, Enter or Escape or a click
// elsewhere ends the edit. Its label shows the text, or the placeholder when empty.
#pragma once

#include <string>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField : public Component, public IPointerClickHandler {
 public:
  enum class ContentType { Standard = 0, IntegerNumber = 1 };

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool isFocused() const { return isFocused_; }
  void Focus();
  void Blur();

  void OnPointerClick(PointerEventData& data) override;
  void Update() override;
  void Start() override { RefreshLabel(); }

  Event<std::string> onEndEdit;

  static void Describe(FieldList<InputField>& f) {
    f.Add("text", &InputField::text_)
        .Add("placeholder", &InputField::placeholder_)
        .Add("contentType", &InputField::contentType_)
        .Add("characterLimit", &InputField::characterLimit_)
        .Add("textComponent", &InputField::textComponent_);
  }

 private:
  bool Accepts(char c) const;
  void RefreshLabel();

  std::string text_;
  std::string placeholder_;
  ContentType contentType_ = ContentType::Standard;
  int characterLimit_ = 0;  // 0: no limit
  Text* textComponent_ = nullptr;
  bool isFocused_ = false;
  bool focusedThisFrame_ = false;
};

}  // namespace engine::ui
