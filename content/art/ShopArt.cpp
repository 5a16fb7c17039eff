// The shop example's pictures: an icon for every hat style on sale (the three felt shapes in
// the style's felt and band colours), the goods' cards, selection ring, lock and price badges,
// the page dots, the preview stage's frame and the shop's backdrop.
#include <cmath>

#include "content/art/ArtJobs.h"

namespace art {

namespace {

using namespace palette;

// HatIcon draws Bowler in its final else, so a value added here comes out as a bowler until it
// gets a branch of its own.
enum class Shape { Fedora, TopHat, Bowler };

// Every hat style the example shop sells: icon "shop_icon_<id>".
struct Style {
  const char* id;
  Shape shape;
  // Both colours stay as text here and go through Hex when the icon's job is drawn.
  const char* felt;
  const char* band;
};
const Style STYLES[] = {
    {"fedora_walnut", Shape::Fedora, "#8A4B2A", "#2B2B33"},
    {"bowler_moss", Shape::Bowler, "#3B4A2A", "#B78A4A"},
    {"fedora_slate", Shape::Fedora, "#55606E", "#1F2630"},
    {"tophat_navy", Shape::TopHat, "#2E3550", "#7A2230"},
    {"bowler_charcoal", Shape::Bowler, "#3A3A3F", "#A33A3A"},
    {"fedora_cream", Shape::Fedora, "#E6D8B8", "#6B3F22"},
    {"tophat_royal", Shape::TopHat, "#4B2A7A", "#F7C843"},
    {"bowler_plum", Shape::Bowler, "#6B2E4F", "#E0B0C8"},
    {"fedora_sand", Shape::Fedora, "#C9A66B", "#5A3418"},
    {"tophat_ivory", Shape::TopHat, "#EFE6D2", "#2B2B33"},
    {"bowler_rose", Shape::Bowler, "#C7677A", "#FFF4DE"},
    {"tophat_scarlet", Shape::TopHat, "#B3262E", "#1A1A20"},
    {"fedora_teal", Shape::Fedora, "#2E7D7A", "#F39A3D"},
    {"bowler_gold", Shape::Bowler, "#C98A16", "#3E2414"},
    {"tophat_mint", Shape::TopHat, "#7CC4A6", "#FFFFFF"},
    {"fedora_black", Shape::Fedora, "#26262B", "#C23B4A"},
};

// Light on the left, dark on the right, as a round felt body is lit.
void Body(ArtCanvas& c, Rgba base, double x0, double x1) {
  // Both ends have y = 0, so the colour changes across x alone. For a fedora crown on a 256 canvas
  // the ends are 62 and 194, which puts the lightest stop near x = 102. The caller must have laid
  // the path to be painted; it is gone on return.
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  Rgba l = Shade(base, 1.3), d = Shade(base, 0.62);
  cairo_pattern_add_color_stop_rgba(p, 0, base.r, base.g, base.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.3, l.r, l.g, l.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, d.r, d.g, d.b, 1);
  cairo_set_source(c.cr(), p);
  cairo_fill_preserve(c.cr());
  // The context holds its own reference to the pattern, so this releases just the one made here.
  cairo_pattern_destroy(p);
  c.Stroke(Shade(base, 0.42), 4);
  cairo_new_path(c.cr());
}

// The band: the body's outline clipped to a strip above the brim.
void Band(ArtCanvas& c, const std::function<void(cairo_t*)>& body, Rgba band, double x0, double x1, double y,
          double height) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  // Expects the same outline that was used to paint the crown. The clip gives the band the crown's
  // sides and curved bottom, while the strip supplies the top edge.
  body(cr);
  cairo_clip(cr);
  // The strip reaches upward from y. Callers pass x0 and x1 a little wider than the crown, so the
  // dark side lines that Body strokes fall outside the clip and do not show.
  cairo_rectangle(cr, x0, y - height, x1 - x0, height);
  Body(c, band, x0, x1);
  // Lifts the clip, which would otherwise cut off everything drawn later, such as the highlight.
  cairo_restore(cr);
}

// A hat of `shape` centred on a 256 square, brim at y = 180.
void HatIcon(ArtCanvas& c, Shape shape, Rgba felt, Rgba band) {
  cairo_t* cr = c.cr();
  double cx = c.width() / 2.0, base = c.height() * 0.7;
  // Offsets are written for a 256 wide canvas and multiplied by s, so the hat scales with the
  // width; the stroke widths do not. At 256 high, base is 179.2.
  double s = c.width() / 256.0;
  c.SoftShadow([=](cairo_t* p) { Ellipse(p, cx, base + 18 * s, 100 * s, 14 * s); }, 0, 4, 6, SHADOW);
  if (shape == Shape::Fedora) {
    // The brim goes first so that the crown, painted next, hides its middle and seems to rise out
    // of it. The felt is darkened to 0.9 to set the two apart.
    Ellipse(cr, cx, base, 112 * s, 26 * s);
    Body(c, Shade(felt, 0.9), cx - 112 * s, cx + 112 * s);
    // Kept as a lambda because the outline is needed twice: here to paint the felt, and again in
    // Band as the clip.
    auto crown = [=](cairo_t* p) {
      cairo_move_to(p, cx - 62 * s, base - 2 * s);
      cairo_curve_to(p, cx - 66 * s, base - 40 * s, cx - 60 * s, base - 74 * s, cx - 40 * s, base - 84 * s);
      cairo_curve_to(p, cx - 20 * s, base - 90 * s, cx - 8 * s, base - 74 * s, cx, base - 74 * s);
      cairo_curve_to(p, cx + 8 * s, base - 74 * s, cx + 20 * s, base - 90 * s, cx + 40 * s, base - 84 * s);
      cairo_curve_to(p, cx + 60 * s, base - 74 * s, cx + 66 * s, base - 40 * s, cx + 62 * s, base - 2 * s);
      cairo_curve_to(p, cx + 26 * s, base + 9 * s, cx - 26 * s, base + 9 * s, cx - 62 * s, base - 2 * s);
      cairo_close_path(p);
    };
    crown(cr);
    Body(c, felt, cx - 66 * s, cx + 66 * s);
    // The strip spans base - 26 to base + 10. The crown's bottom curve dips to about base + 6, so
    // it is the crown that shapes the band's lower edge.
    Band(c, crown, band, cx - 70 * s, cx + 70 * s, base + 10 * s, 36 * s);
  } else if (shape == Shape::TopHat) {
    // Two curves between the same tips make a crescent with upturned ends: the tips lie at base -
    // 10, while the middle spans about base - 1 to base + 11.
    cairo_move_to(cr, cx - 96 * s, base - 10 * s);
    cairo_curve_to(cr, cx - 88 * s, base + 18 * s, cx + 88 * s, base + 18 * s, cx + 96 * s, base - 10 * s);
    cairo_curve_to(cr, cx + 80 * s, base + 2 * s, cx - 80 * s, base + 2 * s, cx - 96 * s, base - 10 * s);
    cairo_close_path(cr);
    Body(c, Shade(felt, 0.9), cx - 96 * s, cx + 96 * s);
    auto crown = [=](cairo_t* p) {
      cairo_move_to(p, cx - 50 * s, base - 2 * s);
      cairo_line_to(p, cx - 56 * s, base - 118 * s);
      cairo_curve_to(p, cx - 26 * s, base - 125 * s, cx + 26 * s, base - 125 * s, cx + 56 * s,
                     base - 118 * s);
      cairo_line_to(p, cx + 50 * s, base - 2 * s);
      cairo_curve_to(p, cx + 20 * s, base + 7 * s, cx - 20 * s, base + 7 * s, cx - 50 * s, base - 2 * s);
      cairo_close_path(p);
    };
    crown(cr);
    Body(c, felt, cx - 56 * s, cx + 56 * s);
    // The flat lid is painted after the crown to cover its top edge. The band that follows reaches
    // up to base - 30, well clear of it.
    Ellipse(cr, cx, base - 119 * s, 56 * s, 8 * s);
    c.SetColor(Shade(felt, 1.2));
    cairo_fill_preserve(cr);
    c.Stroke(Shade(felt, 0.42), 4);
    cairo_new_path(cr);
    Band(c, crown, band, cx - 60 * s, cx + 60 * s, base + 8 * s, 38 * s);
  } else {
    cairo_move_to(cr, cx - 94 * s, base - 14 * s);
    cairo_curve_to(cr, cx - 86 * s, base + 16 * s, cx + 86 * s, base + 16 * s, cx + 94 * s, base - 14 * s);
    cairo_curve_to(cr, cx + 74 * s, base - 2 * s, cx - 74 * s, base - 2 * s, cx - 94 * s, base - 14 * s);
    cairo_close_path(cr);
    Body(c, Shade(felt, 0.9), cx - 94 * s, cx + 94 * s);
    auto dome = [=](cairo_t* p) {
      cairo_move_to(p, cx - 68 * s, base - 4 * s);
      // The control points sit at base - 114, but a cubic does not reach them: the top comes to
      // 0.25 * -4 + 0.75 * -114, about 86 above base.
      cairo_curve_to(p, cx - 75 * s, base - 114 * s, cx + 75 * s, base - 114 * s, cx + 68 * s, base - 4 * s);
      cairo_curve_to(p, cx + 26 * s, base + 7 * s, cx - 26 * s, base + 7 * s, cx - 68 * s, base - 4 * s);
      cairo_close_path(p);
    };
    dome(cr);
    Body(c, felt, cx - 72 * s, cx + 72 * s);
    Band(c, dome, band, cx - 80 * s, cx + 80 * s, base + 8 * s, 30 * s);
  }
  // A soft highlight on the crown.
  Ellipse(cr, cx - 22 * s, base - 62 * s, 10 * s, 22 * s);
  c.SetColor(Rgba{1, 1, 1, 0.18});
  cairo_fill(cr);
}

// A good's card: cream with a warm border.
void Card(ArtCanvas& c) {
  double m = 14, w = c.width() - 2 * m, h = c.height() - 2 * m;
  auto shape = [=](cairo_t* p) {
    cairo_new_path(p);
    double r = 34;
    cairo_new_sub_path(p);
    cairo_arc(p, m + w - r, m + r, r, -M_PI / 2, 0);
    cairo_arc(p, m + w - r, m + h - r, r, 0, M_PI / 2);
    cairo_arc(p, m + r, m + h - r, r, M_PI / 2, M_PI);
    cairo_arc(p, m + r, m + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(p);
  };
  // Shadow and card take their outline from the same lambda, which clears the path first and so
  // can run on either context.
  c.SoftShadow(shape, 0, 5, 7, SHADOW);
  shape(c.cr());
  c.FillVertical(CREAM, Shade(PARCHMENT, 0.96), m, m + h);
  c.Stroke(Shade(PARCHMENT, 0.72), 5);
  cairo_new_path(c.cr());
}

void SelectionRing(ArtCanvas& c) {
  double m = 8;
  c.RoundedRect(m, m, c.width() - 2 * m, c.height() - 2 * m, 38);
  // The wider dark stroke lies under the 8 wide gold one, leaving 3 of dark on both sides of it.
  // It reaches 7 out from an inset of 8, so it stays inside the canvas. Nothing is filled, so the
  // card shows through.
  c.Stroke(GOLD_DARK, 14);
  c.RoundedRect(m, m, c.width() - 2 * m, c.height() - 2 * m, 38);
  c.Stroke(GOLD, 8);
  cairo_new_path(c.cr());
}

void Lock(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  double cx = c.width() / 2.0;
  cairo_arc(cr, cx, c.height() / 2.0, c.width() * 0.46, 0, 2 * M_PI);
  c.SetColor(Rgba{0.16, 0.08, 0.03, 0.72});
  cairo_fill(cr);
  // The upper half of a circle, from (cx - 20, 50) over y = 30 to (cx + 20, 50). The body is
  // painted later from y = 48 down and hides both ends. These heights are fixed numbers meant for
  // the 128 canvas.
  cairo_arc(cr, cx, 50, 20, M_PI, 2 * M_PI);
  c.Stroke(Hex("#E8E2D6"), 9);
  cairo_new_path(cr);
  c.RoundedRect(cx - 30, 48, 60, 44, 8);
  c.FillVertical(Hex("#FFFFFF"), Hex("#CFC8BA"), 48, 92);
  cairo_new_path(cr);
  cairo_arc(cr, cx, 66, 6, 0, 2 * M_PI);
  c.SetColor(DARK_BROWN);
  cairo_fill(cr);
  // Starts at 68, inside the round hole that ends at 72, so the two join into one keyhole.
  cairo_rectangle(cr, cx - 3, 68, 6, 14);
  cairo_fill(cr);
}

// The price pill under a good; the coin is drawn on its left end.
void PricePill(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  double h = c.height() - 8;
  c.RoundedRect(4, 4, c.width() - 8, h, h / 2);
  c.FillVertical(Hex("#6B3F22"), Hex("#4A2A16"), 4, 4 + h);
  cairo_new_path(cr);
  // The coin shares the centre of the pill's round left end and is 6 smaller. At 72 high, h is 64,
  // the centre is (36, 36) and the radius 26.
  double r = h / 2 - 6, cy = 4 + h / 2, cx = 4 + h / 2;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  c.FillRadial(Hex("#FFE58A"), GOLD_DARK, cx - r * 0.3, cy - r * 0.3, 2, r);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  c.Stroke(Hex("#A56A0E"), 3);
  cairo_new_path(cr);
}

void Dot(ArtCanvas& c, Rgba fill, Rgba rim) {
  cairo_t* cr = c.cr();
  // The 4 wide rim reaches 2 beyond this radius, which leaves 2 free at the canvas edge.
  double r = c.width() / 2.0 - 4;
  cairo_arc(cr, c.width() / 2.0, c.height() / 2.0, r, 0, 2 * M_PI);
  c.SetColor(fill);
  cairo_fill_preserve(cr);
  c.Stroke(rim, 4);
  cairo_new_path(cr);
}

// The frame around the 3D preview: a wooden rim, the stage shows through the middle.
void StageFrame(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  double m = 10, w = c.width() - 2 * m, h = c.height() - 2 * m;
  // No shadow: the stage shows through the middle, which a shadow would darken.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  c.RoundedRect(m, m, w, h, 40);
  // Added to the same path as the outer rectangle. Under the even-odd rule the area inside both
  // counts as outside, so the fill leaves a ring 26 wide and an open middle.
  c.RoundedRect(m + 26, m + 26, w - 52, h - 52, 24);
  c.FillVertical(Hex("#B07A45"), Hex("#7A4A26"), m, m + h);
  cairo_new_path(cr);
  // The fill rule stays set in the context, so cairo's default is put back.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  c.RoundedRect(m + 26, m + 26, w - 52, h - 52, 24);
  c.Stroke(Hex("#5A3418"), 5);
  c.RoundedRect(m, m, w, h, 40);
  c.Stroke(Hex("#5A3418"), 5);
  cairo_new_path(cr);
}

// Wallpaper stripes over a warm wall, a wooden counter at the bottom.
void ShopBackdrop(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, c.width(), c.height());
  c.FillVertical(Hex("#F4D9A8"), Hex("#E3B77A"), 0, c.height());
  // At 540 wide this gives 12 stripes, the last from 528 to 546 and cut off by the canvas edge.
  for (int x = 0; x < c.width(); x += 48) {
    cairo_rectangle(cr, x, 0, 18, c.height());
    c.SetColor(Rgba{1, 1, 1, 0.12});
    cairo_fill(cr);
  }
  double counter = c.height() * 0.86;
  cairo_rectangle(cr, 0, counter, c.width(), c.height() - counter);
  c.FillVertical(Hex("#9A6335"), Hex("#6B3F22"), counter, c.height());
  // A lighter lip from 10 above the counter's top to 4 below it, covering the seam between wall
  // and wood.
  cairo_rectangle(cr, 0, counter - 10, c.width(), 14);
  c.SetColor(Hex("#C48A52"));
  cairo_fill(cr);
}

void Key(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  double cx = c.width() * 0.34, cy = c.height() * 0.5, r = c.width() * 0.2;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // Runs against the outer circle's direction, so the two windings cancel and the middle stays
  // open as the key's hole. Both arcs meet at angle 0, so the line joining them encloses no area.
  cairo_arc_negative(cr, cx, cy, r * 0.45, 2 * M_PI, 0);
  c.FillRadial(Hex("#DDEFFC"), Hex("#5A8FC0"), cx - r * 0.4, cy - r * 0.4, 2, r * 1.2);
  cairo_new_path(cr);
  // Begins at 0.9 of the radius, inside the bow, so that no gap opens between them. The two teeth
  // start at the shaft's centre line for the same reason, and one fill paints all three.
  cairo_rectangle(cr, cx + r * 0.9, cy - 7, c.width() * 0.44, 14);
  cairo_rectangle(cr, c.width() * 0.7, cy, 12, 22);
  cairo_rectangle(cr, c.width() * 0.82, cy, 12, 16);
  c.SetColor(Hex("#8DB9E0"));
  cairo_fill(cr);
}

}  // namespace

void AddShopArt(std::vector<ArtJob>& jobs) {
  for (const Style& style : STYLES) {
    // The job runs after this loop has moved on, so it holds its own copy of the row. The copied
    // pointers refer to string literals, which live as long as the program.
    Style s = style;
    jobs.push_back({std::string("shop_icon_") + s.id, 256, 256,
                    [s](ArtCanvas& c) { HatIcon(c, s.shape, Hex(s.felt), Hex(s.band)); }});
  }
  jobs.push_back({"shop_card", 300, 340, Card});
  // Same size as shop_card, so the ring lines up when laid over a card.
  jobs.push_back({"shop_selection", 300, 340, SelectionRing});
  jobs.push_back({"shop_lock", 128, 128, Lock});
  jobs.push_back({"shop_price", 240, 72, PricePill});
  jobs.push_back({"shop_dot_on", 48, 48, [](ArtCanvas& c) { Dot(c, GOLD, GOLD_DARK); }});
  jobs.push_back({"shop_dot_off", 48, 48, [](ArtCanvas& c) {
                    Dot(c, Rgba{1, 1, 1, 0.55}, Shade(PARCHMENT, 0.6));
                  }});
  jobs.push_back({"shop_stage_frame", 512, 360, StageFrame});
  jobs.push_back({"shop_backdrop", 540, 960, ShopBackdrop});
  jobs.push_back({"keys_icon_art", 128, 128, Key});
}

}  // namespace art
