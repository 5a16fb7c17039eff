// A process saving in a loop is killed at random moments; after every kill each save file
// must parse and hold the values of one complete save, never a mix and never older ones.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/Serializer.h"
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

constexpr int ITEMS = 100;  // makes the inventory file large enough to be caught half-written

void RegisterAll(DataContainer& container) {
  container.RegisterSaveable(std::make_unique<UserInventory>())
      .RegisterSaveable(std::make_unique<UserData>())
      .RegisterSaveable(std::make_unique<PlayerData>());
}

// Every value of one save derives from `counter`.
void SetAll(DataContainer& container, int counter) {
  UserInventory& inventory = container.GetData<UserInventory>();
  for (int k = 0; k < ITEMS; ++k) {
    inventory.ResetItem("item_" + std::to_string(k));
    inventory.AddItem("item_" + std::to_string(k), counter + k);
  }
  UserData& user = container.GetData<UserData>();
  user.Name = "player " + std::to_string(counter);
  user.Level = counter;
  user.EquippedItemIds.Set("slot", std::to_string(counter));
  container.GetData<PlayerData>().MoneyCount = counter;
  container.GetData<PlayerData>().Level = counter;
}

// Reports 'r' on `report` once the records are loaded and 's' after every completed save.
[[noreturn]] void SaveForever(const std::string& root, int report) {
  engine::Log::SetEchoToStderr(false);
  engine::NativeDataFolder folder(root);
  DataContainer container(folder);
  RegisterAll(container);
  if (::write(report, "r", 1) != 1) _exit(2);
  for (int counter = container.GetData<PlayerData>().MoneyCount + 1;; ++counter) {
    SetAll(container, counter);
    container.Save();
    if (::write(report, "s", 1) != 1) _exit(2);
  }
}

// Waits for the child's next report; false after 20 s without one.
bool AwaitReport(int fd, char expected) {
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20000) <= 0) return false;
    char c = 0;
    if (::read(fd, &c, 1) != 1) return false;
    if (c == expected) return true;
  }
}

// The counter a file holds, checking that every value in it agrees; -1 when it does not.
template <class Record>
int CounterOf(const persistence_test::TestFolder& saves, const char* name, std::string& problem) {
  Record record;
  record.InitDefaultData();
  try {
    record.DeserializeData(saves.Read(std::string("Saves/") + name));
  } catch (const std::exception& e) {
    problem = std::string(name) + ": " + e.what();
    return -1;
  }
  int counter = -1;
  bool agrees = true;
  if constexpr (std::is_same_v<Record, PlayerData>) {
    counter = record.MoneyCount;
    agrees = record.Level == counter;
  } else if constexpr (std::is_same_v<Record, UserData>) {
    counter = record.Level;
    agrees = record.Name == "player " + std::to_string(counter) &&
             record.EquippedItemIds.Get("slot") == std::to_string(counter);
  } else {
    counter = static_cast<int>(record.GetItemCount("item_0"));
    agrees = record.InventoryItems().Count() == ITEMS;
    for (int k = 0; k < ITEMS; ++k)
      agrees = agrees && record.GetItemCount("item_" + std::to_string(k)) == counter + k;
  }
  if (!agrees) {
    problem = std::string(name) + " mixes two saves";
    return -1;
  }
  return counter;
}

TEST(CrashSafety, KilledWhileSavingLeavesOnlyCompleteFiles) {
  persistence_test::TestFolder saves;
  {
    engine::NativeDataFolder folder(saves.Path("").string());
    DataContainer container(folder);
    RegisterAll(container);
    SetAll(container, 0);
    ASSERT_TRUE(container.Save());
  }
  std::mt19937 random(7);
  std::uniform_int_distribution<int> wholeSaves(0, 1);      // completed saves to wait for before the kill
  std::uniform_real_distribution<double> moment(0.0, 1.0);  // then a moment within the next save
  double saveSeconds = 0.0;  // running mean, so that the moments fit any build's speed and load
  int timedSaves = 0;
  int lastInventory = 0, lastData = 0, lastPlayer = 0;
  int awaitedSaves = 0, cutMidWrite = 0;
  // The temporary files of durable writes after the kill before, with their last write: a
  // kill cut a write short when it leaves one that was not there, or not as it was.
  std::map<std::string, std::filesystem::file_time_type> partials;
  for (int kill = 0; kill < 200; ++kill) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      SaveForever(saves.Path("").string(), report[1]);
    }
    ::close(report[1]);
    ASSERT_TRUE(AwaitReport(report[0], 'r')) << "the saving process did not start";
    const int wait = kill == 0 ? 3 : wholeSaves(random);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < wait; ++i) {
      ASSERT_TRUE(AwaitReport(report[0], 's')) << "the saving process stopped saving";
      auto now = std::chrono::steady_clock::now();
      // The first save of a child also pays for its start; time only the later ones.
      if (i > 0) {
        saveSeconds += (std::chrono::duration<double>(now - start).count() - saveSeconds) / ++timedSaves;
      }
      start = now;
    }
    awaitedSaves += wait;
    ::usleep(static_cast<useconds_t>(moment(random) * saveSeconds * 1e6));
    ::kill(child, SIGKILL);
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself, status " << status;

    std::map<std::string, std::filesystem::file_time_type> partialsNow;
    for (const auto& entry : std::filesystem::directory_iterator(saves.Path("Saves"))) {
      std::string name = entry.path().filename().string();
      ASSERT_EQ(name.find(".unreadable"), std::string::npos) << "a file was found unreadable at start";
      if (name.find(engine::NativeDataFolder::TEMPORARY_SUFFIX) == std::string::npos) continue;
      const auto written = entry.last_write_time();
      auto before = partials.find(name);
      cutMidWrite += before == partials.end() || before->second != written ? 1 : 0;
      partialsNow[name] = written;
    }
    partials = std::move(partialsNow);
    std::string problem;
    const int inventory = CounterOf<UserInventory>(saves, "UserInventory.sav", problem);
    const int data = CounterOf<UserData>(saves, "UserData.sav", problem);
    const int player = CounterOf<PlayerData>(saves, "PlayerData.sav", problem);
    ASSERT_TRUE(problem.empty()) << "after kill " << kill << ": " << problem;
    // Never older than before; files are written in registration order within one save.
    ASSERT_GE(inventory, lastInventory);
    ASSERT_GE(data, lastData);
    ASSERT_GE(player, lastPlayer);
    ASSERT_TRUE(inventory >= data && data >= player && player >= inventory - 1)
        << inventory << " " << data << " " << player;
    lastInventory = inventory;
    lastData = data;
    lastPlayer = player;
  }
  EXPECT_GE(lastPlayer, awaitedSaves);
  // About a third of the kills land inside a write; without a good number of them the checks
  // above prove nothing about a cut write.
  EXPECT_GE(cutMidWrite, 20) << "too few kills landed while a file was being written";
  std::printf("%d saves completed, %.1f ms each; %d kills cut a write short\n", lastPlayer, saveSeconds * 1e3,
              cutMidWrite);
}

}  // namespace
