// Edge length, in texels, of the square paint textures; the value is the size itself.
#pragma once

namespace ModelDraw::Scripts {

enum class TextureSize : int { Small = 256, Medium = 512, High = 1024, VeryHigh = 2048 };

}  // namespace ModelDraw::Scripts
