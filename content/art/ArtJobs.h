// The list of pictures the art tool draws: each job names its PNG (under textures/), its
// size and how to draw it. Internal to the art tool.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/art/ArtCanvas.h"

namespace art {

struct ArtJob {
  std::string name;  // file "<name>.png"
  int width = 0;
  int height = 0;
  std::function<void(ArtCanvas&)> draw;
};

void AddUiArt(std::vector<ArtJob>& jobs);
void AddStepIcons(std::vector<ArtJob>& jobs);
void AddHatArt(std::vector<ArtJob>& jobs);
void AddSurfaceArt(std::vector<ArtJob>& jobs);
void AddFaceArt(std::vector<ArtJob>& jobs);
void AddShopArt(std::vector<ArtJob>& jobs);
void AddHintLineArt(std::vector<ArtJob>& jobs);
void AddRateArt(std::vector<ArtJob>& jobs);
void AddQuestArt(std::vector<ArtJob>& jobs);

// Shared palette of the game's interface.
namespace palette {
inline const Rgba CREAM = Hex("#FFF4DE");
inline const Rgba PARCHMENT = Hex("#F6E3BE");
inline const Rgba BROWN = Hex("#6B3F22");
inline const Rgba DARK_BROWN = Hex("#3E2414");
inline const Rgba ORANGE = Hex("#F39A3D");
inline const Rgba ORANGE_DARK = Hex("#C8661E");
inline const Rgba GREEN = Hex("#7CC466");
inline const Rgba GREEN_DARK = Hex("#3F8B3A");
inline const Rgba BLUE = Hex("#5AA8E0");
inline const Rgba BLUE_DARK = Hex("#2D6FA8");
inline const Rgba GOLD = Hex("#F7C843");
inline const Rgba GOLD_DARK = Hex("#C98A16");
inline const Rgba SHADOW = Hex("#2A140880");
}  // namespace palette

}  // namespace art
