// Pictures of the ordered hats on a parchment scroll, and the decoration buttons'
// pictures. Hat colours are the finished (burnt) colours the hat templates use.
#include <cmath>

#include "content/art/ArtJobs.h"

namespace art {

namespace {

using namespace palette;

// Horizontal shading across a round body: light on the left, dark on the right.
void Cylinder(ArtCanvas& c, Rgba base, double x0, double x1) {
  // The gradient varies only in x, between limits the caller gives, so parts drawn with the same
  // limits are lit alike. For a body from 156 to 356 the brightest line falls at 156 + 0.28 * 200
  // = 212.
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  Rgba l = Shade(base, 1.35), m = base, d = Shade(base, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 0, m.r, m.g, m.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.28, l.r, l.g, l.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, d.r, d.g, d.b, 1);
  cairo_set_source(c.cr(), p);
  // The path is preserved so that Outline can stroke the same shape straight afterwards. The
  // source holds its own reference to the pattern, so destroying it here releases only ours.
  cairo_fill_preserve(c.cr());
  cairo_pattern_destroy(p);
}

// Ends a shape: it strokes the path in a darker tone of the base colour and then clears it. Code
// that needs the shape again afterwards, such as the clips for the hat bands, must rebuild it.
void Outline(ArtCanvas& c, Rgba base) {
  c.Stroke(Shade(base, 0.4), 4);
  cairo_new_path(c.cr());
}

// Draws the background before a hat goes on it. At 512x384 the rods are centred at x = 52 and 460
// and run from y = 40 to 340; the sheet is 10 shorter at each end, and the rods, drawn later,
// cover its side edges.
void Scroll(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  double x0 = 52, x1 = c.width() - 52.0, y0 = 40, y1 = c.height() - 44.0;
  auto sheet = [=](cairo_t* s) { cairo_rectangle(s, x0, y0 + 10, x1 - x0, y1 - y0 - 20); };
  c.SoftShadow(sheet, 0, 8, 9, SHADOW);
  sheet(cr);
  c.FillRadial(CREAM, Shade(PARCHMENT, 0.9), c.width() / 2.0, c.height() / 2.0, 40, c.width() * 0.55);
  cairo_new_path(cr);
  for (double x : {x0, x1}) {
    cairo_rectangle(cr, x - 20, y0, 40, y1 - y0);
    Cylinder(c, Hex("#E2C48E"), x - 20, x + 20);
    Outline(c, Hex("#B08850"));
    // The flat ellipses close both ends of the rod and must follow its body, since they overlap
    // it.
    for (double y : {y0, y1}) {
      Ellipse(cr, x, y, 20, 8);
      c.SetColor(Hex("#C9A46A"));
      cairo_fill_preserve(cr);
      Outline(c, Hex("#B08850"));
    }
  }
}

// Fedora: wide brim, pinched crown, dark band and a cream feather.
void Fedora(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  Rgba felt = Hex("#8A4B2A"), band = Hex("#2B2B33");
  // cx is the middle of the hat and base the height of its brim; the other hats use the same two
  // anchors. As y grows downwards, base minus something is higher up. Parts are painted from back
  // to front: shadow, brim, crown, band, ornament.
  double cx = c.width() / 2.0, base = 252;
  c.SoftShadow([=](cairo_t* s) { Ellipse(s, cx, base + 26, 170, 22); }, 0, 4, 8, SHADOW);
  Ellipse(cr, cx, base, 172, 40);
  Cylinder(c, Shade(felt, 0.9), cx - 172, cx + 172);
  Outline(c, felt);
  // Kept as a function because the shape is needed twice, once to paint the crown and once to clip
  // the band. The middle of the top dips to 112 above base between shoulders at 126, which makes
  // the pinch.
  auto crown = [=](cairo_t* s) {
    cairo_move_to(s, cx - 96, base - 4);
    cairo_curve_to(s, cx - 100, base - 60, cx - 92, base - 110, cx - 62, base - 126);
    cairo_curve_to(s, cx - 30, base - 136, cx - 12, base - 112, cx, base - 112);
    cairo_curve_to(s, cx + 12, base - 112, cx + 30, base - 136, cx + 62, base - 126);
    cairo_curve_to(s, cx + 92, base - 110, cx + 100, base - 60, cx + 96, base - 4);
    cairo_curve_to(s, cx + 40, base + 14, cx - 40, base + 14, cx - 96, base - 4);
    cairo_close_path(s);
  };
  crown(cr);
  Cylinder(c, felt, cx - 100, cx + 100);
  Outline(c, felt);
  cairo_save(cr);
  crown(cr);
  cairo_clip(cr);
  // The rectangle is wider and reaches lower than the crown, and the clip trims it, so the band
  // follows the crown's sides and curved lower edge without a path of its own.
  cairo_rectangle(cr, cx - 110, base - 40, 220, 60);
  Cylinder(c, band, cx - 100, cx + 100);
  // Cylinder leaves the rectangle in the path, and cairo_restore brings back the clip but not the
  // path, so it is cleared by hand.
  cairo_new_path(cr);
  cairo_restore(cr);
  // The feather tucked into the band on the left.
  cairo_save(cr);
  cairo_translate(cr, cx - 70, base - 24);
  // The feather is drawn lying along the x axis from its quill at the origin. Turning it by -0.9
  // radians, about 52 degrees anticlockwise, points it up and to the right, with its tip near (cx
  // + 8, base - 128).
  cairo_rotate(cr, -0.9);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 30, -28, 90, -30, 130, -4);
  cairo_curve_to(cr, 90, 10, 30, 12, 0, 0);
  cairo_close_path(cr);
  c.FillVertical(Hex("#FBF3E2"), Hex("#D9C7A2"), -30, 12);
  Outline(c, Hex("#B8A27A"));
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 40, -10, 90, -10, 130, -4);
  c.Stroke(Hex("#8C7A58"), 2.5);
  cairo_new_path(cr);
  cairo_restore(cr);
}

// Top hat: a tall crown, narrow curled brim, wine band and a gold buckle.
void TopHat(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  Rgba felt = Hex("#2E3550"), band = Hex("#7A2230");
  double cx = c.width() / 2.0, base = 262;
  c.SoftShadow([=](cairo_t* s) { Ellipse(s, cx, base + 22, 140, 18); }, 0, 4, 8, SHADOW);
  cairo_move_to(cr, cx - 142, base - 14);
  // Two curves between the same raised tips, the lower one bending further down, leave a crescent
  // that reads as a curled brim.
  cairo_curve_to(cr, cx - 130, base + 26, cx + 130, base + 26, cx + 142, base - 14);
  cairo_curve_to(cr, cx + 120, base + 2, cx - 120, base + 2, cx - 142, base - 14);
  cairo_close_path(cr);
  Cylinder(c, Shade(felt, 0.9), cx - 142, cx + 142);
  Outline(c, felt);
  auto crown = [=](cairo_t* s) {
    cairo_move_to(s, cx - 76, base - 2);
    cairo_line_to(s, cx - 84, base - 176);
    cairo_curve_to(s, cx - 40, base - 186, cx + 40, base - 186, cx + 84, base - 176);
    cairo_line_to(s, cx + 76, base - 2);
    cairo_curve_to(s, cx + 30, base + 10, cx - 30, base + 10, cx - 76, base - 2);
    cairo_close_path(s);
  };
  crown(cr);
  Cylinder(c, felt, cx - 84, cx + 84);
  Outline(c, felt);
  // The ellipse is the flat top seen slightly from above. Its radius of 84 equals the crown's half
  // width there, so the edges meet; change both together.
  Ellipse(cr, cx, base - 178, 84, 12);
  c.SetColor(Shade(felt, 1.2));
  cairo_fill_preserve(cr);
  Outline(c, felt);
  cairo_save(cr);
  crown(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, cx - 100, base - 46, 200, 60);
  Cylinder(c, band, cx - 84, cx + 84);
  cairo_new_path(cr);
  cairo_restore(cr);
  c.RoundedRect(cx - 24, base - 44, 48, 36, 5);
  // Two strokes on one path: the dark one of 11 shows 2.5 pixels on each side of the gold one of
  // 6. This relies on Stroke leaving the path in place, so the order and the missing clear between
  // them matter.
  c.Stroke(GOLD_DARK, 11);
  c.Stroke(GOLD, 6);
  cairo_new_path(cr);
}

// Bowler: a round dome, short curled brim, tan band and a pink flower.
void Bowler(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  Rgba felt = Hex("#3B4A2A"), band = Hex("#B78A4A");
  double cx = c.width() / 2.0, base = 258;
  c.SoftShadow([=](cairo_t* s) { Ellipse(s, cx, base + 22, 140, 18); }, 0, 4, 8, SHADOW);
  cairo_move_to(cr, cx - 140, base - 22);
  cairo_curve_to(cr, cx - 130, base + 24, cx + 130, base + 24, cx + 140, base - 22);
  cairo_curve_to(cr, cx + 110, base - 2, cx - 110, base - 2, cx - 140, base - 22);
  cairo_close_path(cr);
  Cylinder(c, Shade(felt, 0.9), cx - 140, cx + 140);
  Outline(c, felt);
  auto dome = [=](cairo_t* s) {
    cairo_move_to(s, cx - 102, base - 6);
    // A curve does not reach its control points: the top of the dome is at 0.25 * 6 + 0.75 * 170 =
    // 129 above base, not 170.
    cairo_curve_to(s, cx - 112, base - 170, cx + 112, base - 170, cx + 102, base - 6);
    cairo_curve_to(s, cx + 40, base + 10, cx - 40, base + 10, cx - 102, base - 6);
    cairo_close_path(s);
  };
  dome(cr);
  Cylinder(c, felt, cx - 106, cx + 106);
  Outline(c, felt);
  cairo_save(cr);
  dome(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, cx - 120, base - 36, 240, 60);
  Cylinder(c, band, cx - 106, cx + 106);
  cairo_new_path(cr);
  cairo_restore(cr);
  // Six petals, 60 degrees apart, sit 15 from the flower's centre with radius 12, so neighbours
  // overlap. Each is filled and outlined before the next, and the yellow disc drawn last hides the
  // middle where they meet.
  for (int i = 0; i < 6; ++i) {
    double a = i * M_PI / 3;
    Ellipse(cr, cx + 62 + std::cos(a) * 15, base - 22 + std::sin(a) * 15, 12, 12);
    c.SetColor(Hex("#E7717D"));
    cairo_fill_preserve(cr);
    Outline(c, Hex("#E7717D"));
  }
  Ellipse(cr, cx + 62, base - 22, 10, 10);
  c.SetColor(Hex("#FFD54A"));
  cairo_fill(cr);
}

// Cowboy hat: a creased crown, a wide brim curled up at both sides, a leather band with
// a silver buckle and a rust feather.
void Cowboy(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  Rgba felt = Hex("#7A5230"), band = Hex("#4A2E1C");
  double cx = c.width() / 2.0, base = 250;
  c.SoftShadow([=](cairo_t* s) { Ellipse(s, cx, base + 30, 168, 20); }, 0, 4, 8, SHADOW);
  // The brim: flat in the middle, rolled up to the sides.
  cairo_move_to(cr, cx - 184, base - 62);
  cairo_curve_to(cr, cx - 170, base + 4, cx - 120, base + 30, cx, base + 30);
  cairo_curve_to(cr, cx + 120, base + 30, cx + 170, base + 4, cx + 184, base - 62);
  // The way back along the upper edge makes the brim 34 thick in the middle and lets it run out to
  // points at the raised sides. The crown, drawn next, covers part of that upper edge.
  cairo_curve_to(cr, cx + 150, base - 14, cx + 110, base - 4, cx, base - 4);
  cairo_curve_to(cr, cx - 110, base - 4, cx - 150, base - 14, cx - 184, base - 62);
  cairo_close_path(cr);
  Cylinder(c, Shade(felt, 0.95), cx - 184, cx + 184);
  Outline(c, felt);
  auto crown = [=](cairo_t* s) {
    cairo_move_to(s, cx - 88, base + 2);
    cairo_curve_to(s, cx - 96, base - 70, cx - 90, base - 130, cx - 56, base - 150);
    cairo_curve_to(s, cx - 30, base - 160, cx - 14, base - 128, cx, base - 126);
    cairo_curve_to(s, cx + 14, base - 128, cx + 30, base - 160, cx + 56, base - 150);
    cairo_curve_to(s, cx + 90, base - 130, cx + 96, base - 70, cx + 88, base + 2);
    cairo_curve_to(s, cx + 40, base + 16, cx - 40, base + 16, cx - 88, base + 2);
    cairo_close_path(s);
  };
  crown(cr);
  Cylinder(c, felt, cx - 96, cx + 96);
  Outline(c, felt);
  // The crease down the front of the crown.
  cairo_move_to(cr, cx, base - 124);
  // The crease starts just under the dip in the crown, 126 above base, and stops at 52, clear of
  // the band, whose top is at 34.
  cairo_curve_to(cr, cx - 6, base - 100, cx - 4, base - 70, cx, base - 52);
  c.Stroke(Shade(felt, 0.55), 4);
  cairo_new_path(cr);
  cairo_save(cr);
  crown(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, cx - 110, base - 34, 220, 50);
  Cylinder(c, band, cx - 96, cx + 96);
  cairo_new_path(cr);
  cairo_restore(cr);
  c.RoundedRect(cx - 18, base - 30, 36, 26, 4);
  c.Stroke(Hex("#8A9098"), 9);
  c.Stroke(Hex("#E4E8EC"), 5);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx + 60, base - 20);
  // A turn of about 132 degrees anticlockwise sends the feather up and to the left from its quill
  // on the right of the band, across the front of the crown.
  cairo_rotate(cr, -2.3);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 26, -22, 76, -24, 108, -2);
  cairo_curve_to(cr, 76, 10, 26, 10, 0, 0);
  cairo_close_path(cr);
  c.FillVertical(Hex("#D8784E"), Hex("#8E3F26"), -24, 10);
  Outline(c, Hex("#7E3A26"));
  cairo_restore(cr);
}

// Boater: a short flat-topped crown of straw, a flat brim, a navy band and a white flower.
void Boater(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  Rgba straw = Hex("#D9BE78"), band = Hex("#23305E");
  double cx = c.width() / 2.0, base = 250;
  c.SoftShadow([=](cairo_t* s) { Ellipse(s, cx, base + 24, 168, 20); }, 0, 4, 8, SHADOW);
  Ellipse(cr, cx, base, 176, 38);
  Cylinder(c, Shade(straw, 0.95), cx - 176, cx + 176);
  Outline(c, straw);
  // Rings of plaited straw on the brim.
  for (double k : {0.72, 0.86}) {
    Ellipse(cr, cx, base, 176 * k, 38 * k);
    c.Stroke(Shade(straw, 0.75), 2);
    cairo_new_path(cr);
  }
  auto crown = [=](cairo_t* s) {
    cairo_move_to(s, cx - 96, base - 2);
    cairo_line_to(s, cx - 96, base - 96);
    cairo_curve_to(s, cx - 50, base - 110, cx + 50, base - 110, cx + 96, base - 96);
    cairo_line_to(s, cx + 96, base - 2);
    cairo_curve_to(s, cx + 40, base + 12, cx - 40, base + 12, cx - 96, base - 2);
    cairo_close_path(s);
  };
  crown(cr);
  Cylinder(c, straw, cx - 96, cx + 96);
  Outline(c, straw);
  Ellipse(cr, cx, base - 98, 96, 14);
  c.SetColor(Shade(straw, 1.15));
  cairo_fill_preserve(cr);
  Outline(c, straw);
  cairo_save(cr);
  crown(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, cx - 110, base - 44, 220, 56);
  Cylinder(c, band, cx - 96, cx + 96);
  cairo_new_path(cr);
  cairo_restore(cr);
  for (int i = 0; i < 5; ++i) {
    // Steps of 72 degrees, with -90 degrees as the start so that the first petal points straight
    // up.
    double a = i * 2 * M_PI / 5 - M_PI / 2;
    Ellipse(cr, cx + 58 + std::cos(a) * 13, base - 24 + std::sin(a) * 13, 11, 11);
    c.SetColor(Hex("#F7F5EC"));
    cairo_fill_preserve(cr);
    Outline(c, Hex("#CFCBB8"));
  }
  Ellipse(cr, cx + 58, base - 24, 8, 8);
  c.SetColor(Hex("#F2C84A"));
  cairo_fill(cr);
}

// Witch's hat: a tall cone whose tip curls over, a wide brim, a green band with a gold
// buckle.
void Witch(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  Rgba felt = Hex("#2C2040"), band = Hex("#7BBF4A");
  double cx = c.width() / 2.0, base = 276;
  c.SoftShadow([=](cairo_t* s) { Ellipse(s, cx, base + 20, 168, 18); }, 0, 4, 8, SHADOW);
  Ellipse(cr, cx, base, 178, 30);
  Cylinder(c, Shade(felt, 1.1), cx - 178, cx + 178);
  // Outline darkens the colour it is given, and this felt is already very dark, so a lightened
  // tone is passed to keep the edge visible.
  Outline(c, Shade(felt, 1.6));
  // The left side climbs to the curl, which bends over to a tip at cx + 96 and comes back
  // underneath. The curl's highest point is about 226 above base, at y = 50, level with the top
  // edge of the parchment, so raising the hat would push it off the sheet.
  auto cone = [=](cairo_t* s) {
    cairo_move_to(s, cx - 86, base - 2);
    cairo_curve_to(s, cx - 60, base - 90, cx - 34, base - 170, cx + 8, base - 214);
    cairo_curve_to(s, cx + 40, base - 236, cx + 80, base - 226, cx + 96, base - 196);
    cairo_curve_to(s, cx + 70, base - 206, cx + 44, base - 198, cx + 34, base - 170);
    cairo_curve_to(s, cx + 48, base - 110, cx + 70, base - 50, cx + 86, base - 2);
    cairo_curve_to(s, cx + 40, base + 12, cx - 40, base + 12, cx - 86, base - 2);
    cairo_close_path(s);
  };
  cone(cr);
  Cylinder(c, Shade(felt, 1.25), cx - 90, cx + 96);
  Outline(c, Shade(felt, 1.6));
  cairo_save(cr);
  cone(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, cx - 110, base - 40, 220, 50);
  Cylinder(c, band, cx - 90, cx + 90);
  cairo_new_path(cr);
  cairo_restore(cr);
  c.RoundedRect(cx - 20, base - 38, 40, 30, 4);
  c.Stroke(GOLD_DARK, 10);
  c.Stroke(GOLD, 5);
  cairo_new_path(cr);
}

// Paints the round backing of the decoration pictures and has to come first. For 192 pixels the
// centre is (96, 96) and the radius 84.5; the pictures on it use fixed coordinates for that size.
void Frame(ArtCanvas& c) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.44;
  c.SoftShadow([=](cairo_t* s) { cairo_arc(s, cx, cy, r, 0, 2 * M_PI); }, 0, 4, 5, SHADOW);
  cairo_arc(c.cr(), cx, cy, r, 0, 2 * M_PI);
  c.FillRadial(CREAM, PARCHMENT, cx, cy - r * 0.3, r * 0.1, r);
  c.Stroke(Shade(PARCHMENT, 0.7), 5);
  cairo_new_path(c.cr());
}

void RibbonBow(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  Frame(c);
  Rgba red = Hex("#C23B4A");
  double cx = 96, cy = 92;
  // Each pass draws one loop and one tail. Only the shapes are mirrored: the shading spans the
  // whole bow from cx - 70 to cx + 70, so the left loop is lighter than the right.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx + side * 30, cy - 50, cx + side * 72, cy - 30, cx + side * 62, cy + 4);
    cairo_curve_to(cr, cx + side * 56, cy + 30, cx + side * 26, cy + 18, cx, cy);
    Cylinder(c, red, cx - 70, cx + 70);
    Outline(c, red);
    cairo_move_to(cr, cx, cy + 4);
    cairo_line_to(cr, cx + side * 30, cy + 62);
    // This point is higher than its neighbours (58 against 62 and 66), which cuts the notch in the
    // ribbon's end.
    cairo_line_to(cr, cx + side * 18, cy + 58);
    cairo_line_to(cr, cx + side * 10, cy + 66);
    cairo_close_path(cr);
    c.SetColor(Shade(red, 0.85));
    cairo_fill_preserve(cr);
    Outline(c, red);
  }
  // The knot comes last because it covers the point where loops and tails meet.
  Ellipse(cr, cx, cy, 14, 16);
  c.SetColor(Shade(red, 1.1));
  cairo_fill_preserve(cr);
  Outline(c, red);
}

void FeatherPicture(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  Frame(c);
  cairo_save(cr);
  cairo_translate(cr, 50, 150);
  // From the quill at (50, 150), the turn of about 49 degrees anticlockwise puts the tip near
  // (146, 35), still inside the round frame.
  cairo_rotate(cr, -0.85);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 30, -34, 100, -36, 150, -4);
  cairo_curve_to(cr, 100, 14, 30, 16, 0, 0);
  c.FillVertical(Hex("#F4E6C8"), Hex("#C49A62"), -36, 16);
  Outline(c, Hex("#9A7448"));
  // Eight pairs of barbs, 15 apart, start on the shaft. They are longest at i = 5, where the upper
  // one ends at -18, and shorten towards both ends, to -12 at i = 1, following the feather's
  // outline.
  for (int i = 1; i < 9; ++i) {
    double x = i * 15.0;
    cairo_move_to(cr, x, -2);
    cairo_line_to(cr, x + 10, -18 + std::abs(i - 5) * 1.5);
    cairo_move_to(cr, x, -2);
    cairo_line_to(cr, x + 9, 10 - std::abs(i - 5));
  }
  c.Stroke(Hex("#A07A4C"), 2);
  cairo_new_path(cr);
  cairo_move_to(cr, -10, 4);
  cairo_curve_to(cr, 40, -8, 100, -8, 150, -4);
  c.Stroke(Hex("#8C7A58"), 3);
  cairo_new_path(cr);
  cairo_restore(cr);
}

void FlowerPicture(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  Frame(c);
  double cx = 96, cy = 96;
  for (int i = 0; i < 6; ++i) {
    double a = i * M_PI / 3 - M_PI / 2;
    cairo_save(cr);
    cairo_translate(cr, cx + std::cos(a) * 30, cy + std::sin(a) * 30);
    // The extra quarter turn points the ellipse's long axis away from the flower's centre. With
    // its middle 30 out and a radius of 30, each petal runs from the centre to 60.
    cairo_rotate(cr, a + M_PI / 2);
    Ellipse(cr, 0, 0, 20, 30);
    // The transform is undone before the fill, because the gradient is centred on the flower in
    // canvas coordinates. The petal stays where it was built, as cairo applies the transform when
    // points are added to the path.
    cairo_restore(cr);
    c.FillRadial(Hex("#FFC1C8"), Hex("#E05A6C"), cx, cy, 10, 66);
    Outline(c, Hex("#E05A6C"));
  }
  Ellipse(cr, cx, cy, 18, 18);
  c.FillRadial(Hex("#FFE98A"), Hex("#E8A820"), cx - 5, cy - 5, 2, 20);
  Outline(c, Hex("#E8A820"));
}

void BucklePicture(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  Frame(c);
  c.RoundedRect(46, 58, 100, 76, 12);
  c.Stroke(GOLD_DARK, 22);
  c.Stroke(GOLD, 14);
  cairo_new_path(cr);
  // The outline is built again for a thin translucent white line along the middle of the gold,
  // which gives the metal its shine.
  c.RoundedRect(46, 58, 100, 76, 12);
  c.Stroke({1, 1, 1, 0.35}, 3);
  cairo_new_path(cr);
  cairo_rectangle(cr, 92, 66, 8, 60);
  c.SetColor(GOLD_DARK);
  cairo_fill(cr);
  // The prong is drawn after the frame and the bar so that it lies over both. It ends at x = 150,
  // within the gold of the right side, which spans 139 to 153.
  cairo_move_to(cr, 96, 96);
  cairo_line_to(cr, 150, 96);
  c.Stroke(Shade(GOLD_DARK, 0.85), 7);
  cairo_new_path(cr);
}

}  // namespace

void AddHatArt(std::vector<ArtJob>& jobs) {
  // Wraps a hat function in a job that paints the parchment first. The inner lambda copies the
  // function pointer, so it remains valid after AddHatArt returns. The decoration pictures need no
  // wrapper, as each calls Frame itself.
  auto scroll = [](void (*hat)(ArtCanvas&)) {
    return [hat](ArtCanvas& c) {
      Scroll(c);
      hat(c);
    };
  };
  jobs.push_back({"scroll_fedora", 512, 384, scroll(Fedora)});
  jobs.push_back({"scroll_tophat", 512, 384, scroll(TopHat)});
  jobs.push_back({"scroll_bowler", 512, 384, scroll(Bowler)});
  jobs.push_back({"scroll_cowboy", 512, 384, scroll(Cowboy)});
  jobs.push_back({"scroll_boater", 512, 384, scroll(Boater)});
  jobs.push_back({"scroll_witch", 512, 384, scroll(Witch)});
  jobs.push_back({"deco_ribbon", 192, 192, RibbonBow});
  jobs.push_back({"deco_feather", 192, 192, FeatherPicture});
  jobs.push_back({"deco_flower", 192, 192, FlowerPicture});
  jobs.push_back({"deco_buckle", 192, 192, BucklePicture});
}

}  // namespace art
