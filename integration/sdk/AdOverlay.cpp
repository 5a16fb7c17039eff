/*
 * Keeps a tree of UI objects for as long as the network has an ad on screen: AdShown builds it,
 * AdHidden destroys it, and Refresh copies the ad's elapsed time into the texts, the ring and the
 * bar. No ad state is kept here; each Refresh asks the network for the ad and whether it may be
 * closed, and a press of the button only passes the close on to the network. The widget pointers
 * are good only while the root object lives, so every reader goes through isVisible first.
 */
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

// With equal anchors `size` is the rect's own size; with anchors from 0 to 1 it is added to the
// parent's, so {0, 0} fills the parent and a negative size leaves a margin. The cast is unchecked:
// the new object's transform must really be a RectTransform.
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

// `position` counts from the parent's centre. The label takes no raycasts, so one lying on a
// button leaves the touch to the button.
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

// A picture drawn only in part: `method` is the engine's fill method (0 horizontal, 4 radial).
engine::ui::Image& NewFilledImage(engine::RectTransform& rect, int method, glm::vec4 color) {
  // The fill type and method are set through the engine's authored-data reader. The amount is not
  // set here; Refresh supplies it.
  auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
  engine::ReadContext context("AdNetworkOverlay", nullptr);
  engine::ReadFields(
      nlohmann::json{{"imageType", static_cast<int>(engine::ui::ImageType::Filled)}, {"fillMethod", method}},
      image, context);
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

// Keeps references to both arguments, so they must outlive the overlay. An ad already on screen at
// this point is not drawn, since only AdShown leads to Build.
AdOverlay::AdOverlay(engine::Engine& engine, AdMediationSdk& network) : engine_(engine), network_(network) {
  shownHandler_ = network_.AdShown.Add(alive_, [this](const ShownAd& ad) { Build(ad); });
  hiddenHandler_ = network_.AdHidden.Add(alive_, [this] { Remove(); });
}

// Unsubscribes before removing the tree, so no event can start a new one during teardown.
AdOverlay::~AdOverlay() {
  network_.AdShown.Remove(shownHandler_);
  network_.AdHidden.Remove(hiddenHandler_);
  Remove();
}

// The pointer alone is not enough: the root may be destroyed by someone else, and then only the
// expired token tells.
bool AdOverlay::isVisible() const {
  return root_ != nullptr && !rootAlive_.expired();
}

void AdOverlay::Build(const ShownAd& ad) {
  // A second AdShown without an AdHidden between them would otherwise leave the old tree on screen
  // with nothing pointing to it.
  Remove();
  bool isRewarded = ad.kind == AdKind::Rewarded;
  engine::GameObject& root =
      engine_.CreateObject("AdNetworkOverlay", &engine_.scenes().persistentScene(), true);
  auto& canvas = root.AddComponent<engine::ui::Canvas>();
  engine::ReadContext context("AdNetworkOverlay", nullptr);
  engine::ReadFields(CANVAS_FIELDS, canvas, context);
  canvas.FitToScreen();
  root_ = &root;
  // From here on isVisible answers true, which the Refresh at the end needs.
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
  // Made for both kinds because Refresh writes to it for both; an interstitial's stays empty.
  countdown_ = &NewText(engine_, "Countdown", panel, {0, -260}, {820, 120}, 56, "");
  if (isRewarded) {
    // How far the video is from paying: a bar that fills up under the time left.
    auto& bar = NewRect(engine_, "Progress", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -380}, {720, 36});
    bar.gameObject().AddComponent<engine::ui::Image>().SetColor({0.05f, 0.12f, 0.08f, 1.0f});
    // The -8 leaves a margin of 4 on each side: in the 720 by 36 bar the fill is 712 by 28.
    auto& fill = NewRect(engine_, "Fill", bar, {0, 0}, {1, 1}, {0, 0}, {-8, -8});
    progressFill_ = &NewFilledImage(fill, static_cast<int>(engine::ui::FillMethod::Horizontal),
                                    {0.98f, 0.80f, 0.25f, 1.0f});
  }

  // Where the close button will be, the seconds until it can be pressed on a draining ring.
  constexpr glm::vec2 CORNER{-110, -110};  // the close button's centre from the top right
  auto& badge = NewRect(engine_, "CloseCountdown", parent, {1, 1}, {1, 1}, CORNER, {110, 110});
  badge.gameObject().AddComponent<engine::ui::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.55f});
  auto& ring = NewRect(engine_, "Ring", badge, {0, 0}, {1, 1}, {0, 0}, {-6, -6});
  cornerRing_ =
      &NewFilledImage(ring, static_cast<int>(engine::ui::FillMethod::Radial360), {0.9f, 0.9f, 0.9f, 0.9f});
  // Covers the middle of the filled disc so that only a ring shows: 104 across against 74 leaves a
  // band of 15.
  auto& hole = NewRect(engine_, "Hole", badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {74, 74});
  auto& holeImage = hole.gameObject().AddComponent<engine::ui::Image>();
  holeImage.SetColor({0.12f, 0.12f, 0.16f, 1.0f});
  holeImage.SetRaycastTarget(false);
  cornerText_ = &NewText(engine_, "Seconds", badge, {0, 0}, {110, 110}, 48, "");
  cornerBadge_ = &badge.gameObject();

  // Has the same centre as the countdown badge; Refresh keeps exactly one of the two active.
  auto& buttonRect = NewRect(engine_, "CloseButton", parent, {1, 1}, {1, 1}, CORNER, {170, 110});
  auto& buttonImage = buttonRect.gameObject().AddComponent<engine::ui::Image>();
  buttonImage.SetColor({0.9f, 0.9f, 0.9f, 1.0f});
  button_ = &buttonRect.gameObject().AddComponent<engine::ui::Button>();
  button_->SetTargetGraphic(&buttonImage);
  label_ = &NewText(engine_, "Label", buttonRect, {0, 0}, {170, 110}, 40, "");
  // Replaces the white that NewText sets, which would hardly show on the light button.
  label_->SetColor({0.1f, 0.1f, 0.1f, 1.0f});
  button_->onClick.Add(alive_, [this] { network_.CloseShownAd(); });
  // Has to come last, since it uses the widgets made above.
  Refresh();
}

void AdOverlay::Refresh() {
  if (!isVisible() || !network_.shownAd()) return;
  const ShownAd& ad = *network_.shownAd();
  // Held at 0 because the ad may stay on screen after its duration, with elapsed running past it.
  const float left = ad.duration > ad.elapsed ? ad.duration - ad.elapsed : 0.0f;
  // Rounded up so that 0 appears only when no time is left. An interstitial of 3 s at 0.9 s has
  // 2.1 s left: the corner reads "3" and the ring stands at 0.7.
  const int seconds = static_cast<int>(std::ceil(left));
  const bool isRewarded = ad.kind == AdKind::Rewarded;
  const bool canClose = network_.CanCloseShownAd();
  button_->gameObject().SetActive(canClose);
  label_->SetText(isRewarded && seconds > 0 ? "Skip" : "X");
  // The interstitial's button answers only once its time is up: until then its corner counts.
  cornerBadge_->SetActive(!canClose);
  // Shows at least 1, so the corner never reads 0 while the ad still cannot be closed.
  cornerText_->SetText(canClose ? std::string() : std::to_string(seconds > 0 ? seconds : 1));
  // A duration of 0 is a permitted setting; the ring is then empty, and the bar below full,
  // instead of dividing by zero.
  cornerRing_->SetFillAmount(ad.duration > 0.0f ? left / ad.duration : 0.0f);
  if (isRewarded) {
    // A rewarded video of 6 s at 1.5 s has 4.5 s left: the text is "Reward in 5 s" and the bar
    // stands at 0.25.
    countdown_->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned");
    progressFill_->SetFillAmount(ad.duration > 0.0f ? 1.0f - left / ad.duration : 1.0f);
  } else {
    countdown_->SetText("");
  }
}

// Like the other readers below, gives what the last Refresh wrote, not the network's present
// state.
std::string AdOverlay::cornerCountdownText() const {
  return isVisible() && cornerBadge_->activeSelf() ? cornerText_->text() : std::string();
}
float AdOverlay::progress() const {
  // The bar exists only for a rewarded video, so the pointer is null under an interstitial even
  // while the overlay is visible.
  return isVisible() && progressFill_ != nullptr ? progressFill_->fillAmount() : 0.0f;
}
std::string AdOverlay::countdownText() const {
  return isVisible() ? countdown_->text() : std::string();
}
std::string AdOverlay::buttonLabel() const {
  return isVisible() ? label_->text() : std::string();
}
// Also returned while the button is inactive. The pointer must not be kept past the ad, as the
// button goes with the tree.
engine::ui::Button* AdOverlay::closeButton() const {
  return isVisible() ? button_ : nullptr;
}

void AdOverlay::Remove() {
  // Skipped when there is no tree or the root is already gone, so repeated calls do no harm. Only
  // the root is destroyed by name; the rest are its descendants.
  if (isVisible()) engine_.Destroy(*root_);
  // Cleared even when the root was destroyed elsewhere, so nothing points into a dead tree. It
  // also resets progressFill_, which a following interstitial does not set.
  root_ = nullptr;
  countdown_ = nullptr;
  cornerBadge_ = nullptr;
  cornerRing_ = nullptr;
  cornerText_ = nullptr;
  progressFill_ = nullptr;
  label_ = nullptr;
  button_ = nullptr;
}

}  // namespace Integration::Sdk
