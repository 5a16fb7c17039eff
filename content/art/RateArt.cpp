// The rate prompt's stars: a filled gold star and an empty one, the same outline and size so
// that a star changes only its look when tapped.
#include <cmath>

#include "content/art/ArtJobs.h"

namespace art {

namespace {

using namespace palette;

// A five-pointed star centred in the canvas, point up, its inner corners at 0.45 of its reach.
void StarPath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double reach = i % 2 == 0 ? r : r * 0.45;
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const double x = cx + reach * std::cos(angle), y = cy + reach * std::sin(angle);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void Star(ArtCanvas& c, bool isFull) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 + 4, r = c.width() * 0.44;
  cairo_t* cr = c.cr();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.SoftShadow([=](cairo_t* s) { StarPath(s, cx, cy, r); }, 0, 5, 6, SHADOW);
  StarPath(cr, cx, cy, r);
  if (isFull)
    c.FillRadial(Shade(GOLD, 1.3), GOLD_DARK, cx - r * 0.2, cy - r * 0.35, r * 0.05, r * 1.1);
  else
    c.FillVertical(Hex("#E9DCC6"), Hex("#CDBB9F"), cy - r, cy + r);
  StarPath(cr, cx, cy, r);
  c.Stroke(isFull ? Shade(GOLD_DARK, 0.8) : Hex("#A08A6C"), r * 0.09);
  if (isFull) {
    // A light glint over the upper left arm.
    cairo_save(cr);
    StarPath(cr, cx, cy, r);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.25, cy - r * 0.35, r * 0.5, 0, 2 * M_PI);
    c.SetColor({1, 1, 1, 0.28});
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

}  // namespace

void AddRateArt(std::vector<ArtJob>& jobs) {
  jobs.push_back({"ui_star_full", 160, 160, [](ArtCanvas& c) { Star(c, true); }});
  jobs.push_back({"ui_star_empty", 160, 160, [](ArtCanvas& c) { Star(c, false); }});
}

}  // namespace art
