#include "program/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/base/SignalsController.h"
#include "engine/contexts/Contexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/di/Context.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/creation/controllers/DataController.h"
#include "game/creation/controllers/LevelController.h"
#include "game/creation/steps/DecorationHatStepView.h"
#include "game/creation/view/HatView.h"
#include "game/trade/TradeController.h"
#include "game/trade/TradeRules.h"
#include "game/trade/TradeView.h"
#include "ui/mainscreen/MainScreenWindowView.h"

namespace program {

namespace {
constexpr int kFinger = 1;                  // a touch, not the mouse
constexpr float kMoveFraction = 0.0075f;    // of the screen per frame: below the drag threshold
constexpr int kSteadyFrames = 14;           // frames held still over a drop spot before lifting
constexpr double kPlayRetrySeconds = 30.0;  // longer than any interstitial with its close
constexpr float kOfferFraction = 0.1f;      // of the slider's track: a low price
constexpr int kOfferWaitFrames = 60;        // frames to see whether an offer was taken

glm::vec2 CentreOf(engine::Transform& transform) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform);
  if (rect == nullptr) return glm::vec2(transform.position());
  engine::Rect area = rect->worldRect();
  return area.min + area.size * 0.5f;
}

enum Step { Preparing = 0, Steaming, Cutting, Painting, Forming, Burning, Decoration };
}  // namespace

void AutoplayBot::Attach(engine::Engine& engine, engine::contexts::Contexts& contexts) {
  engine::Scene* scene = engine.scenes().GetSceneByName("Game");
  if (scene == nullptr) return;
  engine::di::Context* game = contexts.ForScene(*scene);
  if (game == nullptr) return;
  auto* hub = game->TryResolve<Game::Controllers::SignalsController>();
  if (hub == nullptr) return;
  std::weak_ptr<const void> alive = alive_;
  hub->onStartCreation.Add(alive, [this] { step_ = Preparing; });
  hub->onStepSwitchFinished.Add(alive, [this] {
    if (step_ >= Preparing && step_ <= Decoration) ++step_;
  });
  hub->onFinishCreation.Add(alive, [this] {
    step_ = -1;
    ++creationsFinished_;
    phase_ = Phase::Trading;
    tradeStage_ = 0;
    // Now and then one or two offers above the limit first, so refusals and sad faces are
    // played too; the next offer sells within the three chances.
    const unsigned draw = std::uniform_int_distribution<unsigned>(0, 9)(offerRandom_);
    highOffersLeft_ = draw < 5 ? 0 : (draw < 8 ? 1 : 2);
    if (data_ != nullptr) coinsBeforeTrade_ = data_->CurrentPlayerData().MoneyCount;
  });
  hub->onTradeFinished.Add(alive, [this, &engine] {
    Lift();
    ReportSale(engine);
    if (creationsFinished_ >= customers_) {
      // The run ends when the last customer has walked out (a bound in case nobody leaves).
      quitAt_ = engine.time().time() + kLastLeaveBoundSeconds;
      waitingForLastLeave_ = true;
      phase_ = Phase::Finished;
    } else {
      phase_ = Phase::WaitingForCustomer;
      pressedAt_ = engine.time().unscaledTime() + 1e9;  // the next customer comes by itself
    }
  });
  hub->onCharacterLeaved.Add(alive, [this, &engine] {
    if (waitingForLastLeave_) quitAt_ = engine.time().time();
  });
  hub->onCharacterComing.Add(alive, [this] {
    phase_ = Phase::Creating;
    // The level goes up when the hat is finished: this is the level the customer came for.
    if (data_ != nullptr) customerLevel_ = std::int64_t{data_->CurrentPlayerData().Level} + 1;
  });
  data_ = game->TryResolve<Game::Controllers::DataController>();
  decorationView_ = game->TryResolve<Game::View::DecorationHatStepView>();
  tradeView_ = game->TryResolve<Game::View::TradeView>();
  tradeController_ = game->TryResolve<Game::Controllers::TradeController>();
  attached_ = true;
  engine::Log::Info("autoplay: playing " + std::to_string(customers_) + " customer(s)");
  // Play on the main screen starts the level. A run without the UI scene (a game scene on
  // its own) has no Play to press: the level is started as Play would start it.
  engine::Scene* uiScene = engine.scenes().GetSceneByName("Ui");
  engine::di::Context* ui = uiScene != nullptr ? contexts.ForScene(*uiScene) : nullptr;
  mainScreen_ = ui != nullptr ? ui->TryResolve<UI::MainScreen::MainScreenWindowView>() : nullptr;
  AttachButtons(ui);
  if (mainScreen_ != nullptr) {
    phase_ = Phase::PressingPlay;
  } else {
    game->Resolve<Game::Controllers::LevelController>().StartLevel();
    phase_ = Phase::Creating;
  }
}

void AutoplayBot::PressPlay(engine::Engine& engine) {
  engine::ui::Button* play = mainScreen_->playButton;
  if (isDown_) return Lift();  // the tap's release: the button is clicked
  // The loading screen covers everything until it goes; a person waits for it too.
  if (engine.scenes().GetSceneByName("Loading") != nullptr) return Lift();
  if (play == nullptr || !play->gameObject().activeInHierarchy() || !play->interactable()) return Lift();
  auto* rect = dynamic_cast<engine::RectTransform*>(&play->transform());
  if (rect == nullptr) return Lift();
  engine::Rect area = rect->worldRect();
  Hold(area.min + area.size * 0.5f);
  phase_ = Phase::WaitingForCustomer;  // the interstitial (if any) plays, then the customer comes
  pressedAt_ = engine.time().unscaledTime();
}

void AutoplayBot::Think(engine::Engine& engine, engine::contexts::Contexts& contexts,
                        std::vector<engine::PlatformEvent>& events) {
  glm::vec2 screen = glm::vec2(engine.input().screenSize());
  // Movement per frame stays under the drag threshold however the screen is shaped.
  fingerSpeed_ = kMoveFraction / std::sqrt(1.0f / (screen.x * screen.x) + 1.0f / (screen.y * screen.y));
  if (!attached_) {
    // The game scene's context must be up and running before the level can start.
    if (engine.frameIndex() > 2) Attach(engine, contexts);
    return;
  }
  if (quitAt_ >= 0.0 && engine.time().time() >= quitAt_) {
    phase_ = Phase::Finished;
    engine.RequestQuit();
  }
  engine::Camera* camera = engine::Camera::main(engine);
  engine::Scene* scene = engine.scenes().GetSceneByName("Game");
  Game::View::HatView* hat = scene != nullptr ? scene->FindFirst<Game::View::HatView>() : nullptr;
  // A tap that did not take (the screen was still opening): look again and press again.
  if (phase_ == Phase::WaitingForCustomer && engine.time().unscaledTime() - pressedAt_ > kPlayRetrySeconds)
    phase_ = Phase::PressingPlay;
  if (playsButtons_ && PlayButtons(engine)) {
    // A window over the game has the finger.
  } else if (phase_ == Phase::PressingPlay) {
    PressPlay(engine);
  } else if (phase_ == Phase::Creating && camera != nullptr && hat != nullptr) {
    Play(engine, *camera, hat);
  } else if (phase_ == Phase::Trading) {
    Trade();
  } else {
    Lift();
  }
  EmitFinger(engine, events);
}

void AutoplayBot::Play(engine::Engine& engine, engine::Camera& camera, Game::View::HatView* hat) {
  auto holdNearest = [&](const std::vector<engine::GameObject*>& targets, float reach) {
    for (engine::GameObject* target : targets) {
      if (target == nullptr) continue;
      if (auto point = PointOnHatNear(engine, camera, target->transform().position(), reach)) {
        Hold(*point);
        return;
      }
    }
    // Every target is round the back: rest on the hat while it turns them into view.
    if (auto centre = HatCentre(engine, camera, *hat))
      Hold(*centre);
    else
      Lift();
  };
  switch (step_) {
    // With nothing left to reach, resting on the hat lets the step see that it is done.
    case Steaming:
      holdNearest(hat->Bones(), 0.8f);
      break;
    case Painting:
      holdNearest(hat->ControlPoints(), 0.3f);
      break;
    case Cutting:
    case Forming:
      if (auto centre = HatCentre(engine, camera, *hat))
        Hold(*centre);
      else
        Lift();
      break;
    case Decoration:
      Decorate(engine, camera, *hat);
      break;
    default:
      Lift();
      break;
  }
}

void AutoplayBot::Decorate(engine::Engine& engine, engine::Camera& camera, Game::View::HatView& hat) {
  if (decorationView_ == nullptr) return Lift();
  const auto& buttons = decorationView_->decorationImages;
  const auto& outlines = decorationView_->outlineImages;
  if (carrying_ < 0) {
    if (isDown_ || settleFrames_ > 0) {
      --settleFrames_;
      return Lift();
    }
    // The highlighted button: its outline has faded fully in.
    for (std::size_t i = 0; i < buttons.size() && i < outlines.size(); ++i) {
      engine::ui::Image* button = buttons[i];
      engine::ui::Image* outline = outlines[i];
      if (button == nullptr || outline == nullptr || !button->gameObject().activeInHierarchy() ||
          !outline->gameObject().activeInHierarchy() || outline->alpha() < 0.99f)
        continue;
      auto* rect = dynamic_cast<engine::RectTransform*>(&button->transform());
      if (rect == nullptr) continue;
      engine::Rect area = rect->worldRect();
      carrying_ = static_cast<int>(i);
      teleport_ = true;
      settleFrames_ = 0;
      return Hold(area.min + area.size * 0.5f);
    }
    return Lift();
  }
  const auto& decorations = hat.DecorationsDatas();
  if (carrying_ >= static_cast<int>(decorations.size()) ||
      decorations[static_cast<std::size_t>(carrying_)].decorationObject == nullptr) {
    carrying_ = -1;
    return Lift();
  }
  glm::vec3 spot = decorations[static_cast<std::size_t>(carrying_)].decorationObject->transform().position();
  auto drop = PointOnHatNear(engine, camera, spot, 1.2f);
  if (!drop) return Hold(finger_);  // the spot is round the back: wait for it
  Hold(*drop);
  if (glm::distance(finger_, *drop) < 1.0f) {
    if (++settleFrames_ >= kSteadyFrames) {
      carrying_ = -1;
      settleFrames_ = 40;  // let the next button light up
      Lift();
    }
  } else {
    settleFrames_ = 0;
  }
}

void AutoplayBot::Trade() {
  if (tradeView_ == nullptr || tradeController_ == nullptr) return Lift();
  engine::GameObject* panel = tradeView_->panel;
  engine::ui::Slider* slider = tradeView_->slider;
  engine::ui::Button* offer = tradeView_->offerButton;
  if (panel == nullptr || slider == nullptr || offer == nullptr || slider->handleRect() == nullptr)
    return Lift();
  // A person waits until the panel has finished appearing.
  if (!panel->activeInHierarchy()) return Lift();
  if (tradeView_->animator != nullptr &&
      !tradeView_->animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"))
    return Lift();
  switch (tradeStage_) {
    case 0:  // grab the handle
      if (isDown_) return Lift();
      Hold(CentreOf(slider->handleRect()->transform()));
      tradeStage_ = 1;
      return;
    case 1: {  // drag it a little way along its track
      auto* track = dynamic_cast<engine::RectTransform*>(slider->handleRect()->transform().parent());
      if (track == nullptr) return Lift();
      engine::Rect area = track->worldRect();
      glm::vec2 spot(area.min.x + area.size.x * OfferFraction(), area.min.y + area.size.y * 0.5f);
      Hold(spot);
      if (isDown_ && glm::distance(finger_, spot) < 1.0f) tradeStage_ = 2;
      return;
    }
    case 2:  // let go of it
      Lift();
      tradeStage_ = 3;
      return;
    case 3:  // tap Offer
      if (isDown_) return Lift();
      if (!offer->interactable()) return Lift();
      Hold(CentreOf(offer->transform()));
      if (isHighOffer_) {
        --highOffersLeft_;
        engine::Log::Info("autoplay: customer " + std::to_string(customersSold_ + 1) + ": asking " +
                          std::to_string(Game::Trade::WholePrice(slider->value())) +
                          " coins, above the limit " +
                          std::to_string(Game::Trade::TradeLimit(tradeController_->CurrentTradeData())));
      }
      tradeStage_ = 4;
      return;
    case 4:  // the tap's release: the button is clicked
      Lift();
      tradeStage_ = 5;
      tradeWaitFrames_ = kOfferWaitFrames;
      return;
    default:  // a refused offer leaves the trade running: offer again
      Lift();
      if (tradeController_->IsTradeRunning() && --tradeWaitFrames_ <= 0) tradeStage_ = 0;
      return;
  }
}

float AutoplayBot::OfferFraction() {
  const Game::Data::TradeData& prices = tradeController_->CurrentTradeData();
  const float span = static_cast<float>(prices.maxPrice) - static_cast<float>(prices.minPrice);
  const int limit = Game::Trade::TradeLimit(prices);
  isHighOffer_ = highOffersLeft_ > 0 && limit < prices.maxPrice && span > 0.0f;
  if (span <= 0.0f) return kOfferFraction;
  if (isHighOffer_) {
    // Halfway from the limit to the highest price, at least one coin above the limit.
    const float price =
        static_cast<float>(limit) + std::max(1.0f, (static_cast<float>(prices.maxPrice) - limit) * 0.5f);
    return std::min(1.0f, (price - static_cast<float>(prices.minPrice)) / span);
  }
  // A low price that is never above the limit.
  const float fair = (static_cast<float>(limit) - static_cast<float>(prices.minPrice)) / span;
  return std::max(0.0f, std::min(kOfferFraction, fair - 0.5f / span));
}

bool AutoplayBot::HitsHat(engine::Engine& engine, engine::Camera& camera, glm::vec2 screen,
                          glm::vec3* point) const {
  engine::RaycastHit hit;
  if (!engine::PhysicsScene::Raycast(engine, camera.ScreenPointToRay(glm::vec3(screen, 0.0f)), hit))
    return false;
  if (!hit.CompareTag("Hat")) return false;
  if (point != nullptr) *point = hit.point;
  return true;
}

std::optional<glm::vec2> AutoplayBot::PointOnHatNear(engine::Engine& engine, engine::Camera& camera,
                                                     glm::vec3 world, float reach) const {
  glm::vec3 projected = camera.WorldToScreenPoint(world);
  if (projected.z <= 0.0f) return std::nullopt;
  glm::vec2 centre(projected);
  glm::vec2 screen = glm::vec2(engine.input().screenSize());
  // Rings around the projection, nearest first: the first point whose ray lands on the hat
  // within reach of the target.
  for (int ring = 0; ring <= 24; ++ring) {
    int samples = ring == 0 ? 1 : 12;
    float radius = static_cast<float>(ring) * 0.008f * screen.x;
    for (int k = 0; k < samples; ++k) {
      float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(samples);
      glm::vec2 p = centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
      if (p.x < 0.0f || p.y < 0.0f || p.x >= screen.x || p.y >= screen.y) continue;
      glm::vec3 hit;
      if (HitsHat(engine, camera, p, &hit) && glm::distance(hit, world) < reach) return p;
    }
  }
  return std::nullopt;
}

std::optional<glm::vec2> AutoplayBot::HatCentre(engine::Engine& engine, engine::Camera& camera,
                                                Game::View::HatView& hat) const {
  engine::GameObject* body = hat.HatObject() != nullptr ? hat.HatObject() : &hat.gameObject();
  // Near the finger's spot if it is still on the hat, so the finger rests instead of wandering.
  if (isDown_ && HitsHat(engine, camera, finger_, nullptr)) return finger_;
  return PointOnHatNear(engine, camera, body->transform().position(), 4.0f);
}

void AutoplayBot::ReportSale(engine::Engine& engine) {
  ++customersSold_;
  const std::int64_t paid = data_ != nullptr ? data_->CurrentPlayerData().MoneyCount - coinsBeforeTrade_ : 0;
  char line[160];
  std::snprintf(line, sizeof line, "autoplay: customer %d: level %lld, paid %lld coins, at %.1f s",
                customersSold_, static_cast<long long>(customerLevel_), static_cast<long long>(paid),
                engine.time().time());
  engine::Log::Info(line);
}

void AutoplayBot::Hold(glm::vec2 target) {
  wantDown_ = true;
  target_ = target;
}

void AutoplayBot::EmitFinger(engine::Engine& engine, std::vector<engine::PlatformEvent>& events) {
  (void)engine;
  engine::PlatformEvent e;
  e.pointerId = kFinger;
  if (wantDown_ && !isDown_) {
    finger_ = target_;
    isDown_ = true;
    teleport_ = false;
    e.kind = engine::PlatformEvent::Kind::PointerDown;
    e.position = finger_;
    events.push_back(e);
  } else if (wantDown_ && isDown_) {
    if (teleport_) {
      // A jump is a lift and a new touch, as a finger would do it.
      teleport_ = false;
      e.kind = engine::PlatformEvent::Kind::PointerUp;
      e.position = finger_;
      events.push_back(e);
      isDown_ = false;
      return;
    }
    glm::vec2 delta = target_ - finger_;
    float distance = glm::length(delta);
    if (distance < 0.5f) return;
    finger_ += distance <= fingerSpeed_ ? delta : delta / distance * fingerSpeed_;
    e.kind = engine::PlatformEvent::Kind::PointerMove;
    e.position = finger_;
    events.push_back(e);
  } else if (!wantDown_ && isDown_) {
    isDown_ = false;
    e.kind = engine::PlatformEvent::Kind::PointerUp;
    e.position = finger_;
    events.push_back(e);
  }
}

}  // namespace program
