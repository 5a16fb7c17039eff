// The contact sheet as a maintainer makes it: one PNG with every level's hat before and after
// its creation, the decorations, the customers and the windows, drawn on the GL device without
// touching the data folder the player's saves are in.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/TextureLoader.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Mean colour of a square of the sheet (y from the bottom, as the texture holds it).
glm::vec3 Mean(const engine::Texture& t, int x0, int y0, int side) {
  glm::vec3 sum(0.0f);
  for (int y = y0; y < y0 + side; ++y)
    for (int x = x0; x < x0 + side; ++x) {
      const std::uint8_t* p =
          &t.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) + x) * 4];
      sum += glm::vec3(p[0], p[1], p[2]);
    }
  return sum / static_cast<float>(side * side);
}

TEST(ContactSheet, EveryHatBeforeAndAfterCustomersAndWindowsOnOnePicture) {
  test_support::TempFolder temp("contact-sheet");
  const fs::path sheet = temp.root() / "sheet.png";
  const fs::path saves = temp.root() / "player";
  test_support::ProgramResult run = test_support::RunProgram(
      MILLINER_PROGRAM, {"--contact-sheet", sheet.string(), "--data-dir", saves.string()},
      std::chrono::minutes(5));
  if (run.exited && run.exitCode == 1 && run.err.find("EGL") != std::string::npos)
    GTEST_SKIP() << "no GL device here: " << run.err;
  ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(saves)) << "the sheet runs on a data folder of its own";

  auto picture = engine::LoadTextureFile(sheet.string(), "sheet");
  // Six hat tiles of 270 pixels side by side, rows of windows at 270 x 480 below.
  ASSERT_GE(picture->width(), 6 * 270);
  ASSERT_GE(picture->height(), 2 * 270 + 400 + 480);
  // The first row of hats (crumpled, raw felt) and the second (finished, in their burn
  // colours) differ at every hat's centre: the felt there is pale before and coloured after.
  const int top = picture->height() - 24 - 70 - 56;  // below the title and the first heading
  const int beforeY = top - 270, afterY = beforeY - 40 - 18 - 56 - 270;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const int x = 24 + i * (270 + 18) + 135 - 20;
    glm::vec3 before = Mean(*picture, x, beforeY + 110, 40), after = Mean(*picture, x, afterY + 110, 40);
    EXPECT_GT(before.r + before.g + before.b, after.r + after.g + after.b) << "raw felt is paler";
    EXPECT_GT(glm::length(before - after), 40.0f);
  }
}

}  // namespace
