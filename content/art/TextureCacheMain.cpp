// milliner_texture_cache FOLDER: writes the decoded-texture cache ("<name>.rgba") beside
// every PNG in FOLDER, so that the game reads the art without decoding it. Runs at build
// time after the art tool; exits non-zero with a message if any cache cannot be written.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/render/TextureLoader.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: milliner_texture_cache FOLDER\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::directory_iterator entries(argv[1], error);
  if (error) {
    std::fprintf(stderr, "milliner_texture_cache: cannot read %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  int failures = 0;
  for (const auto& entry : entries) {
    if (entry.path().extension() != ".png") continue;
    std::string why;
    if (!engine::CacheTextureFile(entry.path().string(), &why)) {
      std::fprintf(stderr, "milliner_texture_cache: %s\n", why.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
