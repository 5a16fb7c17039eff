/*
 * Lays remote values over an authored configuration and checks which of them win. InitAndClone
 * makes a working copy, applies the store's values to it and subscribes it to the store, leaving
 * the asset untouched. A later successful fetch repeats the overwrite on that copy and raises
 * OnUpdated. A missing key or a value of the wrong type leaves the field as it was, but an
 * unreadable placements text empties the list. Server values reach the store only through Fetch,
 * so tests set them first and then fetch.
 */
#include "integration/remoteconfig/GameRemoteConfig.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "integration/sdk/RemoteSettingsStore.h"

namespace {

using Integration::Scripts::RemoteConfig::GameRemoteConfig;
using Integration::Scripts::RemoteConfig::InterPlacements;
using Integration::Sdk::RemoteSettingsStore;

// An authored asset with values that differ from the class defaults.
GameRemoteConfig Authored() {
  GameRemoteConfig asset;
  asset.interTimeout = 45;
  asset.maxIntersPerSession = 3;
  asset.interPlacements = R"({"value":["main_screen"]})";
  asset.interEnabled = true;
  asset.rewardedEnabled = true;
  asset.minimalAppVersion = "1.2.0";
  return asset;
}

// A failed ASSERT leaves only this helper, not the calling test, which then runs on with the old
// values.
void Serve(RemoteSettingsStore& store, nlohmann::json values) {
  store.SetServerValues(std::move(values));
  ASSERT_TRUE(store.Fetch());
}

TEST(RemoteConfig, OneRemoteKeyOverwritesOnlyItsFieldAndPlacementsAreParsedAgain) {
  RemoteSettingsStore store;
  // Fetched before the copy exists, so the value has to be picked up by InitAndClone itself and
  // not by an update.
  Serve(store, {{"ad_inter_enabled", false}});
  GameRemoteConfig asset = Authored();
  auto config = asset.InitAndClone<GameRemoteConfig>(store);

  EXPECT_FALSE(config->interEnabled);
  EXPECT_EQ(config->interTimeout, 45);
  EXPECT_EQ(config->maxIntersPerSession, 3);
  EXPECT_TRUE(config->rewardedEnabled);
  EXPECT_EQ(config->minimalAppVersion, "1.2.0");
  // No placements key was served, so this list comes from parsing the authored text.
  EXPECT_EQ(config->InterPlacements.value, std::vector<std::string>{"main_screen"});
  EXPECT_TRUE(asset.interEnabled) << "the authored asset is never written";
  EXPECT_FALSE(asset.isInitialised());
}

TEST(RemoteConfig, EveryKeyReadsWithItsTypeAndUpdatesWithoutTheKeyKeepTheValue) {
  RemoteSettingsStore store;
  Serve(store, {{"ad_inter_timeout", 10},
                {"ad_inters_per_session", 5},
                {"ad_inter_placements", R"({"value":["main_screen","victory"]})"},
                {"ad_inter_enabled", false},
                {"ad_rewarded_enabled", false},
                {"minimal_app_version", "2.0.1"}});
  auto config = Authored().InitAndClone<GameRemoteConfig>(store);
  EXPECT_EQ(config->interTimeout, 10);
  EXPECT_EQ(config->maxIntersPerSession, 5);
  EXPECT_FALSE(config->interEnabled);
  EXPECT_FALSE(config->rewardedEnabled);
  EXPECT_EQ(config->minimalAppVersion, "2.0.1");
  EXPECT_TRUE(config->InterPlacements.HasPlacement("main_screen"));
  EXPECT_TRUE(config->InterPlacements.HasPlacement("victory"));
  // Placement names are compared with their case.
  EXPECT_FALSE(config->InterPlacements.HasPlacement("Main_Screen"));

  int updates = 0;
  // Added after InitAndClone, so the overwrite done there is not counted.
  config->OnUpdated.Add([&] { ++updates; });
  Serve(store, {{"ad_inter_enabled", true}});
  EXPECT_EQ(updates, 1) << "a fetch re-runs the overwrite on the working copy";
  EXPECT_TRUE(config->interEnabled);
  EXPECT_EQ(config->maxIntersPerSession, 5) << "a later update without the key keeps the remote value";
}

TEST(RemoteConfig, SecondInitReappliesValuesWithoutSubscribingAgain) {
  RemoteSettingsStore store;
  auto config = Authored().InitAndClone<GameRemoteConfig>(store);
  ASSERT_EQ(config->remoteFieldCount(), 6u);
  int updates = 0;
  config->OnUpdated.Add([&] { ++updates; });

  Serve(store, {{"ad_inters_per_session", 7}});
  EXPECT_EQ(updates, 1);
  // Spoiled on purpose: only a real second overwrite can bring back the 7.
  config->maxIntersPerSession = 0;
  config->Init(store);
  EXPECT_EQ(config->maxIntersPerSession, 7);
  EXPECT_EQ(updates, 2) << "Init runs one overwrite";
  EXPECT_EQ(config->remoteFieldCount(), 6u) << "the field list is not rebuilt";
  Serve(store, {{"ad_inters_per_session", 8}});
  // One from the first fetch, one from the second Init and one from this fetch. A second
  // subscription would have made it 4.
  EXPECT_EQ(updates, 3) << "one subscription only, so one overwrite per fetch";
}

TEST(RemoteConfig, ValuesOfTheWrongTypeAndUnreadablePlacementsNeverBreakStartUp) {
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  RemoteSettingsStore store;
  // Four unusable values, one error line each. 5'000'000'000 is above the 32-bit limit of
  // 2'147'483'647 and is refused, not cut down.
  Serve(store, {{"ad_inters_per_session", "five"},
                {"ad_inter_enabled", 1},
                {"ad_inter_timeout", 5000000000LL},
                {"ad_inter_placements", "{not json"}});
  auto config = Authored().InitAndClone<GameRemoteConfig>(store);
  EXPECT_EQ(config->maxIntersPerSession, 3) << "a text is not read as a number";
  EXPECT_TRUE(config->interEnabled) << "a number is not read as a switch";
  EXPECT_EQ(config->interTimeout, 45) << "a number beyond 32 bits is not wrapped";
  // Unlike the other fields, the authored placements do not come back, because the broken text was
  // a valid string and had already replaced them.
  EXPECT_TRUE(config->InterPlacements.value.empty());
  EXPECT_FALSE(config->InterPlacements.HasPlacement("main_screen"));
  EXPECT_EQ(log.Errors().size(), 4u);

  Serve(store, {{"ad_inter_placements", ""}});
  EXPECT_TRUE(config->InterPlacements.value.empty()) << "an empty text lists no placement";
  engine::Log::SetEchoToStderr(true);
}

TEST(RemoteConfig, OfflineStoreFetchesNothingSoAuthoredValuesStay) {
  RemoteSettingsStore store;
  store.SetServerValues({{"ad_inter_enabled", false}});
  store.SetReachable(false);
  engine::Log::SetEchoToStderr(false);
  // The values were set on the server side, but the failed fetch keeps them out of the store, so
  // HasKey finds nothing below.
  EXPECT_FALSE(store.Fetch());
  engine::Log::SetEchoToStderr(true);
  auto config = Authored().InitAndClone<GameRemoteConfig>(store);
  EXPECT_TRUE(config->interEnabled);
  EXPECT_FALSE(store.HasKey("ad_inter_enabled"));
}

TEST(RemoteConfig, PlacementTextsThatAreNotAListAreRejected) {
  // In order: no object at the top, a value that is not an array, an item that is not a text, no
  // "value" key, and no JSON. An empty array, below, is a valid list.
  for (const char* text : {"[]", R"({"value":"main_screen"})", R"({"value":[1]})", R"({"other":[]})", "nope"})
    EXPECT_THROW(InterPlacements::Parse(text), std::invalid_argument) << text;
  EXPECT_EQ(InterPlacements::Parse(R"({"value":[]})").value.size(), 0u);
}

TEST(RemoteConfig, DestroyedWorkingCopyIsNotCalledByLaterFetches) {
  RemoteSettingsStore store;
  auto config = Authored().InitAndClone<GameRemoteConfig>(store);
  // Destroying the copy must remove its subscription, since the store lives on and the next fetch
  // calls whoever is still listed.
  config.reset();
  EXPECT_EQ(store.Updated.Count(), 0u);
  Serve(store, {{"ad_inter_enabled", false}});  // would touch freed memory otherwise
}

}  // namespace
