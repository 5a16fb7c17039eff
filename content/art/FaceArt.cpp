// Customer faces for the trade: neutral, happy and angry, on a round head.
#include <cmath>

#include "content/art/ArtJobs.h"

namespace art {

namespace {

using namespace palette;

enum class Mood { Neutral, Happy, Angry };

void Face(ArtCanvas& c, Mood mood) {
  cairo_t* cr = c.cr();
  double cx = c.width() / 2.0, cy = c.height() / 2.0 + 4, r = c.width() * 0.4;
  Rgba skin = mood == Mood::Angry ? Hex("#F0A98C") : Hex("#F6C9A6");
  Rgba ink = Hex("#3A2418");
  c.SoftShadow([=](cairo_t* s) { cairo_arc(s, cx, cy, r, 0, 2 * M_PI); }, 0, 5, 6, SHADOW);
  for (double side : {-1.0, 1.0}) {
    cairo_arc(cr, cx + side * r * 0.98, cy + 4, r * 0.16, 0, 2 * M_PI);
    c.SetColor(Shade(skin, 0.92));
    cairo_fill_preserve(cr);
    c.Stroke(Shade(skin, 0.6), 4);
    cairo_new_path(cr);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  c.FillRadial(Shade(skin, 1.12), Shade(skin, 0.88), cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.1);
  c.Stroke(Shade(skin, 0.6), 5);
  cairo_new_path(cr);
  // Hair across the top.
  cairo_arc(cr, cx, cy, r * 1.02, M_PI * 1.05, M_PI * 1.95);
  cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.55, cx - r * 0.2, cy - r * 0.75, cx - r * 0.98, cy - r * 0.2);
  cairo_close_path(cr);
  c.FillVertical(Hex("#7A4A2A"), Hex("#5C3A22"), cy - r, cy);
  c.Stroke(Hex("#3E2414"), 4);
  cairo_new_path(cr);
  double eyeY = cy - r * 0.05;
  for (double side : {-1.0, 1.0}) {
    double ex = cx + side * r * 0.36;
    if (mood == Mood::Happy) {
      cairo_arc(cr, ex, eyeY + 6, r * 0.12, M_PI * 1.15, M_PI * 1.85);
      c.Stroke(ink, 7);
      cairo_new_path(cr);
      cairo_arc(cr, cx + side * r * 0.55, cy + r * 0.25, r * 0.14, 0, 2 * M_PI);
      c.SetColor({0.95, 0.45, 0.45, 0.35});
      cairo_fill(cr);
    } else {
      cairo_arc(cr, ex, eyeY, r * 0.09, 0, 2 * M_PI);
      c.SetColor(ink);
      cairo_fill(cr);
      cairo_arc(cr, ex - r * 0.03, eyeY - r * 0.03, r * 0.03, 0, 2 * M_PI);
      c.SetColor({1, 1, 1, 1});
      cairo_fill(cr);
    }
    // Brows: level, raised, or pulled down towards the nose.
    double inner = mood == Mood::Angry ? 16 : mood == Mood::Happy ? -4 : 0;
    cairo_move_to(cr, ex - side * r * 0.16, eyeY - r * 0.26 + inner * 0.0);
    cairo_line_to(cr, ex + side * r * 0.16, eyeY - r * 0.26);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + side * r * 0.2, eyeY - r * 0.24 + inner);
    cairo_line_to(cr, cx + side * r * 0.52, eyeY - r * 0.3 - (mood == Mood::Happy ? 4 : 0));
    c.Stroke(Hex("#5C3A22"), 7);
    cairo_new_path(cr);
  }
  cairo_arc(cr, cx, cy + r * 0.12, r * 0.09, 0, 2 * M_PI);
  c.SetColor(Shade(skin, 0.82));
  cairo_fill(cr);
  double my = cy + r * 0.42;
  if (mood == Mood::Happy) {
    cairo_move_to(cr, cx - r * 0.34, my - 6);
    cairo_curve_to(cr, cx - r * 0.2, my + r * 0.3, cx + r * 0.2, my + r * 0.3, cx + r * 0.34, my - 6);
    cairo_close_path(cr);
    c.SetColor(Hex("#8C2F2A"));
    cairo_fill_preserve(cr);
    c.Stroke(ink, 5);
    cairo_new_path(cr);
  } else if (mood == Mood::Angry) {
    cairo_move_to(cr, cx - r * 0.28, my + 10);
    cairo_curve_to(cr, cx - r * 0.15, my - r * 0.14, cx + r * 0.15, my - r * 0.14, cx + r * 0.28, my + 10);
    c.Stroke(ink, 7);
    cairo_new_path(cr);
  } else {
    cairo_move_to(cr, cx - r * 0.22, my);
    cairo_line_to(cr, cx + r * 0.22, my);
    c.Stroke(ink, 7);
    cairo_new_path(cr);
  }
}

}  // namespace

void AddFaceArt(std::vector<ArtJob>& jobs) {
  jobs.push_back({"customer_face_neutral", 256, 256, [](ArtCanvas& c) { Face(c, Mood::Neutral); }});
  jobs.push_back({"customer_face_happy", 256, 256, [](ArtCanvas& c) { Face(c, Mood::Happy); }});
  jobs.push_back({"customer_face_angry", 256, 256, [](ArtCanvas& c) { Face(c, Mood::Angry); }});
}

}  // namespace art
