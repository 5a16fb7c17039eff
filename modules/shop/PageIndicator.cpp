/*
 * Shows a centred row of toggles, one dot per page, and reuses them between fillings. The first
 * pagesCount entries of indicators are in use; those after them are spares that Clear has switched
 * off. AddPage takes the next spare or makes a new dot, and SelectPage relies on this order to
 * find a dot by its page number.
 */
#include "modules/shop/PageIndicator.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace VarnelCommon::Shop {

void PageIndicator::Awake() {
  toggleGroup = GetComponent<engine::ui::ToggleGroup>();
}

engine::ui::ToggleGroup& PageIndicator::Group() {
  // Looked up here as well, so the group is found even if a call comes before Awake.
  if (toggleGroup == nullptr) toggleGroup = GetComponent<engine::ui::ToggleGroup>();
  if (toggleGroup == nullptr) throw std::runtime_error("PageIndicator '" + name() + "' has no ToggleGroup");
  return *toggleGroup;
}

void PageIndicator::AddPage() {
  engine::ui::Toggle* dot = nullptr;
  // After three pages and a Clear, the next three calls reuse the old dots and a fourth makes a
  // new one.
  if (pagesCount < static_cast<int>(indicators.size())) {
    dot = indicators[static_cast<std::size_t>(pagesCount)];
  } else {
    if (pageIndicatorTemplate == nullptr)
      throw std::runtime_error("PageIndicator '" + name() + "' has no pageIndicatorTemplate");
    engine::GameObject& made = engine().Instantiate(*pageIndicatorTemplate, &transform());
    dot = made.GetComponentInChildren<engine::ui::Toggle>(true);
    if (dot == nullptr)
      throw std::runtime_error("PageIndicator '" + name() + "': the dot template has no Toggle");
    indicators.push_back(dot);
  }
  // Switched off before it joins the group, so a reused dot does not arrive lit.
  dot->SetIsOn(false);
  dot->gameObject().SetActive(true);
  Group().RegisterToggle(*dot);
  ++pagesCount;
  // One more dot shifts the centre, so the whole row is placed again.
  Arrange();
}

void PageIndicator::Clear() {
  // Covers the spares too; the dots stay in the list for later pages.
  for (engine::ui::Toggle* dot : indicators) {
    dot->SetIsOn(false);
    Group().UnregisterToggle(*dot);
    dot->gameObject().SetActive(false);
  }
  pagesCount = 0;
  selectedPage = 0;
}

void PageIndicator::SelectPage(int pageNumber) {
  // An out-of-range number leaves the selection as it was; the check also keeps spare dots from
  // being selected.
  if (pageNumber >= pagesCount || pageNumber < 0) return;
  Group().NotifyToggleOn(*indicators[static_cast<std::size_t>(pageNumber)]);
  selectedPage = pageNumber;
}

void PageIndicator::Arrange() {
  // Centres the row on 0: three pages at spacing 20 sit at -20, 0 and 20, and a single page sits
  // at 0.
  float first = -0.5f * spacing * static_cast<float>(pagesCount - 1);
  for (int i = 0; i < pagesCount; ++i) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&indicators[static_cast<std::size_t>(i)]->transform());
    if (rect == nullptr) continue;
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetAnchoredPosition({first + spacing * static_cast<float>(i), 0.0f});
  }
}

}  // namespace VarnelCommon::Shop
