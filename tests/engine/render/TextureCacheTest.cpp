// The decoded-texture cache and textures fetched on first use: a cache that checks out
// serves the pixels, any damaged, stale or hostile one falls back to the PNG's own picture,
// and a texture nobody reads is never decoded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AuthoredData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureLoader.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// A w x h picture whose every byte depends on its place and on `seed`.
std::vector<std::uint8_t> Picture(int w, int h, int seed) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < rgba.size(); ++i)
    rgba[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed) * 31);
  return rgba;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class TextureCache : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder.Path("textures"));
    ASSERT_TRUE(WritePng(png.string(), picture, {W, H}));
    RegisterTextureLoader(resources);
  }
  std::shared_ptr<Texture> Load() { return LoadTextureOnUse(png.string(), "tile"); }

  static constexpr int W = 5, H = 3;
  test_support::TempFolder folder{"texture-cache"};
  fs::path png = folder.Path("textures/tile.png");
  fs::path cache = folder.Path("textures/tile.rgba");
  std::vector<std::uint8_t> picture = Picture(W, H, 1);
  TypeRegistry types;
  Resources resources{folder.root().string(), types};
};

TEST_F(TextureCache, AWholeCacheServesThePixelsOnFirstUse) {
  EXPECT_EQ(TextureCachePath(png.string()), cache.string());
  ASSERT_TRUE(CacheTextureFile(png.string()));
  ASSERT_EQ(fs::file_size(cache), 40u + W * H * 4);
  // A cache made from this PNG but holding another picture shows that the cache is read,
  // not the PNG decoded.
  const std::vector<std::uint8_t> other = Picture(W, H, 2);
  ASSERT_TRUE(WriteTextureCache(cache.string(), ReadAll(png), W, H, other));
  auto texture = resources.LoadAsset<Texture>("tile");
  EXPECT_EQ(texture->width(), W);
  EXPECT_EQ(texture->height(), H);
  EXPECT_FALSE(texture->hasPixels()) << "nothing decoded before anyone asks";
  EXPECT_EQ(texture->version(), 1u) << "a device uploads it once";
  EXPECT_EQ(texture->pixels(), other);
  EXPECT_TRUE(texture->hasPixels());
}

TEST_F(TextureCache, ADamagedStaleOrHostileCacheFallsBackToThePng) {
  ASSERT_TRUE(CacheTextureFile(png.string()));
  const std::string good = ReadAll(cache);
  auto flip = [&](std::size_t at) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut in the header", good.substr(0, 20)},
      {"cut in the pixels", good.substr(0, good.size() - 7)},
      {"one byte too many", good + "x"},
      {"another magic", flip(0)},
      {"another width", flip(8)},
      {"a height of 2^31",
       [&] {
         std::string bytes = good;
         bytes[15] = static_cast<char>(0x80);
         return bytes;
       }()},
      {"another PNG size", flip(16)},
      {"another PNG hash", flip(25)},
      {"a damaged pixel", flip(40 + 13)},
      {"the last pixel damaged", flip(good.size() - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(cache, c.bytes);
    std::vector<std::uint8_t> pixels;
    std::string why;
    EXPECT_FALSE(ReadTextureCache(cache.string(), ReadAll(png), W, H, pixels, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(pixels.empty());
    EXPECT_EQ(Load()->pixels(), picture);
  }
  // Stale: the PNG was drawn again (same size) after its cache was made.
  WriteAll(cache, good);
  const std::vector<std::uint8_t> redrawn = Picture(W, H, 3);
  ASSERT_TRUE(WritePng(png.string(), redrawn, {W, H}));
  EXPECT_EQ(Load()->pixels(), redrawn);
  // A folder where the cache would be, and no cache at all.
  fs::remove(cache);
  EXPECT_EQ(Load()->pixels(), redrawn);
  fs::create_directory(cache);
  EXPECT_EQ(Load()->pixels(), redrawn);
}

TEST_F(TextureCache, APictureBrokenAfterItsHeaderWasReadIsAnErrorLineAndClear) {
  LogCapture log;
  auto texture = Load();
  // Truncated behind its header: loading reads only the header, the pixels fail later.
  const std::string bytes = ReadAll(png);
  WriteAll(png, bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(texture->pixels(), std::vector<std::uint8_t>(W * H * 4, 0));
  EXPECT_EQ(test_support::ErrorsWith(log, "tile.png").size(), 1u) << "one line naming the file";
  auto gone = Load();
  fs::remove(png);
  EXPECT_EQ(gone->pixels(), std::vector<std::uint8_t>(W * H * 4, 0));
  EXPECT_EQ(test_support::ErrorsWith(log, "tile.png").size(), 2u);
}

TEST(TextureCacheWrite, RefusesPicturesThatDoNotFitTheirSize) {
  test_support::TempFolder folder("texture-cache-write");
  const std::string path = folder.Path("x.rgba").string();
  std::string error;
  EXPECT_FALSE(WriteTextureCache(path, "png", 2, 2, std::vector<std::uint8_t>(15, 0), &error));
  EXPECT_FALSE(WriteTextureCache(path, "png", 0, 2, {}, &error));
  EXPECT_FALSE(WriteTextureCache(folder.Path("no/such/x.rgba").string(), "png", 1, 1,
                                 std::vector<std::uint8_t>(4, 0), &error));
  EXPECT_NE(error.find("x.rgba"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(folder.Path("x.rgba"))) << "no file, no temporary left";
  EXPECT_FALSE(fs::exists(folder.Path("x.rgba.tmp")));
}

}  // namespace
}  // namespace engine::testing
