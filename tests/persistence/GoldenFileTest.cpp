// Save files are read by every later build: these pin their exact text. The files under
// golden/ were written by hand from the format, not by this code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/creation/PlayerData.h"
#include "persistence/DataContainer.h"
#include "persistence/UserData.h"
#include "persistence/UserInventory.h"
#include "tests/persistence/TestFolder.h"

namespace {

using Game::Data::PlayerData;
using VarnelCommon::SaveSystem::DataContainer;
using VarnelCommon::UserProfile::UserData;
using VarnelCommon::UserProfile::UserInventory;

// Both tests loop over these names, using each as the saved file under Saves/ and as the golden
// file to compare with. A record added to RegisterAll is pinned only once its file name is listed
// here too.
const char* const FILES[] = {"PlayerData.sav", "UserInventory.sav", "UserData.sav"};

// Reads in binary so no newline translation can hide a byte difference. EXPECT_TRUE is used
// because ASSERT macros cannot return from a function with a result. A file that won't open
// therefore records a failure naming it and yields an empty string, and the calling test goes on.
std::string Golden(const std::string& name) {
  std::ifstream in(std::filesystem::path(MILLINER_SOURCE_DIR) / "tests/persistence/golden" / name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void RegisterAll(DataContainer& container) {
  container.RegisterSaveable(std::make_unique<UserInventory>())
      .RegisterSaveable(std::make_unique<UserData>())
      .RegisterSaveable(std::make_unique<PlayerData>());
}

TEST(GoldenFiles, SavedRecordsMatchByteForByte) {
  persistence_test::TestFolder saves;
  DataContainer container(saves.Folder());
  RegisterAll(container);
  PlayerData& player = container.GetData<PlayerData>();
  player.MoneyCount = 125;
  player.Level = 3;
  UserInventory& inventory = container.GetData<UserInventory>();
  // The order of these calls matters: the load test expects the keys as coins, keys, hat_red,
  // reward. The amounts cover whole numbers and a fraction.
  inventory.AddItem("coins", 1250);
  inventory.AddItem("keys", 2);
  inventory.AddItem("hat_red", 1);
  inventory.AddItem("reward", 0.1);
  UserData& user = container.GetData<UserData>();
  // Quotes that JSON must escape, plus the two UTF-8 bytes of U+00D1, pin how special characters
  // are written.
  user.Name = "Milly \"M\" \xC3\x91";
  user.EquippedItemIds.Set("current_item", "hat_red");
  user.EquippedItemIds.Set("hat", "hat_blue");
  user.Level = 4;
  ASSERT_TRUE(container.Save());
  for (const char* name : FILES) EXPECT_EQ(saves.Read(std::string("Saves/") + name), Golden(name)) << name;
}

TEST(GoldenFiles, GoldenFilesLoadIntoTheRecords) {
  persistence_test::TestFolder saves;
  // The files are in place before the container exists, so whichever later step loads them finds
  // them.
  for (const char* name : FILES) saves.Write(std::string("Saves/") + name, Golden(name));
  DataContainer container(saves.Folder());
  RegisterAll(container);
  EXPECT_EQ(container.GetData<PlayerData>().MoneyCount, 125);
  EXPECT_EQ(container.GetData<PlayerData>().Level, 3);
  const UserInventory& inventory = container.GetData<UserInventory>();
  EXPECT_EQ(inventory.InventoryItems().Keys(),
            (std::vector<std::string>{"coins", "keys", "hat_red", "reward"}));
  EXPECT_EQ(inventory.GetItemCount("coins"), 1250.0);
  // Exact equality on purpose: the text must parse back to the very same double as the literal
  // 0.1.
  EXPECT_EQ(inventory.GetItemCount("reward"), 0.1);
  const UserData& user = container.GetData<UserData>();
  EXPECT_EQ(user.Name, "Milly \"M\" \xC3\x91");
  EXPECT_EQ(user.EquippedItemIds.Get("hat"), "hat_blue");
  EXPECT_EQ(user.Level, 4);
  // Read and written again, each file is unchanged.
  ASSERT_TRUE(container.Save());
  for (const char* name : FILES) EXPECT_EQ(saves.Read(std::string("Saves/") + name), Golden(name)) << name;
}

}  // namespace
