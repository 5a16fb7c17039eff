/*
 * Draws pictures on an in-memory Cairo surface and writes them out as PNG files. One surface and
 * one drawing context live as long as the canvas: path calls build up the context's current path,
 * and the fills and strokes paint it but leave it in place, so one outline can take a gradient and
 * then a border. Shadows are painted on a separate layer, blurred and laid over the canvas, while
 * per-pixel shading bypasses the context and writes to the surface memory. The colour helpers and
 * the seeded noise are plain functions that keep no state between calls.
 */
#include "content/art/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace art {

Rgba Hex(const char* hex) {
  unsigned v[4] = {0, 0, 0, 255};
  int n = std::sscanf(hex, "#%2x%2x%2x%2x", &v[0], &v[1], &v[2], &v[3]);
  // Six digits give n = 3 and leave alpha at its preset 255, so "#ff8000" is opaque; eight digits
  // set alpha too.
  if (n < 3) return {1, 0, 1, 1};  // magenta stands out if a colour is mistyped
  return {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
}

Rgba Mix(Rgba x, Rgba y, double t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Up to 1 the factor darkens by scaling; above 1 the excess is the share of the way to white, so
// 1.25 goes a quarter of the way and 2 or more gives white. Alpha is kept.
Rgba Shade(Rgba c, double factor) {
  if (factor <= 1.0) return {c.r * factor, c.g * factor, c.b * factor, c.a};
  return Mix(c, {1, 1, 1, c.a}, std::min(1.0, factor - 1.0));
}

// Xorshift generator: the state must not be zero, because zero only ever yields zero. The low 24
// bits divided by 2^24 give a value from 0 up to but not including 1.
double Random::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_ % 16777216u) / 16777216.0;
}

namespace {

double Lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<double>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0;
}

}  // namespace

double Noise(double x, double y, std::uint32_t seed, int period) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  double fx = x - x0, fy = y - y0;
  // The second modulo brings negative cells into range: with period 4, cell -1 becomes 3, so
  // opposite edges of a tile share the same lattice values.
  auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
  auto at = [&](int dx, int dy) { return Lattice(wrap(x0 + dx), wrap(y0 + dy), seed); };
  // Smoothstep weights flatten the slope at each lattice point, which hides the cell borders that
  // linear weights would show as creases.
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  double top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
  double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

double Fractal(double x, double y, std::uint32_t seed, int octaves, int period) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Noise(x, y, seed + static_cast<std::uint32_t>(i) * 17u, period);
    norm += amp;
    x *= 2;
    y *= 2;
    // The period doubles with the coordinates, so a tile 4 cells wide is 8 wide in the next octave
    // and still repeats seamlessly.
    if (period > 0) period *= 2;
    amp *= 0.5;
  }
  return sum / norm;
}

ArtCanvas::ArtCanvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

ArtCanvas::~ArtCanvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void ArtCanvas::SetColor(Rgba c) {
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
}

void ArtCanvas::RoundedRect(double x, double y, double w, double h, double radius) {
  // Limits the radius to half the shorter side: a 100 by 20 box asked for 30 gets 10, and its ends
  // become half circles.
  double r = std::min(radius, std::min(w, h) * 0.5);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
}

void ArtCanvas::FillVertical(Rgba top, Rgba bottom, double y0, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr_, p);
  cairo_fill_preserve(cr_);
  cairo_pattern_destroy(p);
}

void ArtCanvas::FillRadial(Rgba inner, Rgba outer, double cx, double cy, double r0, double r1) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr_, p);
  cairo_fill_preserve(cr_);
  cairo_pattern_destroy(p);
}

void ArtCanvas::Stroke(Rgba c, double width) {
  SetColor(c);
  cairo_set_line_width(cr_, width);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr_);
}

// The path callback draws on a layer with its own context, so the canvas's transform does not
// apply to it. The canvas's current path is discarded, and cairo_restore does not bring it back,
// so cast the shadow before building the shape.
void ArtCanvas::SoftShadow(const std::function<void(cairo_t*)>& path, double dx, double dy, double blur,
                           Rgba color) {
  cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  cairo_t* c = cairo_create(layer);
  cairo_set_source_rgba(c, color.r, color.g, color.b, color.a);
  cairo_translate(c, dx, dy);
  path(c);
  cairo_fill(c);
  cairo_destroy(c);
  Blur(layer, static_cast<int>(blur));
  cairo_save(cr_);
  cairo_new_path(cr_);
  cairo_set_source_surface(cr_, layer, 0, 0);
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_surface_destroy(layer);
}

void ArtCanvas::Pixels(const std::function<Rgba(int, int)>& shade) {
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width_; ++x) {
      Rgba c = shade(x, y);
      auto q = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
      };
      // Half-transparent white stores 128 in all four channels.
      double a = std::clamp(c.a, 0.0, 1.0);
      // Cairo keeps premultiplied alpha.
      row[x] = (q(a) << 24) | (q(c.r * a) << 16) | (q(c.g * a) << 8) | q(c.b * a);
    }
  }
  cairo_surface_mark_dirty(surface_);
}

bool ArtCanvas::Save(const std::string& path) {
  cairo_surface_flush(surface_);
  cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "milliner_art: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring before any stroke keeps the line width even; only the path points keep the scaling.
  // Both radii must be non-zero, since Cairo rejects a scale that cannot be inverted.
  cairo_restore(cr);
}

// Three box blurs along rows and columns approximate a Gaussian, and the shape can spread up to
// three times the radius. Expects four bytes per pixel.
void Blur(cairo_surface_t* surface, int radius) {
  if (radius < 1) return;
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<int> line(static_cast<std::size_t>(std::max(w, h)) * 4);
  for (int pass = 0; pass < 3; ++pass) {
    for (int dir = 0; dir < 2; ++dir) {
      int count = dir == 0 ? h : w, length = dir == 0 ? w : h;
      for (int i = 0; i < count; ++i) {
        auto px = [&](int k) -> unsigned char* {
          return dir == 0 ? data + i * stride + k * 4 : data + k * stride + i * 4;
        };
        // The sums need the unblurred values after the pixels have been overwritten, hence the
        // copy.
        for (int k = 0; k < length; ++k)
          for (int c = 0; c < 4; ++c) line[static_cast<std::size_t>(k * 4 + c)] = px(k)[c];
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int k = -radius; k <= radius; ++k)
            sum += line[static_cast<std::size_t>(std::clamp(k, 0, length - 1) * 4 + c)];
          for (int k = 0; k < length; ++k) {
            px(k)[c] = static_cast<unsigned char>(sum / (2 * radius + 1));
            int out = std::clamp(k - radius, 0, length - 1), in = std::clamp(k + radius + 1, 0, length - 1);
            sum += line[static_cast<std::size_t>(in * 4 + c)] - line[static_cast<std::size_t>(out * 4 + c)];
          }
        }
      }
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace art
