// Interface sprites: buttons, coin, coin counter, panel and progress bar.
#include <cmath>

#include "content/art/ArtJobs.h"

namespace art {

namespace {

using namespace palette;

// A glossy button face: gradient body, darker rim, light band over the top half.
void ButtonFace(ArtCanvas& c, Rgba body, Rgba rim, const std::function<void(cairo_t*)>& shape, double top,
                double bottom) {
  // The outline comes in as a callback because it is traced three times: for the shadow layer, for
  // the body and for the gloss clip. The callback should only build a path and leave the painting
  // to this function.
  c.SoftShadow(shape, 0, 6, 7, SHADOW);
  cairo_t* cr = c.cr();
  shape(cr);
  c.FillVertical(Shade(body, 1.18), Shade(body, 0.86), top, bottom);
  c.Stroke(rim, 6);
  // The body outline has to go before the gloss. Cairo adds new segments to whatever path is
  // pending, so a leftover outline would become part of the clip path.
  cairo_new_path(cr);
  // Gloss: the same shape, clipped to its upper part, in translucent white.
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  // The clip keeps this plain rectangle inside the button's curved edge, and it covers the top 45
  // % of the face. Restoring the context afterwards lifts the clip, but a path is not part of the
  // saved state, so it is cleared separately.
  cairo_rectangle(cr, 0, top, c.width(), (bottom - top) * 0.45);
  c.FillVertical({1, 1, 1, 0.42}, {1, 1, 1, 0.06}, top, top + (bottom - top) * 0.45);
  cairo_new_path(cr);
  cairo_restore(cr);
}

void RoundButton(ArtCanvas& c, Rgba body, Rgba rim) {
  // The centre sits 4 pixels high to leave room for the shadow, which falls downwards. On a 256
  // canvas the radius is 107.5 and the centre is at y = 124, so about 16 pixels stay free above
  // the disc and 24 below.
  double cx = c.width() / 2.0, cy = c.height() / 2.0 - 4, r = c.width() * 0.42;
  ButtonFace(
      c, body, rim, [=](cairo_t* cr) { cairo_arc(cr, cx, cy, r, 0, 2 * M_PI); }, cy - r, cy + r);
}

// Shape helpers that take the target cairo context (shadows draw into their own layer).
void RoundedRectOn(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Starting a new sub-path stops cairo from drawing a line from the previous point to the first
  // arc, so this outline can be added to a path that already has other parts. The straight sides
  // are the lines cairo adds between one arc and the next. The radius must not exceed half the
  // shorter side, and at exactly half the height the ends become semicircles.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void RectButtonOn(ArtCanvas& c, Rgba body, Rgba rim) {
  // The extra 8 pixels come off the height only, as room for the shadow. At 384 x 160 the face is
  // 356 x 124 and ends at y = 138, leaving 22 pixels below it against 14 above.
  double m = 14, w = c.width() - 2 * m, h = c.height() - 2 * m - 8;
  ButtonFace(
      c, body, rim, [=](cairo_t* cr) { RoundedRectOn(cr, m, m, w, h, h * 0.42); }, m, m + h);
}

// A small top hat as a symbol, centred on (cx, cy), `s` wide.
void HatSymbol(cairo_t* cr, double cx, double cy, double s) {
  // Any pending path is dropped here and the finished one is left unpainted, so the caller picks
  // the colour and fills it.
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - s * 0.28, cy - s * 0.45, s * 0.56, s * 0.62);
  cairo_save(cr);
  cairo_translate(cr, cx, cy + s * 0.2);
  // The brim is a unit circle squashed into an ellipse. Cairo transforms points as they are added,
  // so the restore below resets the scale without changing the brim. It also keeps the scale from
  // reaching later drawing.
  cairo_scale(cr, s * 0.5, s * 0.12);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void Coin(ArtCanvas& c) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.44;
  cairo_t* cr = c.cr();
  c.SoftShadow([=](cairo_t* s) { cairo_arc(s, cx, cy, r, 0, 2 * M_PI); }, 0, 3, 3, SHADOW);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // The inner circle of the gradient lies up and to the left of the centre, so the light appears
  // to come from the same side as the sparkle added at the end.
  c.FillRadial(Shade(GOLD, 1.35), GOLD_DARK, cx - r * 0.3, cy - r * 0.35, r * 0.05, r * 1.2);
  c.Stroke(Shade(GOLD_DARK, 0.8), r * 0.08);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
  c.Stroke(Shade(GOLD_DARK, 0.95), r * 0.05);
  cairo_new_path(cr);
  // The hat is painted twice for a raised look. This dark copy sits 2 pixels low, and the light
  // copy that follows is 1.5 pixels to the left, so a dark edge shows along the lower right.
  HatSymbol(cr, cx, cy + 2, r * 0.9);
  c.SetColor(Shade(GOLD_DARK, 0.85));
  cairo_fill(cr);
  HatSymbol(cr, cx - 1.5, cy, r * 0.9);
  c.SetColor(Shade(GOLD, 1.25));
  cairo_fill(cr);
  // Sparkle.
  cairo_arc(cr, cx - r * 0.42, cy - r * 0.45, r * 0.1, 0, 2 * M_PI);
  c.SetColor({1, 1, 1, 0.8});
  cairo_fill(cr);
}

void Panel(ArtCanvas& c) {
  // The margin holds the shadow, which is shifted down by 8 and blurred, as well as the outer half
  // of the 8 pixel border.
  double m = 24, w = c.width() - 2 * m, h = c.height() - 2 * m;
  cairo_t* cr = c.cr();
  c.SoftShadow([=](cairo_t* s) { RoundedRectOn(s, m, m, w, h, 40); }, 0, 8, 10, SHADOW);
  RoundedRectOn(cr, m, m, w, h, 40);
  c.FillVertical(CREAM, PARCHMENT, m, m + h);
  c.Stroke(BROWN, 8);
  cairo_new_path(cr);
  RoundedRectOn(cr, m + 14, m + 14, w - 28, h - 28, 28);
  const double dashes[] = {14, 10};
  cairo_set_dash(cr, dashes, 2, 0);
  c.Stroke(Shade(PARCHMENT, 0.78), 3);
  // The dash pattern belongs to the context and not to the path, so it would carry over to later
  // strokes if it were not switched off.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
}

void ProgressFrame(ArtCanvas& c) {
  // At 512 x 72 the outer pill is 500 x 56. The dark channel is inset by 7, so it covers x 13 to
  // 499 and y 13 to 55. ProgressFill must cover the same area, so change the two together.
  double m = 6, w = c.width() - 2 * m, h = c.height() - 2 * m - 4;
  cairo_t* cr = c.cr();
  c.SoftShadow([=](cairo_t* s) { RoundedRectOn(s, m, m, w, h, h / 2); }, 0, 3, 3, SHADOW);
  RoundedRectOn(cr, m, m, w, h, h / 2);
  c.FillVertical(Shade(BROWN, 0.7), BROWN, m, m + h);
  c.Stroke(DARK_BROWN, 4);
  cairo_new_path(cr);
  RoundedRectOn(cr, m + 7, m + 7, w - 14, h - 14, (h - 14) / 2);
  c.FillVertical(Hex("#2B1A10"), Hex("#4A2E1C"), m + 7, m + h - 7);
  cairo_new_path(cr);
}

void ProgressFill(ArtCanvas& c) {
  // A margin of 13 equals the frame's 6 plus its inset of 7. On the same 512 x 72 canvas this
  // gives a bar of 486 x 42 from y 13 to 55, which fills the channel exactly.
  double m = 13, w = c.width() - 2 * m, h = c.height() - 2 * m - 4;
  cairo_t* cr = c.cr();
  RoundedRectOn(cr, m, m, w, h, h / 2);
  c.FillVertical(Hex("#B8E86A"), Hex("#4FA83A"), m, m + h);
  cairo_new_path(cr);
  cairo_save(cr);
  // The pill is traced again because its path was cleared after the fill. As a clip it trims the
  // stripes and the gloss to the rounded ends.
  RoundedRectOn(cr, m, m, w, h, h / 2);
  cairo_clip(cr);
  // Diagonal candy stripes and a gloss line.
  for (double x = -h; x < c.width() + h; x += h * 1.2) {
    // Each stripe is a parallelogram half the bar's height wide, leaning right by the same amount.
    // With h = 42 it is 21 wide and spans 42 in x, while the step is 50.4, so neighbours do not
    // overlap.
    cairo_move_to(cr, x, m + h);
    cairo_line_to(cr, x + h * 0.5, m + h);
    cairo_line_to(cr, x + h, m);
    cairo_line_to(cr, x + h * 0.5, m);
    cairo_close_path(cr);
  }
  c.SetColor({1, 1, 1, 0.16});
  // One fill paints all the stripes together, after which the path is empty for the gloss line,
  // which lies on top of them.
  cairo_fill(cr);
  cairo_rectangle(cr, m, m + h * 0.14, w, h * 0.22);
  c.SetColor({1, 1, 1, 0.35});
  cairo_fill(cr);
  cairo_restore(cr);
}

// The HUD's coin counter: a dark pill with a gold rim, its left end room for the coin icon.
void CoinCounter(ArtCanvas& c) {
  // The radius is half the height, so the ends are full semicircles: at 512 x 160 the pill is 492
  // x 134 with a radius of 67. The bevel takes 9 off every side and off the radius, giving 116
  // high and 58, which is still a true pill.
  double m = 10, w = c.width() - 2 * m, h = c.height() - 2 * m - 6, r = h / 2;
  cairo_t* cr = c.cr();
  c.SoftShadow([=](cairo_t* s) { RoundedRectOn(s, m, m, w, h, r); }, 0, 5, 6, SHADOW);
  RoundedRectOn(cr, m, m, w, h, r);
  c.FillVertical(Shade(BROWN, 0.95), DARK_BROWN, m, m + h);
  c.Stroke(GOLD_DARK, 6);
  cairo_new_path(cr);
  // Inner bevel and a soft gloss on the upper half.
  RoundedRectOn(cr, m + 9, m + 9, w - 18, h - 18, r - 9);
  c.Stroke({1, 1, 1, 0.12}, 3);
  cairo_new_path(cr);
  cairo_save(cr);
  RoundedRectOn(cr, m + 9, m + 9, w - 18, h - 18, r - 9);
  cairo_clip(cr);
  // The rectangle starts above the clip's top edge, so the visible gloss begins at the bevel, 9
  // pixels lower.
  cairo_rectangle(cr, m, m, w, h * 0.42);
  c.FillVertical({1, 1, 1, 0.22}, {1, 1, 1, 0.02}, m, m + h * 0.42);
  cairo_new_path(cr);
  cairo_restore(cr);
}

// Window art: pictograms in a 256 x 256 box, white with a soft dark shadow so that they
// read on any button or panel colour.
void Pictogram(ArtCanvas& c, const std::function<void(cairo_t*)>& shape, Rgba ink) {
  // The shape runs once for the shadow and once for the ink, so it must build the same path each
  // time and draw only on the context it is given.
  c.SoftShadow(shape, 0, 5, 6, SHADOW);
  cairo_t* cr = c.cr();
  shape(cr);
  c.SetColor(ink);
  // Cairo's default winding rule applies, so overlapping parts traced in the same direction merge
  // into one silhouette. Parts traced in opposite directions would cut holes where they overlap.
  cairo_fill(cr);
}

void TrophyShape(cairo_t* cr) {
  cairo_new_path(cr);
  // Cup.
  cairo_move_to(cr, 66, 44);
  cairo_line_to(cr, 190, 44);
  cairo_curve_to(cr, 190, 120, 166, 150, 128, 156);
  cairo_curve_to(cr, 90, 150, 66, 120, 66, 44);
  cairo_close_path(cr);
  // Handles.
  cairo_new_sub_path(cr);
  // The outer edge has radius 30 and the inner edge runs back at radius 16, so the closed outline
  // is a half ring 14 thick and not a solid half disc.
  cairo_arc(cr, 66, 84, 30, M_PI / 2, 3 * M_PI / 2);
  cairo_line_to(cr, 66, 68);
  cairo_arc_negative(cr, 66, 84, 16, 3 * M_PI / 2, M_PI / 2);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The right handle mirrors the left, so both arcs swap direction. Going down from pi / 2 to -pi
  // / 2 passes through 0, which is the right-hand side.
  cairo_arc_negative(cr, 190, 84, 30, M_PI / 2, -M_PI / 2);
  cairo_line_to(cr, 190, 68);
  cairo_arc(cr, 190, 84, 16, -M_PI / 2, M_PI / 2);
  cairo_close_path(cr);
  // Stem and base.
  cairo_rectangle(cr, 116, 150, 24, 40);
  // The base starts at y = 186 while the stem runs to 190. The small overlap hides the joint, and
  // both are traced clockwise, so it stays filled.
  RoundedRectOn(cr, 78, 186, 100, 30, 8);
}

void FlagShape(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 62, 36, 18, 190);
  cairo_move_to(cr, 80, 42);
  cairo_curve_to(cr, 120, 22, 150, 62, 200, 42);
  cairo_line_to(cr, 200, 132);
  // These control points are those of the top edge moved down by 90 and taken in reverse, so the
  // cloth keeps the same height along the whole wave.
  cairo_curve_to(cr, 150, 152, 120, 112, 80, 132);
  cairo_close_path(cr);
}

void VideoShape(cairo_t* cr) {
  cairo_new_path(cr);
  RoundedRectOn(cr, 30, 70, 150, 116, 22);
  // The lens begins at x = 176, inside the camera body that ends at 180, so no gap shows between
  // them.
  cairo_move_to(cr, 176, 112);
  cairo_line_to(cr, 228, 80);
  cairo_line_to(cr, 228, 176);
  cairo_line_to(cr, 176, 144);
  cairo_close_path(cr);
}

void RestartShape(cairo_t* cr) {
  cairo_new_path(cr);
  // A thick ring, open at the top right, with an arrow head at its end.
  const double cx = 128, cy = 136, r0 = 62, r1 = 92;
  // With y pointing down, -pi / 2 is the top of the circle. The ring starts 0.55 radians past the
  // top and stops 0.15 short of it, which leaves a gap of 0.7 radians, about 40 degrees.
  const double a0 = -M_PI / 2 + 0.55, a1 = -M_PI / 2 + 2 * M_PI - 0.15;
  cairo_arc(cr, cx, cy, r1, a0, a1);
  cairo_arc_negative(cr, cx, cy, r0, a1, a0);
  cairo_close_path(cr);
  const double tipAngle = -M_PI / 2 + 0.05;
  cairo_move_to(cr, cx + std::cos(a0) * (r0 - 26), cy + std::sin(a0) * (r0 - 26));
  cairo_line_to(cr, cx + std::cos(a0) * (r1 + 26), cy + std::sin(a0) * (r1 + 26));
  cairo_line_to(cr, cx + std::cos(tipAngle) * ((r0 + r1) / 2) + 56,
                cy + std::sin(tipAngle) * ((r0 + r1) / 2) + 30);
  cairo_close_path(cr);
}

void UpdateShape(cairo_t* cr) {
  cairo_new_path(cr);
  // An arrow pointing down into an open tray.
  cairo_move_to(cr, 104, 28);
  cairo_line_to(cr, 152, 28);
  cairo_line_to(cr, 152, 104);
  cairo_line_to(cr, 192, 104);
  cairo_line_to(cr, 128, 170);
  cairo_line_to(cr, 64, 104);
  cairo_line_to(cr, 104, 104);
  cairo_close_path(cr);
  // The tray is a single U-shaped outline with walls 26 wide and a floor 28 high. The arrow's tip
  // at y = 170 is below the rim at 150 but 26 above the floor, so the two shapes stay apart.
  cairo_move_to(cr, 30, 150);
  cairo_line_to(cr, 56, 150);
  cairo_line_to(cr, 56, 196);
  cairo_line_to(cr, 200, 196);
  cairo_line_to(cr, 200, 150);
  cairo_line_to(cr, 226, 150);
  cairo_line_to(cr, 226, 224);
  cairo_line_to(cr, 30, 224);
  cairo_close_path(cr);
}

// The video pictogram struck through by a red bar: no advertisement to show.
void NoAdsIcon(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  Pictogram(c, VideoShape, Shade(BLUE, 1.1));
  auto bar = [](cairo_t* s) {
    cairo_new_path(s);
    cairo_move_to(s, 40, 44);
    cairo_line_to(s, 62, 22);
    cairo_line_to(s, 222, 212);
    cairo_line_to(s, 200, 234);
    cairo_close_path(s);
  };
  c.SoftShadow(bar, 0, 4, 4, SHADOW);
  bar(cr);
  c.SetColor(Hex("#D9453A"));
  // The path is kept so that the white outline follows the same bar.
  cairo_fill_preserve(cr);
  c.Stroke({1, 1, 1, 1}, 6);
  cairo_new_path(cr);
}

// A ribbon banner for window titles: a wide band with folded ends.
void Ribbon(ArtCanvas& c, Rgba body) {
  const double w = c.width(), h = c.height();
  cairo_t* cr = c.cr();
  auto ends = [=](cairo_t* s) {
    cairo_new_path(s);
    // The tails have fixed widths in pixels while their heights follow the canvas, so a wider
    // ribbon only lengthens the band. Each tail reaches x = 120 but the band starts at 70, so 50
    // pixels are tucked under it. The notch at 52 stays visible.
    cairo_move_to(s, 10, h * 0.34);
    cairo_line_to(s, 120, h * 0.34);
    cairo_line_to(s, 120, h * 0.9);
    cairo_line_to(s, 10, h * 0.9);
    cairo_line_to(s, 52, h * 0.62);
    cairo_close_path(s);
    cairo_move_to(s, w - 10, h * 0.34);
    cairo_line_to(s, w - 120, h * 0.34);
    cairo_line_to(s, w - 120, h * 0.9);
    cairo_line_to(s, w - 10, h * 0.9);
    cairo_line_to(s, w - 52, h * 0.62);
    cairo_close_path(s);
  };
  auto band = [=](cairo_t* s) {
    cairo_new_path(s);
    RoundedRectOn(s, 70, h * 0.12, w - 140, h * 0.64, 14);
  };
  c.SoftShadow(ends, 0, 5, 5, SHADOW);
  ends(cr);
  c.FillVertical(Shade(body, 0.7), Shade(body, 0.55), 0, h);
  cairo_new_path(cr);
  // The band comes after the tails so that its shadow falls on them and makes them look folded
  // behind.
  c.SoftShadow(band, 0, 6, 6, SHADOW);
  band(cr);
  c.FillVertical(Shade(body, 1.2), Shade(body, 0.9), h * 0.12, h * 0.76);
  c.Stroke(Shade(body, 0.6), 5);
  cairo_new_path(cr);
  // The highlight is inset by 14 from each end of the band, the same as the corner radius, so it
  // stays clear of the rounded corners.
  cairo_rectangle(cr, 84, h * 0.16, w - 168, h * 0.14);
  c.SetColor({1, 1, 1, 0.25});
  cairo_fill(cr);
}

// Soft golden rays behind the reward.
void Rays(ArtCanvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0;
  cairo_t* cr = c.cr();
  const int count = 14;
  for (int i = 0; i < count; ++i) {
    double a = 2 * M_PI * i / count;
    cairo_move_to(cr, cx, cy);
    // Each ray is 0.18 radians wide, about 10 degrees, and one starts every 25.7 degrees, so the
    // gaps are wider than the rays.
    cairo_arc(cr, cx, cy, r, a - 0.09, a + 0.09);
    cairo_close_path(cr);
  }
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.93, 0.6, 0.85);
  // Alpha reaches zero at the outer radius, so the rays fade out before the canvas edge and show
  // no hard end. The glow below does the same at its own smaller radius.
  cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.85, 0.4, 0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  // The context holds its own reference to the source pattern, so this only gives up the one taken
  // at creation.
  cairo_pattern_destroy(fade);
  cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.55);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.8, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.5, 0);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

// The guide's pointing hand: a white glove with a thick dark outline and the index finger
// up, its tip at 36 % of the width and 6 % of the height (the pointer's pivot), an orange
// ring round the tip.
void GuideHand(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // At 380 x 460 the tip is at (136.8, 27.6) and the finger is 49.4 wide. The rest of the finger
  // and the knuckles are measured from these values, so moving the tip moves them too.
  const double tipX = 0.36 * w, tipY = 0.06 * h, finger = 0.13 * w;
  cairo_arc(cr, tipX, tipY + finger * 0.5, finger * 1.05, 0, 2 * M_PI);
  // The wider dark stroke goes under the orange one, so a dark edge of 1 % of the width shows on
  // both sides of the ring. The glove is painted later and covers part of it.
  c.Stroke(DARK_BROWN, w * 0.05);
  cairo_arc(cr, tipX, tipY + finger * 0.5, finger * 1.05, 0, 2 * M_PI);
  c.Stroke(ORANGE, w * 0.03);
  cairo_new_path(cr);
  auto glove = [=](cairo_t* s) {
    cairo_new_sub_path(s);
    // The index finger.
    cairo_move_to(s, tipX - finger * 0.5, 0.46 * h);
    cairo_line_to(s, tipX - finger * 0.5, tipY + finger * 0.5);
    // The half circle passes over the top, and its centre is half a finger below the tip, so its
    // highest point is exactly tipY.
    cairo_arc(s, tipX, tipY + finger * 0.5, finger * 0.5, M_PI, 2 * M_PI);
    cairo_line_to(s, tipX + finger * 0.5, 0.4 * h);
    // Three folded fingers along the top of the palm.
    for (int k = 0; k < 3; ++k) {
      double x = tipX + finger * (0.5 + k * 0.92);
      // Each knuckle is 0.92 of a finger across, the same as the step between them, so each one
      // starts where the last ended.
      cairo_arc(s, x + finger * 0.46, 0.44 * h, finger * 0.46, M_PI, 2 * M_PI);
    }
    double right = tipX + finger * (0.5 + 3 * 0.92);
    cairo_line_to(s, right, 0.7 * h);
    cairo_curve_to(s, right, 0.8 * h, right - 0.08 * w, 0.84 * h, right - 0.16 * w, 0.84 * h);
    cairo_line_to(s, 0.3 * w, 0.84 * h);
    // The thumb, folded across the left of the palm.
    cairo_curve_to(s, 0.2 * w, 0.8 * h, 0.12 * w, 0.66 * h, 0.08 * w, 0.56 * h);
    cairo_curve_to(s, 0.05 * w, 0.49 * h, 0.12 * w, 0.45 * h, 0.17 * w, 0.5 * h);
    cairo_line_to(s, tipX - finger * 0.5, 0.6 * h);
    cairo_close_path(s);
  };
  // A dark halo first, so the white glove stands out on pale felt too.
  c.SoftShadow(glove, w * 0.02, h * 0.02, w * 0.04, Hex("#2A1408C0"));
  glove(cr);
  // The outline is stroked before the fill, which then hides its inner half. The visible line is
  // therefore half of this width and lies wholly outside the glove.
  c.Stroke(DARK_BROWN, w * 0.07);
  glove(cr);
  c.FillVertical(Hex("#FFFFFF"), Hex("#E4DCD0"), 0, 0.85 * h);
  cairo_new_path(cr);
  // Creases between the folded fingers.
  for (int k = 1; k < 3; ++k) {
    // These are the same joints as in the knuckle loop, so each crease starts just under the point
    // where two knuckles meet.
    double x = tipX + finger * (0.5 + k * 0.92);
    cairo_move_to(cr, x, 0.45 * h);
    cairo_line_to(cr, x, 0.53 * h);
  }
  c.Stroke(Shade(DARK_BROWN, 1.4), w * 0.018);
  cairo_new_path(cr);
  // The cuff.
  c.RoundedRect(0.26 * w, 0.83 * h, 0.5 * w, 0.13 * h, 0.03 * w);
  c.FillVertical(ORANGE, ORANGE_DARK, 0.83 * h, 0.96 * h);
  c.RoundedRect(0.26 * w, 0.83 * h, 0.5 * w, 0.13 * h, 0.03 * w);
  c.Stroke(DARK_BROWN, w * 0.028);
  cairo_new_path(cr);
}

}  // namespace

// Each job pairs a sprite name and canvas size with the function that paints it, so nothing is
// drawn here. The lambdas supply the colours for shapes that several sprites share.
void AddUiArt(std::vector<ArtJob>& jobs) {
  jobs.push_back({"ui_button_round", 256, 256, [](ArtCanvas& c) { RoundButton(c, ORANGE, ORANGE_DARK); }});
  jobs.push_back(
      {"ui_button_round_green", 256, 256, [](ArtCanvas& c) { RoundButton(c, GREEN, GREEN_DARK); }});
  jobs.push_back({"ui_button_rect", 384, 160, [](ArtCanvas& c) { RectButtonOn(c, ORANGE, ORANGE_DARK); }});
  jobs.push_back(
      {"ui_button_rect_green", 384, 160, [](ArtCanvas& c) { RectButtonOn(c, GREEN, GREEN_DARK); }});
  jobs.push_back({"ui_button_rect_blue", 384, 160, [](ArtCanvas& c) { RectButtonOn(c, BLUE, BLUE_DARK); }});
  jobs.push_back({"ui_coin", 128, 128, Coin});
  jobs.push_back({"ui_coin_counter", 512, 160, CoinCounter});
  jobs.push_back({"ui_panel", 512, 512, Panel});
  jobs.push_back({"ui_progress_frame", 512, 72, ProgressFrame});
  jobs.push_back({"ui_progress_fill", 512, 72, ProgressFill});
  // The lambdas copy this colour because the jobs stay in the caller's list after this function
  // has returned.
  const Rgba white{1, 1, 1, 1};
  jobs.push_back({"ui_icon_trophy", 256, 256, [=](ArtCanvas& c) { Pictogram(c, TrophyShape, white); }});
  jobs.push_back({"ui_icon_flag", 256, 256, [=](ArtCanvas& c) { Pictogram(c, FlagShape, white); }});
  jobs.push_back({"ui_icon_video", 256, 256, [=](ArtCanvas& c) { Pictogram(c, VideoShape, white); }});
  jobs.push_back({"ui_icon_restart", 256, 256, [=](ArtCanvas& c) { Pictogram(c, RestartShape, white); }});
  jobs.push_back({"ui_icon_update", 256, 256, [](ArtCanvas& c) { Pictogram(c, UpdateShape, GREEN); }});
  jobs.push_back({"ui_icon_noads", 256, 256, NoAdsIcon});
  jobs.push_back({"ui_ribbon", 768, 200, [](ArtCanvas& c) { Ribbon(c, Hex("#D9573A")); }});
  jobs.push_back({"ui_ribbon_blue", 768, 200, [](ArtCanvas& c) { Ribbon(c, BLUE); }});
  jobs.push_back({"ui_rays", 512, 512, Rays});
  jobs.push_back({"guide_hand", 380, 460, GuideHand});
}

}  // namespace art
