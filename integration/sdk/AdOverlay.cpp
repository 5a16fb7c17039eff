#include "integration/sdk/AdOverlay.h"

#include <cmath>

#include "engine/core/AuthoredData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Integration::Sdk {

namespace {

// The layout is authored for a portrait phone and scaled to the screen.
const nlohmann::json CANVAS_FIELDS = {{"sortingOrder", AdOverlay::SORTING_ORDER},
                                      {"referenceResolution", {1080, 1920}},
                                      {"matchWidthOrHeight", 0.5}};

engine::RectTransform& NewRect(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                               glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
  engine::GameObject& object = engine.CreateObject(name, &engine.scenes().persistentScene(), true);
  auto& rect = static_cast<engine::RectTransform&>(object.transform());
  rect.SetParent(&parent, false);
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

engine::ui::Text& NewText(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                          glm::vec2 position, glm::vec2 size, float fontSize, const std::string& text) {
  auto& rect = NewRect(engine, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto& label = rect.gameObject().AddComponent<engine::ui::Text>();
  label.SetFont("DejaVuSans-Bold");
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::TextAnchor::MiddleCenter);
  label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  label.SetRaycastTarget(false);
  label.SetText(text);
  return label;
}

}  // namespace

AdOverlay::AdOverlay(engine::Engine& engine, AdMediationSdk& network) : engine_(engine), network_(network) {
  shownHandler_ = network_.AdShown.Add(alive_, [this](const ShownAd& ad) { Build(ad); });
  hiddenHandler_ = network_.AdHidden.Add(alive_, [this] { Remove(); });
}

AdOverlay::~AdOverlay() {
  network_.AdShown.Remove(shownHandler_);
  network_.AdHidden.Remove(hiddenHandler_);
  Remove();
}

bool AdOverlay::isVisible() const {
  return root_ != nullptr && !rootAlive_.expired();
}

void AdOverlay::Build(const ShownAd& ad) {
  Remove();
  bool isRewarded = ad.kind == AdKind::Rewarded;
  engine::GameObject& root =
      engine_.CreateObject("AdNetworkOverlay", &engine_.scenes().persistentScene(), true);
  auto& canvas = root.AddComponent<engine::ui::Canvas>();
  engine::ReadContext context("AdNetworkOverlay", nullptr);
  engine::ReadFields(CANVAS_FIELDS, canvas, context);
  canvas.FitToScreen();
  root_ = &root;
  rootAlive_ = root.LifetimeToken();
  engine::Transform& parent = root.transform();

  // A full-screen backdrop that also swallows the touches meant for the game behind it.
  auto& backdrop = NewRect(engine_, "Backdrop", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  backdrop.gameObject().AddComponent<engine::ui::Image>().SetColor({0.05f, 0.05f, 0.08f, 0.96f});
  auto& panel = NewRect(engine_, "Creative", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 1200});
  panel.gameObject().AddComponent<engine::ui::Image>().SetColor(
      isRewarded ? glm::vec4{0.18f, 0.45f, 0.30f, 1} : glm::vec4{0.22f, 0.30f, 0.62f, 1});
  NewText(engine_, "Title", panel, {0, 380}, {820, 160}, 72, isRewarded ? "Rewarded video" : "Advertisement");
  NewText(engine_, "Tagline", panel, {0, 120}, {820, 240}, 44, "A message from our partners");
  countdown_ = &NewText(engine_, "Countdown", panel, {0, -260}, {820, 120}, 56, "");

  auto& buttonRect = NewRect(engine_, "CloseButton", parent, {1, 1}, {1, 1}, {-110, -110}, {170, 110});
  auto& buttonImage = buttonRect.gameObject().AddComponent<engine::ui::Image>();
  buttonImage.SetColor({0.9f, 0.9f, 0.9f, 1.0f});
  button_ = &buttonRect.gameObject().AddComponent<engine::ui::Button>();
  button_->SetTargetGraphic(&buttonImage);
  label_ = &NewText(engine_, "Label", buttonRect, {0, 0}, {170, 110}, 40, "");
  label_->SetColor({0.1f, 0.1f, 0.1f, 1.0f});
  button_->onClick.Add(alive_, [this] { network_.CloseShownAd(); });
  Refresh();
}

void AdOverlay::Refresh() {
  if (!isVisible() || !network_.shownAd()) return;
  const ShownAd& ad = *network_.shownAd();
  float left = ad.duration - ad.elapsed;
  int seconds = left > 0.0f ? static_cast<int>(std::ceil(left)) : 0;
  bool isRewarded = ad.kind == AdKind::Rewarded;
  if (seconds > 0) {
    countdown_->SetText(isRewarded ? "Reward in " + std::to_string(seconds) + " s"
                                   : "Close in " + std::to_string(seconds) + " s");
  } else {
    countdown_->SetText(isRewarded ? "Reward earned" : "");
  }
  bool canClose = network_.CanCloseShownAd();
  button_->gameObject().SetActive(canClose);
  label_->SetText(isRewarded && seconds > 0 ? "Skip" : "X");
}

std::string AdOverlay::countdownText() const {
  return isVisible() ? countdown_->text() : std::string();
}
std::string AdOverlay::buttonLabel() const {
  return isVisible() ? label_->text() : std::string();
}
engine::ui::Button* AdOverlay::closeButton() const {
  return isVisible() ? button_ : nullptr;
}

void AdOverlay::Remove() {
  if (isVisible()) engine_.Destroy(*root_);
  root_ = nullptr;
  countdown_ = nullptr;
  label_ = nullptr;
  button_ = nullptr;
}

}  // namespace Integration::Sdk
