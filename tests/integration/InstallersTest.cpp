#include <gtest/gtest.h>

#include "app/base/MonoEventsBroadcaster.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "integration/ads/AdsAvailableService.h"
#include "integration/ads/AdsInstaller.h"
#include "integration/ads/AdsService.h"
#include "integration/remoteconfig/RemoteConfigInstaller.h"
#include "integration/sdk/SdkEnvironment.h"

namespace {

using namespace Integration::Scripts;
using Integration::Sdk::SdkEnvironment;

TEST(IntegrationInstallers, RemoteValuesReachTheAdsServiceWhichStartsTheNetworkAtStartUp) {
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  engine::Engine engine(MILLINER_SOURCE_DIR "/assets");
  {
    SdkEnvironment environment(engine, {});
    environment.remoteSettings().SetServerValues({{"ad_inter_enabled", false}, {"ad_inters_per_session", 1}});
    environment.remoteSettings().Fetch();
    SdkEnvironment::SetCurrent(&environment);

    auto& holder = engine.CreateObject("Broadcaster", &engine.scenes().persistentScene());
    auto& broadcaster = holder.AddComponent<Core::MonoEventsBroadcaster>();
    RemoteConfig::GameRemoteConfig asset;
    RemoteConfig::RemoteConfigInstaller remoteConfig;
    remoteConfig.gameRemoteConfig = &asset;
    Ads::AdsInstaller ads;

    engine::di::Context context("Project");
    context.Bind<engine::Engine>().FromInstance(engine);
    context.Bind<engine::RoutineScheduler>().FromInstance(engine.routines());
    context.Bind<Core::MonoEventsBroadcaster>().FromInstance(broadcaster);
    context.Install(remoteConfig, ads);
    context.Start();

    auto& config = context.Resolve<RemoteConfig::GameRemoteConfig>();
    EXPECT_NE(&config, &asset) << "a working copy";
    EXPECT_FALSE(config.interEnabled);
    EXPECT_TRUE(asset.interEnabled);
    EXPECT_EQ(config.maxIntersPerSession, 1);
    EXPECT_TRUE(environment.adNetwork().isInitialised()) << "the ads service is made and initialised eagerly";
    bool isInitLogged = false;
    for (const auto& line : log.Lines()) isInitLogged = isInitLogged || line.text == "Initialize IronSrc";
    EXPECT_TRUE(isInitLogged);
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.text.find("a4e1b20f"), std::string::npos) << "app keys are never logged";
      EXPECT_EQ(line.text.find("b6f0e42c"), std::string::npos) << "app keys are never logged";
    }
    engine::Task<bool> answer = context.Resolve<Ads::AdsService>().ShowInterstitialAwaitable("main_screen");
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result()) << "switched off remotely";
    EXPECT_FALSE(context.Resolve<Ads::AdsAvailableService>().IsRewardedAvailable()) << "nothing loaded yet";
    context.Dispose();
  }
  EXPECT_EQ(SdkEnvironment::Current(), nullptr);
  engine.Shutdown();
  engine::Log::SetEchoToStderr(true);
}

TEST(IntegrationInstallers, RemoteConfigInstallerWithoutItsAssetSaysSo) {
  engine::di::Context context("Project");
  RemoteConfig::RemoteConfigInstaller installer;
  try {
    context.Install(installer);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("gameRemoteConfig"), std::string::npos) << e.what();
  }
}

}  // namespace
