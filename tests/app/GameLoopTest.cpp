/*
 * Drives the customer loop through a real signal hub: starting the level raises the first arrival,
 * and each departure signal raises another until the game controller is disposed.
 */
#include <gtest/gtest.h>

#include "app/GameController.h"
#include "app/LevelController.h"
#include "engine/core/Log.h"

namespace {

using Game::Controllers::SignalsController;
using Game::Controllers::SignalType;

TEST(GameLoop, StartLevelBringsACustomerAndEachDepartureBringsTheNext) {
  SignalsController hub;
  engine::Time time;
  Game::Controller::GameController game(hub, time);
  Game::Controllers::LevelController level(game);
  int comings = 0;
  hub.onCharacterComing.Add([&] { ++comings; });

  game.Initialize();
  EXPECT_EQ(time.targetFrameRate(), 60);
  EXPECT_EQ(comings, 0) << "nothing comes before the level starts";
  level.StartLevel();
  EXPECT_EQ(comings, 1);
  hub.InvokeSignal(SignalType::CharacterLeaved);
  EXPECT_EQ(comings, 2);

  game.Dispose();
  // The departure signal now has no listener and logs an error, so the capture must exist before
  // the signal is sent; echo is off to keep that expected error out of the test output.
  engine::LogCapture log;
  engine::Log::SetEchoToStderr(false);
  hub.InvokeSignal(SignalType::CharacterLeaved);
  engine::Log::SetEchoToStderr(true);
  EXPECT_EQ(comings, 2) << "the game controller unsubscribed";
  EXPECT_EQ(log.Errors().size(), 1u) << "a signal nobody listens to is reported";
}

}  // namespace
