// Draws the stand-in network's full-screen ad with the engine's UI: a canvas in the
// persistent scene in front of every other canvas, a backdrop, the ad's title and a close
// (or skip) button that closes the ad through the network. Until an interstitial may be
// closed, the button's corner shows the seconds left on a draining ring instead; a rewarded
// video shows its time left to the reward and a progress bar. Owns the scene objects it
// creates while an ad is on screen. Depends on engine/core, engine/ui.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "integration/sdk/AdMediationSdk.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Integration::Sdk {

class AdOverlay {
 public:
  // In front of every canvas the game authors.
  static constexpr int SORTING_ORDER = 32000;

  AdOverlay(engine::Engine& engine, AdMediationSdk& network);
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  // Brings the countdown and the button up to date; once per frame after the network's Update.
  void Refresh();
  bool isVisible() const;
  // What the player reads, for tests and bots: the interstitial's seconds in the close
  // button's corner ("3", empty once it may be closed), the rewarded video's time left in the
  // creative ("Reward in 5 s", then "Reward earned") and the button's label.
  std::string cornerCountdownText() const;
  std::string countdownText() const;
  std::string buttonLabel() const;
  engine::ui::Button* closeButton() const;
  // The rewarded video's progress bar, 0 at the start and 1 at the reward; 0 for an interstitial.
  float progress() const;

 private:
  void Build(const ShownAd& ad);
  void Remove();

  engine::Engine& engine_;
  AdMediationSdk& network_;
  engine::GameObject* root_ = nullptr;
  std::weak_ptr<const void> rootAlive_;
  engine::ui::Text* countdown_ = nullptr;
  engine::GameObject* cornerBadge_ = nullptr;  // the countdown in the close button's place
  engine::ui::Image* cornerRing_ = nullptr;
  engine::ui::Text* cornerText_ = nullptr;
  engine::ui::Image* progressFill_ = nullptr;
  engine::ui::Text* label_ = nullptr;
  engine::ui::Button* button_ = nullptr;
  engine::HandlerId shownHandler_ = 0;
  engine::HandlerId hiddenHandler_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Integration::Sdk
