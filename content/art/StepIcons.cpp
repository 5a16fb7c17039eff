// The seven step icons: a round badge with a white pictogram of the step.
#include <cmath>

#include "content/art/ArtJobs.h"

namespace art {

namespace {

using namespace palette;

// Works in canvas pixels, so it has to run before Box changes the coordinates. The centre is 2
// above the canvas middle.
void Badge(ArtCanvas& c, Rgba body) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2, r = c.width() * 0.43;
  cairo_t* cr = c.cr();
  c.SoftShadow([=](cairo_t* s) { cairo_arc(s, cx, cy, r, 0, 2 * M_PI); }, 0, 3, 3, SHADOW);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  c.FillRadial(Shade(body, 1.25), Shade(body, 0.85), cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.15);
  c.Stroke(Shade(body, 0.65), 4);
  cairo_new_path(cr);
}

// Pictograms draw in a 100 x 100 box centred on the badge.
void Box(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  // The move comes before the scale, so it is in canvas pixels. Taking off 52 instead of 50
  // follows the badge's raised centre: at 128 the origin is (14, 12), and box point (50, 50) lands
  // on (64, 62). Both calls add to the current transform, so the caller must save and restore
  // around it.
  cairo_translate(cr, c.width() / 2.0 - 50 * c.width() / 128.0, c.height() / 2.0 - 52 * c.width() / 128.0);
  cairo_scale(cr, c.width() / 128.0, c.width() / 128.0);
}

// The width is in box units, because Box's scale is still in force when the stroke is made.
void Ink(ArtCanvas& c, double width) {
  c.Stroke({1, 1, 1, 1}, width);
  cairo_new_path(c.cr());
}

void Fill(ArtCanvas& c) {
  c.SetColor({1, 1, 1, 1});
  cairo_fill(c.cr());
}

// w is the full brim width and base the height of its centre line. With w = 70 and base = 80 about
// cx = 50, the brim spans x 15 to 85 and y 73 to 87, and the crown's top is near y = 44. Crown and
// brim both run clockwise, so one fill covers their overlap as well.
void HatShape(cairo_t* cr, double cx, double base, double w) {
  cairo_move_to(cr, cx - w * 0.3, base);
  cairo_curve_to(cr, cx - w * 0.32, base - w * 0.45, cx - w * 0.2, base - w * 0.55, cx, base - w * 0.52);
  cairo_curve_to(cr, cx + w * 0.2, base - w * 0.55, cx + w * 0.32, base - w * 0.45, cx + w * 0.3, base);
  cairo_close_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, base);
  cairo_scale(cr, w * 0.5, w * 0.1);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void Preparing(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  HatShape(cr, 50, 80, 70);
  Fill(c);
  cairo_move_to(cr, 50, 12);
  cairo_line_to(cr, 50, 36);
  cairo_move_to(cr, 40, 27);
  cairo_line_to(cr, 50, 38);
  cairo_line_to(cr, 60, 27);
  Ink(c, 7);
}

void Steaming(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  // Gathers three wisps, starting at x = 28, 50 and 72, into one path that is stroked once after
  // the loop.
  for (int i = 0; i < 3; ++i) {
    double x = 28 + i * 22;
    cairo_move_to(cr, x, 82);
    cairo_curve_to(cr, x - 12, 66, x + 12, 54, x, 38);
    cairo_curve_to(cr, x - 10, 28, x + 6, 22, x + 2, 16);
  }
  Ink(c, 7);
}

void Cutting(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  // Mirrors one half of the scissors about x = 50. Each blade starts on its handle's side and ends
  // on the other, so the two cross. The ring is inked first because it needs a thinner line than
  // the blade.
  for (double side : {-1.0, 1.0}) {
    cairo_arc(cr, 50 + side * 17, 76, 11, 0, 2 * M_PI);
    Ink(c, 6);
    cairo_move_to(cr, 50 + side * 12, 66);
    cairo_line_to(cr, 50 - side * 14, 18);
    Ink(c, 8);
  }
  cairo_arc(cr, 50, 50, 4, 0, 2 * M_PI);
  c.SetColor(Shade(ORANGE, 0.7));
  cairo_fill(cr);
}

void Painting(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, 50, 50);
  // The brush is drawn upright around (0, 0) and turned 45 degrees clockwise, which takes its tip
  // from (0, 44) to about (19, 81) in the box.
  cairo_rotate(cr, M_PI / 4);
  cairo_rectangle(cr, -6, -46, 12, 40);
  Fill(c);
  cairo_rectangle(cr, -9, -8, 18, 12);
  Fill(c);
  cairo_move_to(cr, -9, 5);
  cairo_curve_to(cr, -12, 24, -4, 36, 0, 44);
  cairo_curve_to(cr, 4, 36, 12, 24, 9, 5);
  cairo_close_path(cr);
  c.SetColor(Hex("#FFE2A8"));
  cairo_fill(cr);
  cairo_restore(cr);
  // Placed after the restore, in plain box coordinates, so that the drop of paint sits at the
  // turned tip.
  cairo_arc(cr, 24, 82, 8, 0, 2 * M_PI);
  c.SetColor(Hex("#FFE2A8"));
  cairo_fill(cr);
}

void Forming(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  HatShape(cr, 50, 78, 64);
  Fill(c);
  // A curved arrow over the hat: bending.
  cairo_arc(cr, 50, 60, 40, M_PI * 1.12, M_PI * 1.88);
  Ink(c, 6);
  // The arrow's end point, about (87, 45), worked out from the same centre, radius and end angle
  // as the arc above. Change them together, or the head comes away from the line.
  double ex = 50 + 40 * std::cos(M_PI * 1.88), ey = 60 + 40 * std::sin(M_PI * 1.88);
  cairo_move_to(cr, ex - 12, ey - 4);
  cairo_line_to(cr, ex + 2, ey + 1);
  cairo_line_to(cr, ex - 2, ey + 14);
  Ink(c, 6);
}

void Burning(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  cairo_move_to(cr, 50, 10);
  cairo_curve_to(cr, 62, 30, 80, 42, 76, 64);
  cairo_curve_to(cr, 74, 80, 62, 90, 50, 90);
  cairo_curve_to(cr, 38, 90, 24, 80, 24, 64);
  cairo_curve_to(cr, 24, 50, 34, 44, 36, 30);
  cairo_curve_to(cr, 42, 38, 44, 44, 44, 48);
  cairo_curve_to(cr, 48, 36, 52, 26, 50, 10);
  cairo_close_path(cr);
  Fill(c);
  // The inner flame is painted over the white one, so it has to come second.
  cairo_move_to(cr, 50, 52);
  cairo_curve_to(cr, 58, 62, 64, 70, 60, 78);
  cairo_curve_to(cr, 58, 84, 42, 84, 40, 78);
  cairo_curve_to(cr, 38, 70, 46, 64, 50, 52);
  c.SetColor(Hex("#FFB347"));
  cairo_fill(cr);
}

void Decoration(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * M_PI / 5 - M_PI / 2;
    cairo_save(cr);
    cairo_translate(cr, 50 + std::cos(a) * 20, 50 + std::sin(a) * 20);
    // The first petal has a = -90 degrees and so no turn; the others turn with their angle, which
    // keeps the long axis pointing outward. Petals reach from the centre to 40 out, and the disc
    // drawn last covers the place where they meet.
    cairo_rotate(cr, a + M_PI / 2);
    cairo_scale(cr, 14, 20);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Fill(c);
  }
  cairo_arc(cr, 50, 50, 12, 0, 2 * M_PI);
  c.SetColor(Hex("#FFD54A"));
  cairo_fill(cr);
}

struct Icon {
  const char* name;
  const char* color;
  // Called with Box's coordinates already set, so a new pictogram can be drawn in the 100 x 100
  // box without regard to the canvas size.
  void (*draw)(ArtCanvas&);
};

const Icon ICONS[] = {{"step_preparing", "#E9A14B", Preparing},  {"step_steaming", "#6DB7D8", Steaming},
                      {"step_cutting", "#D9785B", Cutting},      {"step_painting", "#B07CC6", Painting},
                      {"step_forming", "#7DBB6A", Forming},      {"step_burning", "#E0603E", Burning},
                      {"step_decoration", "#E57FA6", Decoration}};

}  // namespace

void AddStepIcons(std::vector<ArtJob>& jobs) {
  for (const Icon& icon : ICONS) {
    // Captures a copy of the row, so the job does not depend on the loop variable when it is drawn
    // later.
    jobs.push_back({icon.name, 128, 128, [icon](ArtCanvas& c) {
                      Badge(c, Hex(icon.color));
                      cairo_save(c.cr());
                      Box(c);
                      icon.draw(c);
                      cairo_restore(c.cr());
                    }});
  }
}

}  // namespace art
