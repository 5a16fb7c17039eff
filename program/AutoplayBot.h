// A bot that plays whole customers the way a person does: it looks at the screen (the
// camera, the hat under its finger, the highlighted decoration button) and acts only
// through touches it adds to the frame's platform events. It watches the game's signals to
// know which step runs, as a person reads the step bar. It presses Play on the main
// screen, and stops after the creation while there is no trade to play.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace engine {
class Camera;
namespace contexts {
class Contexts;
}
}  // namespace engine

namespace Game::View {
class HatView;
class DecorationHatStepView;
class TradeView;
}  // namespace Game::View

namespace Game::Controllers {
class DataController;
class TradeController;
}  // namespace Game::Controllers

namespace UI::MainScreen {
class MainScreenWindowView;
}
namespace UI::GameScreen {
class GameScreenWindowView;
}
namespace UI::Victory {
class VictoryWindowView;
}
namespace UI::Restart {
class RestartWindowView;
}
namespace UI::NoAds {
class NoAdsWindowView;
}
namespace engine::di {
class Context;
}
namespace engine {
class Transform;
}

namespace program {

class AutoplayBot {
 public:
  explicit AutoplayBot(int customers) : customers_(customers) {}
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  // Adds this frame's touches to `events`; asks the engine to quit once it is done.
  void Think(engine::Engine& engine, engine::contexts::Contexts& contexts,
             std::vector<engine::PlatformEvent>& events);
  // With `plays`, the bot also presses the game screen's victory and loose buttons during a
  // creation, at two of its steps, in turn, and plays the windows behind them: the victory
  // window's claim with the rewarded video and with a tap beside it, the restart window's
  // continue (with the rewarded video, or the no-ads window when none can be shown) and restart.
  void SetPlaysButtons(bool plays) { playsButtons_ = plays; }
  // Windows the bot has played through to their end.
  int buttonRoundsPlayed() const { return buttonRoundsPlayed_; }
  int creationsFinished() const { return creationsFinished_; }
  // Customers whose trade has finished.
  int customersSold() const { return customersSold_; }

 private:
  enum class Phase { WaitingForGame, PressingPlay, WaitingForCustomer, Creating, Trading, Finished };

  void Attach(engine::Engine& engine, engine::contexts::Contexts& contexts);
  // Taps the main screen's Play button once it can be pressed.
  void PressPlay(engine::Engine& engine);
  void Play(engine::Engine& engine, engine::Camera& camera, Game::View::HatView* hat);
  // A screen point whose ray meets the hat within `reach` of `world`, near its projection.
  std::optional<glm::vec2> PointOnHatNear(engine::Engine& engine, engine::Camera& camera, glm::vec3 world,
                                          float reach) const;
  std::optional<glm::vec2> HatCentre(engine::Engine& engine, engine::Camera& camera,
                                     Game::View::HatView& hat) const;
  bool HitsHat(engine::Engine& engine, engine::Camera& camera, glm::vec2 screen, glm::vec3* point) const;
  void Decorate(engine::Engine& engine, engine::Camera& camera, Game::View::HatView& hat);
  // Drags the price slider's handle a little way up from the minimum and taps Offer, again
  // after a refusal, once the trade panel has fully appeared.
  void Trade();
  // Where along the slider's track the next offer goes: above the limit while such offers
  // are left for this customer, else a low price within it.
  float OfferFraction();

  // The buttons part (AutoplayBotButtons.cpp). Finds the windows' views in the UI scene.
  void AttachButtons(engine::di::Context* ui);
  // Plays the victory and loose buttons and their windows; true while it has the finger.
  bool PlayButtons(engine::Engine& engine);
  // Starts this creation's round when it is due; true when one started.
  bool StartButtonRound();
  // Taps `target`'s centre over two frames; true once the tap's release is sent.
  bool Tap(engine::Transform& target);

  // The finger: where it should be this frame and whether it touches.
  void Hold(glm::vec2 target);
  void Lift() { wantDown_ = false; }
  void EmitFinger(engine::Engine& engine, std::vector<engine::PlatformEvent>& events);
  // One info line per customer sold: the level, the price paid and the game time.
  void ReportSale(engine::Engine& engine);

  int customers_;
  Phase phase_ = Phase::WaitingForGame;
  int step_ = -1;  // running step, -1 between creations
  int creationsFinished_ = 0;
  double quitAt_ = -1.0;
  bool waitingForLastLeave_ = false;  // the last hat is sold; the run ends when its customer has left
  // Game seconds the last customer may take to leave before the run ends anyway.
  static constexpr double kLastLeaveBoundSeconds = 30.0;
  bool attached_ = false;
  Game::View::DecorationHatStepView* decorationView_ = nullptr;
  Game::View::TradeView* tradeView_ = nullptr;
  Game::Controllers::TradeController* tradeController_ = nullptr;
  Game::Controllers::DataController* data_ = nullptr;
  int customersSold_ = 0;
  std::int64_t customerLevel_ = 0;  // as the level caption shows it: the first level is 1
  std::int64_t coinsBeforeTrade_ = 0;
  int tradeStage_ = 0;  // where the bot is in one offer: grab, drag, release, tap, wait
  int tradeWaitFrames_ = 0;
  int highOffersLeft_ = 0;             // offers above the limit still to make for this customer
  bool isHighOffer_ = false;           // the offer being made is one of them
  std::minstd_rand offerRandom_{13u};  // seeded: a run is reproducible
  UI::MainScreen::MainScreenWindowView* mainScreen_ = nullptr;
  double pressedAt_ = 0.0;  // unscaled seconds of the last press of Play

  bool wantDown_ = false;
  bool isDown_ = false;
  bool teleport_ = false;  // the finger may jump (it is lifted first)
  glm::vec2 target_{0.0f};
  glm::vec2 finger_{0.0f};
  float fingerSpeed_ = 8.0f;  // pixels per frame, kept under the drag threshold
  int carrying_ = -1;         // decoration button being dragged, -1 for none
  int settleFrames_ = 0;
  // The buttons part.
  enum class ButtonRound { VictoryWithVideo, LooseContinue, VictoryWithTap, LooseRestart, Count };
  bool playsButtons_ = false;
  UI::GameScreen::GameScreenWindowView* gameScreen_ = nullptr;
  UI::Victory::VictoryWindowView* victoryWindow_ = nullptr;
  UI::Restart::RestartWindowView* restartWindow_ = nullptr;
  UI::NoAds::NoAdsWindowView* noAdsWindow_ = nullptr;
  int nextButtonRound_ = 0;                       // ButtonRound of the next round, in turn
  ButtonRound buttonRound_ = ButtonRound::Count;  // the round being played; Count: none
  int buttonStage_ = 0;                           // press the button, wait for the window, answer it, wait
  int buttonRoundCreation_ = -1;                  // the creation the last round was played in
  int buttonWaitFrames_ = 0;
  double buttonStageSince_ = 0.0;  // unscaled seconds when the stage began
  bool isTapping_ = false;
  int buttonRoundsPlayed_ = 0;

  std::shared_ptr<char> alive_ = std::make_shared<char>();  // ends the bot's signal handlers
};

}  // namespace program
