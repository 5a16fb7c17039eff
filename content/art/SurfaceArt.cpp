// Textures for surfaces: felt and straw (base and normal map), wood, wallpaper, hat boxes, the
// street outside, and the particle and brush shapes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/ArtJobs.h"

namespace art {

namespace {

double Smoothstep(double a, double b, double x) {
  double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// A soft round dab: white, alpha and colour both fall off from the centre.
void BrushSoft(ArtCanvas& c) {
  double r = c.width() / 2.0;
  c.Pixels([&](int x, int y) {
    double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
    double f = 1.0 - Smoothstep(0.15, 1.0, d);
    return Rgba{f, f, f, f};
  });
}

// Felt: a tileable height field of short fibres in every direction over soft mottling.
std::vector<double> FeltHeight(int size) {
  std::vector<double> h(static_cast<std::size_t>(size * size), 0.0);
  Random random(7);
  for (int i = 0; i < size * size / 6; ++i) {
    double x = random.Range(0, size), y = random.Range(0, size), a = random.Range(0, M_PI);
    double len = random.Range(3, 10), strength = random.Range(0.2, 0.6);
    for (double t = -len; t <= len; t += 0.5) {
      int px = static_cast<int>(std::floor(x + std::cos(a) * t)),
          py = static_cast<int>(std::floor(y + std::sin(a) * t));
      px = ((px % size) + size) % size;
      py = ((py % size) + size) % size;
      h[static_cast<std::size_t>(py * size + px)] += strength * (1.0 - std::abs(t) / len);
    }
  }
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      h[static_cast<std::size_t>(y * size + x)] = h[static_cast<std::size_t>(y * size + x)] * 0.35 +
                                                  1.6 * Fractal(x / 32.0, y / 32.0, 11, 4, size / 32);
  return h;
}

void FeltNormal(ArtCanvas& c) {
  int n = c.width();
  std::vector<double> h = FeltHeight(n);
  auto at = [&](int x, int y) { return h[static_cast<std::size_t>(((y + n) % n) * n + (x + n) % n)]; };
  c.Pixels([&](int x, int y) {
    double dx = (at(x + 1, y) - at(x - 1, y)) * 0.28, dy = (at(x, y + 1) - at(x, y - 1)) * 0.28;
    double len = std::sqrt(dx * dx + dy * dy + 1.0);
    return Rgba{(-dx / len) * 0.5 + 0.5, (dy / len) * 0.5 + 0.5, (1.0 / len) * 0.5 + 0.5, 1};
  });
}

void FeltBase(ArtCanvas& c) {
  int n = c.width();
  std::vector<double> h = FeltHeight(n);
  c.Pixels([&](int x, int y) {
    double v = 0.92 + 0.05 * (h[static_cast<std::size_t>(y * n + x)] - 0.8);
    return Rgba{v, v * 0.99, v * 0.97, 1};
  });
}

// Straw: a tileable plait of flat strands, over and under in a twill, each strand a
// rounded ridge with a fine fibre along it.
double StrawHeight(int x, int y, int size) {
  const int strand = size / 32;  // pixels across one strand
  int row = y / strand, column = x / strand;
  double across = (y % strand + 0.5) / strand;  // 0..1 across the horizontal strand
  double along = (x % strand + 0.5) / strand;   // 0..1 across the vertical strand
  bool isHorizontalOver = ((row + column) / 2) % 2 == 0;
  double ridgeH = std::sin(across * M_PI), ridgeV = std::sin(along * M_PI);
  double fibre = 0.08 * std::sin(y * 2.3 + std::sin(x * 0.11) * 2.0);
  return isHorizontalOver ? 0.6 + 0.4 * ridgeH + fibre : 0.6 + 0.4 * ridgeV + 0.08 * std::sin(x * 2.3);
}

void StrawNormal(ArtCanvas& c) {
  int n = c.width();
  auto at = [&](int x, int y) { return StrawHeight((x + n) % n, (y + n) % n, n); };
  c.Pixels([&](int x, int y) {
    double dx = (at(x + 1, y) - at(x - 1, y)) * 0.9, dy = (at(x, y + 1) - at(x, y - 1)) * 0.9;
    double len = std::sqrt(dx * dx + dy * dy + 1.0);
    return Rgba{(-dx / len) * 0.5 + 0.5, (dy / len) * 0.5 + 0.5, (1.0 / len) * 0.5 + 0.5, 1};
  });
}

void StrawBase(ArtCanvas& c) {
  int n = c.width();
  c.Pixels([&](int x, int y) {
    double v = 0.8 + 0.2 * StrawHeight(x, y, n);
    return Rgba{v, v * 0.97, v * 0.9, 1};
  });
}

// Planks along X: per-plank tone, wavy grain, dark gaps, the odd knot.
void Wood(ArtCanvas& c, Rgba light, Rgba dark, int planks, std::uint32_t seed) {
  double plankH = c.height() / static_cast<double>(planks);
  c.Pixels([&](int x, int y) {
    int plank = static_cast<int>(y / plankH);
    double v = (y - plank * plankH) / plankH;
    double shift = plank * 97.0;
    double tone = 0.82 + 0.18 * Noise(plank * 3.1, 0.5, seed);
    double grain =
        Fractal((x + shift) / 180.0, y / 9.0 + 2.0 * Noise((x + shift) / 90.0, plank, seed + 3), seed + 5, 3);
    double rings = 0.5 + 0.5 * std::sin(grain * 22.0);
    double knotX = std::fmod(plank * 311.0 + 140, c.width()), knotY = (plank + 0.5) * plankH;
    double kd = std::hypot((x - knotX) / 2.2, y - knotY) / (plankH * 0.22);
    double knot = kd < 1.0 ? (1.0 - kd) : 0.0;
    Rgba wood = Mix(light, dark, std::clamp(0.3 + 0.5 * rings * 0.6 + knot * 0.8, 0.0, 1.0));
    wood = Shade(wood, tone);
    double gap = Smoothstep(0.0, 0.035, v) * Smoothstep(0.0, 0.035, 1.0 - v);
    // Plank ends every so often.
    double endX = std::fmod(x + plank * 421.0, c.width() * 0.5) / (c.width() * 0.5);
    gap *= Smoothstep(0.0, 0.006, endX) * Smoothstep(0.0, 0.006, 1.0 - endX);
    return Shade(wood, 0.45 + 0.55 * gap);
  });
}

// Cream wallpaper with soft stripes and small diamonds between them.
void Wallpaper(ArtCanvas& c) {
  Rgba base = Hex("#F3E4C8"), stripe = Hex("#E7CFA6"), motif = Hex("#C98F63");
  double period = c.width() / 16.0;
  c.Pixels([&](int x, int y) {
    double u = std::fmod(x, period) / period;
    double band = Smoothstep(0.0, 0.06, u - 0.1) * Smoothstep(0.0, 0.06, 0.32 - u);
    double paper = 0.97 + 0.03 * Fractal(x / 6.0, y / 6.0, 21, 2);
    return Shade(Mix(base, stripe, band), paper);
  });
  cairo_t* cr = c.cr();
  for (double x = period * 0.66; x < c.width(); x += period)
    for (double y = period * 0.5; y < c.height(); y += period * 1.2) {
      double s = period * 0.13;
      cairo_move_to(cr, x, y - s * 1.6);
      cairo_line_to(cr, x + s, y);
      cairo_line_to(cr, x, y + s * 1.6);
      cairo_line_to(cr, x - s, y);
      cairo_close_path(cr);
      c.SetColor({motif.r, motif.g, motif.b, 0.55});
      cairo_fill(cr);
      cairo_arc(cr, x, y, s * 0.35, 0, 2 * M_PI);
      c.SetColor(base);
      cairo_fill(cr);
    }
}

// Four designs in bands from the bottom of the texture up (UV v = 0 is the bottom row):
// each band's lower part wraps round a box's side and the strip above it is the lid.
void HatBoxes(ArtCanvas& c) {
  struct Design {
    const char* side;
    const char* accent;
    const char* lid;
    int pattern;  // 0 stripes, 1 dots, 2 ribbon, 3 check
  };
  const Design designs[] = {{"#F2A7B5", "#FFFFFF", "#D9677E", 0},
                            {"#6FC2C0", "#FFF4DE", "#3E8E8C", 1},
                            {"#F4E3C1", "#9B5A3C", "#C98F63", 2},
                            {"#A9D39E", "#5E9A62", "#5E9A62", 3}};
  int w = c.width(), h = c.height();
  c.Pixels([&](int x, int y) {
    double v = 1.0 - (y + 0.5) / h;  // texture v, bottom up
    int band = std::min(3, static_cast<int>(v * 4));
    const Design& d = designs[band];
    double inBand = v * 4 - band;  // 0..1 within the band
    double u = (x + 0.5) / w;
    if (inBand > 0.7) {
      double rim = Smoothstep(0.7, 0.73, inBand) * Smoothstep(0.0, 0.03, 0.98 - inBand);
      return Shade(Hex(d.lid), 0.8 + 0.2 * rim);
    }
    Rgba side = Hex(d.side), accent = Hex(d.accent);
    double t = 0;
    if (d.pattern == 0) t = std::fmod(u * 24, 1.0) < 0.5 ? 1.0 : 0.0;
    if (d.pattern == 1) {
      double cx = std::fmod(u * 20, 1.0) - 0.5,
             cy = std::fmod(inBand * 8 + (static_cast<int>(u * 20) % 2) * 0.5, 1.0) - 0.5;
      t = 1.0 - Smoothstep(0.16, 0.2, std::hypot(cx, cy * 0.7));
    }
    if (d.pattern == 2) t = std::abs(inBand - 0.35) < 0.08 ? 1.0 : 0.0;
    if (d.pattern == 3) t = (std::fmod(u * 16, 1.0) < 0.5) != (std::fmod(inBand * 6, 1.0) < 0.5) ? 0.6 : 0.0;
    Rgba col = Mix(side, accent, t * 0.85);
    double edge = Smoothstep(0.0, 0.03, inBand) * Smoothstep(0.0, 0.03, 0.68 - inBand);
    return Shade(col, 0.75 + 0.25 * edge);
  });
}

// The street outside: left half behind the window (sky, a house across the road), right
// half behind the door (the pavement and the house's lower floor).
void OutsideView(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  cairo_rectangle(cr, 0, 0, w, h);
  c.FillVertical(Hex("#8EC9EE"), Hex("#D8EEF7"), 0, h);
  cairo_new_path(cr);
  Random random(5);
  for (int i = 0; i < 9; ++i) {
    double x = random.Range(0, w), y = random.Range(20, h * 0.3), s = random.Range(24, 50);
    for (int k = 0; k < 4; ++k)
      cairo_arc(cr, x + k * s * 0.6, y + (k % 2) * s * 0.2, s * (0.6 + 0.2 * (k % 2)), 0, 2 * M_PI);
    c.SetColor({1, 1, 1, 0.85});
    cairo_fill(cr);
  }
  for (int half = 0; half < 2; ++half) {
    double x0 = half * w / 2;
    double top = half == 0 ? h * 0.4 : h * 0.18;
    cairo_rectangle(cr, x0 + 20, top, w / 2 - 40, h - top);
    c.FillVertical(Hex("#D98E6A"), Hex("#B8694A"), top, h);
    cairo_new_path(cr);
    for (double wx = x0 + 50; wx < x0 + w / 2 - 80; wx += 90)
      for (double wy = top + 40; wy < h * 0.75; wy += 110) {
        c.RoundedRect(wx, wy, 56, 76, 6);
        c.FillVertical(Hex("#FFF0C2"), Hex("#F2C46A"), wy, wy + 76);
        c.Stroke(Hex("#F7F0E2"), 6);
        cairo_new_path(cr);
      }
  }
  // Pavement across the bottom.
  cairo_rectangle(cr, 0, h * 0.82, w, h * 0.18);
  c.FillVertical(Hex("#A8A29A"), Hex("#7D776F"), h * 0.82, h);
  cairo_new_path(cr);
  for (double x = 0; x < w; x += 64) {
    cairo_move_to(cr, x, h * 0.82);
    cairo_line_to(cr, x - 30, h);
  }
  c.Stroke(Hex("#6B655E"), 2);
  cairo_new_path(cr);
}

// A paper scrap: white (particles tint it), rounded corners, a faint fold.
void Confetti(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  c.RoundedRect(8, 14, c.width() - 16, c.height() - 28, 6);
  c.FillVertical({1, 1, 1, 1}, {0.88, 0.88, 0.88, 1}, 14, c.height() - 14);
  cairo_new_path(cr);
  cairo_move_to(cr, c.width() * 0.5, 14);
  cairo_line_to(cr, c.width() * 0.45, c.height() - 14);
  c.Stroke({0.8, 0.8, 0.8, 0.6}, 2);
  cairo_new_path(cr);
}

// A soft cloud of steam: overlapping blurred puffs.
void SteamPuff(ArtCanvas& c) {
  double r = c.width() / 2.0;
  c.Pixels([&](int x, int y) {
    double dx = (x - r) / r, dy = (y - r) / r;
    double d = std::sqrt(dx * dx + dy * dy);
    double cloud = Fractal(x / 18.0, y / 18.0, 31, 3);
    double a = (1.0 - Smoothstep(0.3, 1.0, d + (cloud - 0.5) * 0.5)) * 0.9;
    return Rgba{1, 1, 1, a};
  });
}

}  // namespace

void AddSurfaceArt(std::vector<ArtJob>& jobs) {
  jobs.push_back({"brush_soft", 128, 128, BrushSoft});
  jobs.push_back({"felt_normal", 512, 512, FeltNormal});
  jobs.push_back({"felt_base", 512, 512, FeltBase});
  jobs.push_back({"straw_normal", 512, 512, StrawNormal});
  jobs.push_back({"straw_base", 512, 512, StrawBase});
  jobs.push_back(
      {"wood_floor", 1024, 1024, [](ArtCanvas& c) { Wood(c, Hex("#C8925C"), Hex("#8A5630"), 14, 1); }});
  jobs.push_back(
      {"wood_table", 1024, 1024, [](ArtCanvas& c) { Wood(c, Hex("#B9773F"), Hex("#6E3E1E"), 22, 9); }});
  jobs.push_back({"wallpaper", 1024, 1024, Wallpaper});
  jobs.push_back({"hat_boxes", 512, 512, HatBoxes});
  jobs.push_back({"outside_view", 1024, 512, OutsideView});
  jobs.push_back({"confetti", 64, 64, Confetti});
  jobs.push_back({"steam_puff", 128, 128, SteamPuff});
}

}  // namespace art
