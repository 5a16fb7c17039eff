// A progress bar: the filler is resized to a share of the full-size frame, and a label
// shows the share or a text of the row's own.
#pragma once

#include <string>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"

namespace VarnelCommon::Quest::Scripts {

class MaskableProgress : public engine::Component {
 public:
  // Remembers the frame's full size.
  void OnEnable() override;
  // Filler = (width x p, height), not clamped; label p x 100 clamped to 0..100 as "{0:0.#}%".
  void DrawProgress(float p);
  void DrawLabel(const std::string& text);

  bool IsPassive() const override { return true; }

  static void Describe(engine::FieldList<MaskableProgress>& f) {
    f.Add("Original", &MaskableProgress::Original)
        .Add("Filler", &MaskableProgress::Filler)
        .Add("ScoreLabel", &MaskableProgress::ScoreLabel);
  }

  engine::RectTransform* Original = nullptr;
  engine::RectTransform* Filler = nullptr;
  engine::ui::Text* ScoreLabel = nullptr;

 private:
  void RememberSize();

  float _width = 0.0f;
  float _height = 0.0f;
};

// "12.5%": a percentage with at most one decimal, no trailing zero.
std::string FormatPercent(float percent);

// A label that writes a number in decimal. Nothing in the module calls it.
class NumberedPanel : public engine::Component {
 public:
  void Draw(int score);

  bool IsPassive() const override { return true; }
  static void Describe(engine::FieldList<NumberedPanel>& f) {
    f.Add("scoreLabel", &NumberedPanel::_scoreLabel);
  }

  engine::ui::Text* _scoreLabel = nullptr;
};

}  // namespace VarnelCommon::Quest::Scripts
