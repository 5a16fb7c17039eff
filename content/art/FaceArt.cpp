// Customer faces for the trade on a round head (neutral, happy, sad, angry and asleep with
// its "z"), and the reaction bubbles that pop up beside them. Drawn bold enough to read at
// phone size, where a face is about 80 pixels wide.
#include <cmath>

#include "content/art/ArtJobs.h"

namespace art {

namespace {

using namespace palette;

// Draws two families of pictures, heads and speech bubbles, and registers them as jobs. Mood runs
// through the whole head: Head paints from back to front and picks the skin colour, cheeks and
// tear, while Eyes and Mouth switch on the same value for their shapes. Nearly all measures are
// fractions of the head radius or the bubble width, so a picture scales as one. The helpers share
// the canvas's single current path, so each shape must be filled or cleared before the next
// begins, or the two would be painted together.
enum class Mood { Neutral, Happy, Sad, Angry, Asleep };

const Rgba INK = Hex("#3A2418");

// A "Z" as a stroked zigzag of height `h` with its top-left corner at (x, y).
void Zed(ArtCanvas& c, double x, double y, double h, double width) {
  cairo_t* cr = c.cr();
  auto path = [&] {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + h * 0.8, y);
    cairo_line_to(cr, x, y + h);
    cairo_line_to(cr, x + h * 0.8, y + h);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  path();
  // The white pass is 8 wider than the blue one drawn over it, which leaves a halo of 4 pixels on
  // each side and keeps the letter readable on any background.
  c.Stroke({1, 1, 1, 1}, width + 8);
  cairo_new_path(cr);
  path();
  c.Stroke(Hex("#3D5A99"), width);
  cairo_new_path(cr);
}

// Draws both eyes and their brows by running the same code for side -1 and 1, which mirrors the x
// offsets about cx. The eyes come from the if chain and the brows from the switch, so a new mood
// needs a look at both.
void Eyes(ArtCanvas& c, Mood mood, double cx, double eyeY, double r) {
  cairo_t* cr = c.cr();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double side : {-1.0, 1.0}) {
    double ex = cx + side * r * 0.36;
    // With y pointing down, angles grow clockwise on screen: 1.1 to 1.9 pi passes over the top of
    // the circle and gives an arch, while the sleeping lid runs from 0.9 back to 0.1 pi through
    // the bottom.
    if (mood == Mood::Happy) {
      // Laughing eyes: arches.
      cairo_arc(cr, ex, eyeY + r * 0.06, r * 0.13, M_PI * 1.1, M_PI * 1.9);
      c.Stroke(INK, r * 0.085);
      cairo_new_path(cr);
    } else if (mood == Mood::Asleep) {
      // Closed lids: a downward curve with three lashes.
      cairo_arc_negative(cr, ex, eyeY - r * 0.04, r * 0.14, M_PI * 0.9, M_PI * 0.1);
      c.Stroke(INK, r * 0.07);
      cairo_new_path(cr);
      // The angles are fractions of pi, with 0.5 at the lowest point of the lid. Each lash starts
      // on the lid's arc, 0.14 r from its centre, and runs outwards to 0.21 r. All three collect
      // in one path and are stroked together.
      for (double a : {0.3, 0.5, 0.7}) {
        double lx = ex + std::cos(M_PI * a) * r * 0.14, ly = eyeY - r * 0.04 + std::sin(M_PI * a) * r * 0.14;
        cairo_move_to(cr, lx, ly);
        cairo_line_to(cr, lx + std::cos(M_PI * a) * r * 0.07, ly + std::sin(M_PI * a) * r * 0.07);
      }
      c.Stroke(INK, r * 0.04);
      cairo_new_path(cr);
    } else {
      double size = mood == Mood::Sad ? 0.12 : 0.1;
      cairo_arc(cr, ex, eyeY, r * size, 0, 2 * M_PI);
      c.SetColor(INK);
      cairo_fill(cr);
      // The highlight sits up and to the left in both eyes; it is not mirrored by side, so the
      // light seems to come from one direction.
      cairo_arc(cr, ex - r * 0.035, eyeY - r * 0.04, r * 0.04, 0, 2 * M_PI);
      c.SetColor({1, 1, 1, 1});
      cairo_fill(cr);
    }
    // Brows: raised and curved (happy), inner ends up (sad), inner ends down (angry).
    double inner = 0, outer = 0, lift = 0;
    // inner and outer are added to y, so positive values lower that end of the brow, while lift is
    // subtracted later and raises the whole brow. For an angry head with r = 102.4 the inner end
    // drops by 12.3 pixels and the outer end rises by 6.1, which makes the frown.
    switch (mood) {
      case Mood::Happy:
        lift = r * 0.08;
        break;
      case Mood::Sad:
        inner = -r * 0.14;
        outer = r * 0.04;
        break;
      case Mood::Angry:
        inner = r * 0.12;
        outer = -r * 0.06;
        break;
      case Mood::Asleep:
        lift = -r * 0.03;
        break;
      case Mood::Neutral:
        break;
    }
    double by = eyeY - r * 0.3 - lift;
    cairo_move_to(cr, cx + side * r * 0.18, by + inner);
    if (mood == Mood::Happy)
      cairo_curve_to(cr, cx + side * r * 0.3, by - r * 0.1, cx + side * r * 0.45, by - r * 0.1,
                     cx + side * r * 0.54, by);
    else
      cairo_line_to(cr, cx + side * r * 0.54, by + outer);
    c.Stroke(Hex("#5C3A22"), r * 0.08);
    cairo_new_path(cr);
  }
}

// my is the height the mouth is built around, and the curves bend above or below it. Each case
// ends with an empty path, so whatever Head draws next starts afresh.
void Mouth(ArtCanvas& c, Mood mood, double cx, double my, double r) {
  cairo_t* cr = c.cr();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (mood) {
    case Mood::Happy:
      // A wide open smile with a tongue.
      cairo_move_to(cr, cx - r * 0.4, my - r * 0.06);
      cairo_curve_to(cr, cx - r * 0.25, my + r * 0.42, cx + r * 0.25, my + r * 0.42, cx + r * 0.4,
                     my - r * 0.06);
      cairo_close_path(cr);
      c.SetColor(Hex("#8C2F2A"));
      cairo_fill_preserve(cr);
      // The tongue's circle is centred on the lower lip: the curve's lowest point is 0.25 * -0.06
      // + 0.75 * 0.42 = 0.3 r below my. Clipping to the mouth shows just the part inside it, and
      // the restore lifts the clip again.
      cairo_save(cr);
      cairo_clip_preserve(cr);
      cairo_new_path(cr);
      cairo_arc(cr, cx, my + r * 0.3, r * 0.17, 0, 2 * M_PI);
      c.SetColor(Hex("#E8736B"));
      cairo_fill(cr);
      cairo_restore(cr);
      // The outline has to be built again because the path was dropped for the tongue. Stroking it
      // last, outside the clip, keeps the line at full width and covers the tongue's cut edge.
      cairo_move_to(cr, cx - r * 0.4, my - r * 0.06);
      cairo_curve_to(cr, cx - r * 0.25, my + r * 0.42, cx + r * 0.25, my + r * 0.42, cx + r * 0.4,
                     my - r * 0.06);
      cairo_close_path(cr);
      c.Stroke(INK, r * 0.06);
      cairo_new_path(cr);
      break;
    case Mood::Sad:
      // The ends lie 0.14 r below my and the middle rises to about 0.04 r above it, so the corners
      // hang. The angry mouth has the same form, placed higher and a little flatter.
      cairo_move_to(cr, cx - r * 0.3, my + r * 0.14);
      cairo_curve_to(cr, cx - r * 0.15, my - r * 0.1, cx + r * 0.15, my - r * 0.1, cx + r * 0.3,
                     my + r * 0.14);
      c.Stroke(INK, r * 0.08);
      cairo_new_path(cr);
      break;
    case Mood::Angry:
      cairo_move_to(cr, cx - r * 0.3, my + r * 0.08);
      cairo_curve_to(cr, cx - r * 0.15, my - r * 0.12, cx + r * 0.15, my - r * 0.12, cx + r * 0.3,
                     my + r * 0.08);
      c.Stroke(INK, r * 0.08);
      cairo_new_path(cr);
      break;
    case Mood::Asleep:
      cairo_arc(cr, cx, my + r * 0.02, r * 0.08, 0, 2 * M_PI);
      c.SetColor(Hex("#8C2F2A"));
      cairo_fill_preserve(cr);
      c.Stroke(INK, r * 0.045);
      cairo_new_path(cr);
      break;
    case Mood::Neutral:
      cairo_move_to(cr, cx - r * 0.22, my);
      cairo_line_to(cr, cx + r * 0.22, my);
      c.Stroke(INK, r * 0.07);
      cairo_new_path(cr);
      break;
  }
}

// A head of radius r centred at (cx, cy).
void Head(ArtCanvas& c, Mood mood, double cx, double cy, double r) {
  cairo_t* cr = c.cr();
  Rgba skin = mood == Mood::Angry ? Hex("#F0A08A") : mood == Mood::Sad ? Hex("#EBC3A8") : Hex("#F6C9A6");
  c.SoftShadow([=](cairo_t* s) { cairo_arc(s, cx, cy, r, 0, 2 * M_PI); }, 0, r * 0.05, r * 0.06, SHADOW);
  // The ears go down before the head, whose disc then hides their inner halves.
  for (double side : {-1.0, 1.0}) {
    cairo_arc(cr, cx + side * r * 0.98, cy + r * 0.04, r * 0.16, 0, 2 * M_PI);
    c.SetColor(Shade(skin, 0.92));
    cairo_fill_preserve(cr);
    c.Stroke(Shade(skin, 0.6), r * 0.04);
    cairo_new_path(cr);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  c.FillRadial(Shade(skin, 1.12), Shade(skin, 0.88), cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.1);
  c.Stroke(Shade(skin, 0.55), r * 0.05);
  cairo_new_path(cr);
  // Hair across the top.
  cairo_arc(cr, cx, cy, r * 1.02, M_PI * 1.05, M_PI * 1.95);
  // The arc before this ran over the top of the head to the right temple; this curve returns to
  // the left one as the fringe. Its middle is about 0.53 r above the centre, clear of the brows,
  // which sit around 0.32 r.
  cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.55, cx - r * 0.2, cy - r * 0.75, cx - r * 0.98, cy - r * 0.2);
  cairo_close_path(cr);
  c.FillVertical(Hex("#7A4A2A"), Hex("#5C3A22"), cy - r, cy);
  c.Stroke(Hex("#3E2414"), r * 0.04);
  cairo_new_path(cr);
  double eyeY = cy - r * 0.02;
  // The cheeks are translucent, so they must follow the skin they tint and come before the eyes
  // and mouth, which should stay crisp.
  if (mood == Mood::Happy || mood == Mood::Asleep) {
    for (double side : {-1.0, 1.0}) {
      cairo_arc(cr, cx + side * r * 0.58, cy + r * 0.28, r * 0.15, 0, 2 * M_PI);
      c.SetColor({0.95, 0.42, 0.42, mood == Mood::Happy ? 0.45 : 0.3});
      cairo_fill(cr);
    }
  }
  Eyes(c, mood, cx, eyeY, r);
  cairo_arc(cr, cx, cy + r * 0.14, r * 0.09, 0, 2 * M_PI);
  c.SetColor(Shade(skin, 0.8));
  cairo_fill(cr);
  Mouth(c, mood, cx, cy + r * 0.45, r);
  if (mood == Mood::Sad) {
    // A tear running from the left eye.
    double tx = cx - r * 0.42, ty = eyeY + r * 0.2;
    // Both curves share the point at the top and meet 0.26 r below it, giving a sharp tip and a
    // round bottom.
    cairo_move_to(cr, tx, ty);
    cairo_curve_to(cr, tx - r * 0.1, ty + r * 0.14, tx - r * 0.08, ty + r * 0.26, tx, ty + r * 0.26);
    cairo_curve_to(cr, tx + r * 0.08, ty + r * 0.26, tx + r * 0.1, ty + r * 0.14, tx, ty);
    c.SetColor(Hex("#5AA8E0"));
    cairo_fill_preserve(cr);
    c.Stroke(Hex("#2D6FA8"), r * 0.03);
    cairo_new_path(cr);
  }
}

void Face(ArtCanvas& c, Mood mood) {
  // On a 256-pixel canvas r is 102.4. The ears reach 1.14 r, about 117 of the 128 pixels on each
  // side, so there is little room for a larger head.
  Head(c, mood, c.width() / 2.0, c.height() / 2.0 + 4, c.width() * 0.4);
}

// The sleep picture covers a face of the same head size and adds its "z" above the head,
// so it is drawn on a larger canvas: 320 pixels for a 256-pixel face.
void SleepingFace(ArtCanvas& c) {
  // Fixed to the 256-pixel face rather than taken from c.width(), which would give 128 instead of
  // 102.4. The centre has the same 4-pixel drop as in Face, so the heads match when the two
  // pictures are laid centre on centre.
  const double r = 256 * 0.4;
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 + 4;
  Head(c, Mood::Asleep, cx, cy, r);
  Zed(c, cx + r * 0.72, cy - r * 1.02, r * 0.34, r * 0.09);
  Zed(c, cx + r * 1.08, cy - r * 1.42, r * 0.26, r * 0.075);
}

enum class BubbleIcon { Heart, Coin, BrokenHeart, Cloud };

// The path starts at the bottom tip, climbs the left lobe to the notch 0.45 s above the centre,
// and comes down the mirrored right lobe.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.3, cy, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

// A round speech bubble with its tail towards the bottom left (where the face is) and an
// icon inside.
void Bubble(ArtCanvas& c, BubbleIcon icon) {
  cairo_t* cr = c.cr();
  // Everything derives from the width, so the canvas should be square. The centre is shifted right
  // and up to make room for the tail: at 128 pixels it is (69.1, 58.9) with a radius of 48.6.
  double w = c.width(), cx = w * 0.54, cy = w * 0.46, r = w * 0.38;
  auto outline = [=](cairo_t* s) {
    cairo_new_sub_path(s);
    cairo_arc(s, cx, cy, r, 0, 2 * M_PI);
    cairo_move_to(s, cx - r * 0.55, cy + r * 0.6);
    cairo_line_to(s, w * 0.08, w * 0.94);
    cairo_line_to(s, cx - r * 0.05, cy + r * 0.9);
    cairo_close_path(s);
  };
  c.SoftShadow(outline, 0, 4, 5, SHADOW);
  outline(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  c.SetColor({1, 1, 1, 1});
  cairo_fill_preserve(cr);
  c.Stroke(Hex("#6B3F22"), w * 0.035);
  cairo_new_path(cr);
  // A second white disc hides the tail edges that were stroked inside the circle. Its inset of
  // 0.02 w is just more than half the 0.035 w outline, so the ring itself stays whole.
  cairo_arc(cr, cx, cy, r - w * 0.02, 0, 2 * M_PI);
  c.SetColor({1, 1, 1, 1});
  cairo_fill(cr);
  double s = r * 0.55;
  switch (icon) {
    case BubbleIcon::Heart:
      HeartPath(cr, cx, cy + s * 0.05, s);
      c.FillVertical(Hex("#FF6B7A"), Hex("#D62839"), cy - s, cy + s);
      c.Stroke(Hex("#8E1423"), w * 0.025);
      cairo_new_path(cr);
      break;
    case BubbleIcon::BrokenHeart:
      HeartPath(cr, cx, cy + s * 0.05, s);
      c.FillVertical(Hex("#9AA5B8"), Hex("#5D6B82"), cy - s, cy + s);
      c.Stroke(Hex("#323C4E"), w * 0.025);
      cairo_new_path(cr);
      // The crack.
      cairo_move_to(cr, cx, cy - s * 0.45);
      cairo_line_to(cr, cx - s * 0.2, cy - s * 0.05);
      cairo_line_to(cr, cx + s * 0.15, cy + s * 0.25);
      cairo_line_to(cr, cx, cy + s * 0.85);
      c.Stroke({1, 1, 1, 1}, w * 0.04);
      cairo_new_path(cr);
      break;
    case BubbleIcon::Coin:
      cairo_arc(cr, cx, cy, s * 0.85, 0, 2 * M_PI);
      c.FillRadial(Shade(GOLD, 1.2), GOLD, cx - s * 0.3, cy - s * 0.3, s * 0.1, s);
      c.Stroke(GOLD_DARK, w * 0.03);
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, s * 0.55, 0, 2 * M_PI);
      c.Stroke(GOLD_DARK, w * 0.02);
      cairo_new_path(cr);
      break;
    case BubbleIcon::Cloud: {
      // Each row holds x, y and radius in units of s. The new sub-path before each circle stops
      // cairo from joining them with lines, and since all run the same way the winding rule fills
      // their overlaps into one cloud.
      const double puffs[][3] = {{-0.45, 0.05, 0.38}, {0.0, -0.2, 0.5}, {0.45, 0.05, 0.38}, {0.0, 0.15, 0.4}};
      for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + p[0] * s, cy - s * 0.1 + p[1] * s, p[2] * s, 0, 2 * M_PI);
      }
      c.SetColor(Hex("#6E7787"));
      cairo_fill(cr);
      // Rain drops under it.
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      // The drops begin 0.45 s below the centre, where the lowest puff ends (-0.1 + 0.15 + 0.4),
      // and lean left by 0.12 s as they fall.
      for (double dx : {-0.35, 0.05, 0.45}) {
        cairo_move_to(cr, cx + dx * s, cy + s * 0.45);
        cairo_line_to(cr, cx + (dx - 0.12) * s, cy + s * 0.8);
      }
      c.Stroke(BLUE, w * 0.04);
      cairo_new_path(cr);
      break;
    }
  }
}

}  // namespace

void AddFaceArt(std::vector<ArtJob>& jobs) {
  jobs.push_back({"customer_face_neutral", 256, 256, [](ArtCanvas& c) { Face(c, Mood::Neutral); }});
  jobs.push_back({"customer_face_happy", 256, 256, [](ArtCanvas& c) { Face(c, Mood::Happy); }});
  jobs.push_back({"customer_face_sad", 256, 256, [](ArtCanvas& c) { Face(c, Mood::Sad); }});
  jobs.push_back({"customer_face_angry", 256, 256, [](ArtCanvas& c) { Face(c, Mood::Angry); }});
  // The larger canvas makes room for the letters: the second one reaches x = 292, beyond a
  // 256-pixel picture.
  jobs.push_back({"customer_face_asleep", 320, 320, SleepingFace});
  jobs.push_back({"reaction_heart", 128, 128, [](ArtCanvas& c) { Bubble(c, BubbleIcon::Heart); }});
  jobs.push_back({"reaction_coin", 128, 128, [](ArtCanvas& c) { Bubble(c, BubbleIcon::Coin); }});
  jobs.push_back({"reaction_broken_heart", 128, 128, [](ArtCanvas& c) { Bubble(c, BubbleIcon::BrokenHeart); }});
  jobs.push_back({"reaction_cloud", 128, 128, [](ArtCanvas& c) { Bubble(c, BubbleIcon::Cloud); }});
}

}  // namespace art
