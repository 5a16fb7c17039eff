// Drawing helpers of the build-time art tool over cairo's C API: a canvas with colours by
// hex, rounded shapes, gradients, soft shadows by blurring, per-pixel fills and PNG
// output. Only the art tool links cairo; nothing in the game includes this.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <cairo.h>

namespace art {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};
// "#RRGGBB" or "#RRGGBBAA".
Rgba Hex(const char* hex);
Rgba Mix(Rgba x, Rgba y, double t);
Rgba Shade(Rgba c, double factor);  // factor < 1 darkens, > 1 lightens towards white

// A deterministic pseudo-random source, so every build draws the same art.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  double Next();  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

// Smooth value noise in [0, 1], repeating every `period` cells when period > 0.
double Noise(double x, double y, std::uint32_t seed, int period = 0);
double Fractal(double x, double y, std::uint32_t seed, int octaves, int period = 0);

class ArtCanvas {
 public:
  ArtCanvas(int width, int height);
  ~ArtCanvas();
  ArtCanvas(const ArtCanvas&) = delete;
  ArtCanvas& operator=(const ArtCanvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void SetColor(Rgba c);
  void RoundedRect(double x, double y, double w, double h, double radius);
  // Vertical gradient over [y0, y1] for the current path, then keeps the path.
  void FillVertical(Rgba top, Rgba bottom, double y0, double y1);
  void FillRadial(Rgba inner, Rgba outer, double cx, double cy, double r0, double r1);
  void Stroke(Rgba c, double width);
  // Paints a blurred silhouette of what `path` outlines, moved by (dx, dy), under what is
  // drawn next: a soft drop shadow.
  void SoftShadow(const std::function<void(cairo_t*)>& path, double dx, double dy, double blur, Rgba color);
  // Sets every pixel from `shade(x, y)` (RGBA in [0, 1], straight alpha).
  void Pixels(const std::function<Rgba(int x, int y)>& shade);
  // Writes the PNG; false and a message on stderr when it cannot.
  bool Save(const std::string& path);

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Adds an ellipse centred on (cx, cy) with radii rx, ry to the path as a closed sub-path.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Box-blurs an ARGB32 image surface in place, three passes (close to a Gaussian).
void Blur(cairo_surface_t* surface, int radius);

}  // namespace art
