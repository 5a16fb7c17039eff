// PNG loading by asset name and writing screenshots: rows bottom first in memory, top
// first in files; failures name the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AuthoredData.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/TextureLoader.h"

namespace engine::testing {
namespace {

// Writing and loading must agree on row order: the array handed to WritePng has to come back from
// pixels() byte for byte, so a flip on only one side would swap red and blue.
TEST(TextureLoader, WrittenPngLoadsBackByNameWithRowsBottomFirst) {
  std::filesystem::path root = std::filesystem::path(MILLINER_BINARY_DIR) / "test_assets_texture";
  std::filesystem::create_directories(root / "textures");
  // 2x3: bottom row red, middle green, top blue; alpha varies by column.
  std::vector<std::uint8_t> rgba;
  // Indexed by y from the bottom, so the first eight bytes of rgba are the red row: 255,0,0,255
  // and then 255,0,0,100.
  const std::uint8_t rows[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x)
      rgba.insert(rgba.end(),
                  {rows[y][0], rows[y][1], rows[y][2], x == 0 ? std::uint8_t(255) : std::uint8_t(100)});
  std::string error;
  ASSERT_TRUE(WritePng((root / "textures/stripes.png").string(), rgba, {2, 3}, &error)) << error;

  TypeRegistry types;
  Resources resources(root.string(), types);
  RegisterTextureLoader(resources);
  auto texture = resources.LoadAsset<Texture>("stripes");
  ASSERT_EQ(texture->width(), 2);
  ASSERT_EQ(texture->height(), 3);
  EXPECT_EQ(texture->pixels(), rgba);
  EXPECT_EQ(texture->name(), "stripes");
  EXPECT_EQ(resources.LoadAsset<Texture>("stripes"), texture) << "loaded once and shared";
}

TEST(TextureLoader, MissingOrBrokenFilesAreContentErrorsNamingTheFile) {
  std::filesystem::path root = std::filesystem::path(MILLINER_BINARY_DIR) / "test_assets_texture_bad";
  std::filesystem::create_directories(root / "textures");
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // load below.
  std::ofstream(root / "textures/garbage.png") << "not a png at all";
  // A PNG header claiming 100 000 x 1 pixels: refused at load, before any pixel is held.
  const unsigned char huge[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0, 0,
                                13,   'I', 'H', 'D', 'R',  0,    1,    0x86, 0xA0, 0, 0,
                                0,    1,   8,   6,   0,    0,    0,    0,    0,    0, 0};
  // Binary mode keeps the line-ending bytes of the PNG signature as they are, and the explicit
  // size is needed because the data contains zero bytes. The width bytes 0, 1, 0x86, 0xA0 are
  // 65536 + 34304 + 160 = 100000.
  std::ofstream(root / "textures/huge.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(huge), sizeof huge);
  TypeRegistry types;
  Resources resources(root.string(), types);
  RegisterTextureLoader(resources);
  // Each name must end in a ContentError. ADD_FAILURE records a load that succeeds and lets the
  // remaining names run.
  for (const char* name : {"absent", "garbage", "huge"}) {
    try {
      resources.LoadAsset<Texture>(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("textures/") + name + ".png"), std::string::npos)
          << e.what();
    }
  }
  // The 16 bytes are right for 2x2 at four bytes a pixel, so the missing folder is what makes this
  // write fail.
  std::string error;
  EXPECT_FALSE(
      WritePng((root / "no/such/folder/x.png").string(), std::vector<std::uint8_t>(16, 0), {2, 2}, &error));
  EXPECT_NE(error.find("x.png"), std::string::npos) << error;
  // Here the folder exists and the buffer is short: 3 bytes where 2x2 needs 16.
  EXPECT_FALSE(WritePng((root / "short.png").string(), std::vector<std::uint8_t>(3, 0), {2, 2}, &error));
}

}  // namespace
}  // namespace engine::testing
