// A row of toggle dots, one per page, one of them marked. Dots are made from a template the
// first time they are needed and reused in order after Clear; they only grow in number.
// The exclusive toggle group sits on the indicator's own object.
#pragma once

#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace VarnelCommon::Shop {

class PageIndicator : public engine::Component {
 public:
  int Count() const { return pagesCount; }
  int SelectedPage() const { return selectedPage; }
  // Turns every dot off, out of the group and inactive; no page is in use.
  void Clear();
  // One more dot in use (a free one, else a new one from the template), off.
  void AddPage();
  // Marks dot `pageNumber`; a number at or past the count changes nothing.
  void SelectPage(int pageNumber);
  // Every dot made so far.
  const std::vector<engine::ui::Toggle*>& Indicators() const { return indicators; }

  void Awake() override;
  bool IsPassive() const override { return true; }

  static void Describe(engine::FieldList<PageIndicator>& f) {
    f.Add("pageIndicatorTemplate", &PageIndicator::pageIndicatorTemplate)
        .Add("spacing", &PageIndicator::spacing);
  }

  engine::TemplateRef pageIndicatorTemplate;  // one dot: a Toggle
  float spacing = 40.0f;                      // pixels between the dots' centres

 private:
  engine::ui::ToggleGroup& Group();
  // Centres the dots in use on the indicator.
  void Arrange();

  std::vector<engine::ui::Toggle*> indicators;
  engine::ui::ToggleGroup* toggleGroup = nullptr;
  int pagesCount = 0;
  int selectedPage = 0;
};

}  // namespace VarnelCommon::Shop
