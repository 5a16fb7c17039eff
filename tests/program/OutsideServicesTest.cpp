/*
 * Drives OutsideServices with a connection flag held by the test and looks at the result as the
 * game would, through the IReachability bound in a project context. Raising the engine's onTick
 * stands for a frame, so no real frame is run. Both passes share one engine, but each has its own
 * services, context and log capture.
 */
#include "program/OutsideServices.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Context.h"
#include "engine/platform/NativeDataFolder.h"
#include "integration/services/IReachability.h"
#include "program/GameRunner.h"
#include "tests/support/TempFolder.h"

namespace {

using Integration::Services::IReachability;
using Integration::Services::NetworkReachability;

bool IsReachable(engine::di::Context& project) {
  return project.Resolve<IReachability>().internetReachability() != NetworkReachability::NotReachable;
}

// The platform's connection, asked every frame, moves the bound reachability, with one log line
// per change; --offline wins over it.
TEST(OutsideServices, FollowsThePlatformsConnectionEveryFrame) {
  engine::Log::SetEchoToStderr(false);
  test_support::TempFolder temp("outside");
  engine::NativeDataFolder folder(temp.root().string());
  engine::Engine engine(MILLINER_SOURCE_DIR "/assets");
  for (bool offlineOption : {false, true}) {
    SCOPED_TRACE(offlineOption ? "--offline" : "online");
    bool isOnline = false;
    program::RunOptions options;
    options.offline = offlineOption;
    // The callback refers to the local flag, so changing the flag is enough for the next tick to
    // see it.
    options.isOnline = [&isOnline] { return isOnline; };
    engine::LogCapture log;
    program::OutsideServices outside(engine, folder, options);
    engine::di::Context project("Project");
    outside.BindInto(project);
    EXPECT_FALSE(IsReachable(project));  // offline at start
    isOnline = true;
    engine.onTick.Invoke();
    EXPECT_EQ(IsReachable(project), !offlineOption);
    // The flag has not changed since the last tick, so this one must add no log line.
    engine.onTick.Invoke();
    isOnline = false;
    engine.onTick.Invoke();
    EXPECT_FALSE(IsReachable(project));
    std::string lines;
    for (const auto& line : log.Lines())
      if (line.text.rfind("network:", 0) == 0) lines += line.text + "\n";
    EXPECT_EQ(lines, offlineOption ? "" : "network: the device is online\nnetwork: the device is offline\n");
  }
}

}  // namespace
