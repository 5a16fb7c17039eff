// Draws the stand-in network's full-screen ad with the engine's UI: a canvas in the
// persistent scene in front of every other canvas, a backdrop, the ad's title, a countdown
// and a close (or skip) button that closes the ad through the network. Owns the scene
// objects it creates while an ad is on screen. Depends on engine/core, engine/ui.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "integration/sdk/AdMediationSdk.h"

namespace engine::ui {
class Button;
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
  // The countdown's text and the button's label, for tests and bots.
  std::string countdownText() const;
  std::string buttonLabel() const;
  engine::ui::Button* closeButton() const;

 private:
  void Build(const ShownAd& ad);
  void Remove();

  engine::Engine& engine_;
  AdMediationSdk& network_;
  engine::GameObject* root_ = nullptr;
  std::weak_ptr<const void> rootAlive_;
  engine::ui::Text* countdown_ = nullptr;
  engine::ui::Text* label_ = nullptr;
  engine::ui::Button* button_ = nullptr;
  engine::HandlerId shownHandler_ = 0;
  engine::HandlerId hiddenHandler_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Integration::Sdk
