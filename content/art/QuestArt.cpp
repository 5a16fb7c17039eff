// Sprites of the quest module's windows and banner: window panel, quest cards (open,
// done and the golden extra-reward card), the unlock banner, a grey button and bar fill for
// what cannot be claimed yet, a check mark, and the example scene's backdrop.
#include <cmath>

#include "content/art/ArtJobs.h"

namespace art {

namespace {

using namespace palette;

// Appends the outline clockwise from the top right corner; cairo joins each arc to the end of the
// one before with a straight line, and that draws the sides. The new sub-path keeps the first arc
// from being tied to an older point. Keep r at or below half the shorter side, or the corner arcs
// overlap.
void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// A rounded card with a soft shadow, a vertical gradient and a rim.
void QuestCard(ArtCanvas& c, Rgba top, Rgba bottom, Rgba rim, double radius, double margin, double rimWidth) {
  // The extra 4 leaves more room below the card than above it: a 940 x 200 row with margin 10 gets
  // a 920 x 176 card that ends at y = 186, with 14 free under it.
  double m = margin, w = c.width() - 2 * m, h = c.height() - 2 * m - 4;
  cairo_t* cr = c.cr();
  c.SoftShadow([=](cairo_t* s) { RoundedPath(s, m, m, w, h, radius); }, 0, 5, 6, SHADOW);
  RoundedPath(cr, m, m, w, h, radius);
  c.FillVertical(top, bottom, m, m + h);
  c.Stroke(rim, rimWidth);
  cairo_new_path(cr);
}

void WindowPanel(ArtCanvas& c) {
  QuestCard(c, CREAM, PARCHMENT, BROWN, 48, 20, 10);
  cairo_t* cr = c.cr();
  // A header band across the top and a stitched inner border.
  double m = 20;
  cairo_save(cr);
  // Must repeat the margin, the radius and the 4 that QuestCard used above, so that the header is
  // cut exactly to the card's rounded top corners.
  RoundedPath(cr, m, m, c.width() - 2 * m, c.height() - 2 * m - 4, 48);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, c.width(), 190);
  c.FillVertical(Shade(ORANGE, 1.1), ORANGE_DARK, 0, 190);
  cairo_new_path(cr);
  // Runs from 186 to 194 and so covers the band's lower edge at 190.
  cairo_rectangle(cr, 0, 186, c.width(), 8);
  c.SetColor(BROWN);
  cairo_fill(cr);
  cairo_restore(cr);
  // On the 1000 x 1500 canvas this spans x 38 to 962 and y 212 to 1458, which is 18 inside the
  // card at the sides and at the bottom.
  RoundedPath(cr, m + 18, 212, c.width() - 2 * m - 36, c.height() - 212 - m - 22, 30);
  const double dashes[] = {16, 10};
  cairo_set_dash(cr, dashes, 2, 0);
  c.Stroke(Shade(PARCHMENT, 0.75), 4);
  // The dash pattern stays in the context after a stroke, so it is switched back to solid for
  // whatever is drawn next.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
}

void Banner(ArtCanvas& c) {
  QuestCard(c, Hex("#5A3420"), DARK_BROWN, GOLD, 40, 12, 8);
  cairo_t* cr = c.cr();
  RoundedPath(cr, 26, 24, c.width() - 52, c.height() * 0.32, 24);
  c.SetColor({1, 1, 1, 0.1});
  cairo_fill(cr);
  // Round badge on the left for the icon.
  double cx = c.height() * 0.55, cy = c.height() / 2.0 - 2, r = c.height() * 0.34;
  // On the 220 high banner the centre is (121, 108) and the radius 74.8. The 2 taken off cy puts
  // the badge on the middle of the card, which runs from y = 12 to 204.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  c.FillRadial(Shade(GOLD, 1.3), GOLD_DARK, cx - r * 0.3, cy - r * 0.3, r * 0.1, r * 1.1);
  c.Stroke(Shade(GOLD_DARK, 0.8), 5);
  cairo_new_path(cr);
}

void CheckMark(ArtCanvas& c) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.42;
  cairo_t* cr = c.cr();
  c.SoftShadow([=](cairo_t* s) { cairo_arc(s, cx, cy, r, 0, 2 * M_PI); }, 0, 3, 3, SHADOW);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  c.FillRadial(Shade(GREEN, 1.25), GREEN_DARK, cx - r * 0.3, cy - r * 0.3, r * 0.1, r * 1.1);
  c.Stroke(Shade(GREEN_DARK, 0.8), r * 0.08);
  // Without this the white stroke below would also run round the disc.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.5, cy + r * 0.02);
  cairo_line_to(cr, cx - r * 0.12, cy + r * 0.4);
  cairo_line_to(cr, cx + r * 0.55, cy - r * 0.38);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.Stroke({1, 1, 1, 1}, r * 0.22);
  cairo_new_path(cr);
}

void GreyButton(ArtCanvas& c) {
  double m = 14, w = c.width() - 2 * m, h = c.height() - 2 * m - 8;
  cairo_t* cr = c.cr();
  c.SoftShadow([=](cairo_t* s) { RoundedPath(s, m, m, w, h, h * 0.42); }, 0, 6, 7, SHADOW);
  RoundedPath(cr, m, m, w, h, h * 0.42);
  c.FillVertical(Hex("#C9C2BA"), Hex("#9A928A"), m, m + h);
  c.Stroke(Hex("#7A736C"), 6);
  cairo_new_path(cr);
}

void GreyFill(ArtCanvas& c) {
  double m = 13, w = c.width() - 2 * m, h = c.height() - 2 * m - 4;
  cairo_t* cr = c.cr();
  RoundedPath(cr, m, m, w, h, h / 2);
  c.FillVertical(Hex("#D8D2CA"), Hex("#A39B92"), m, m + h);
  cairo_new_path(cr);
}

// Warm gradient with faint diagonal rows of small hats.
void QuestBackdrop(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, c.width(), c.height());
  c.FillVertical(Hex("#F3C98B"), Hex("#C7794A"), 0, c.height());
  cairo_new_path(cr);
  c.SetColor({1, 1, 1, 0.09});
  // The counts suit the 540 x 960 canvas: x reaches 560, or 600 in the shifted odd rows, and y
  // reaches 1070. A larger canvas needs more rows and columns.
  for (int row = 0; row < 14; ++row)
    for (int col = 0; col < 8; ++col) {
      double x = col * 80.0 + (row % 2) * 40.0, y = row * 80.0 + 30.0;
      cairo_rectangle(cr, x - 11, y - 16, 22, 20);
      cairo_save(cr);
      cairo_translate(cr, x, y + 5);
      cairo_scale(cr, 22, 6);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      // The scale is undone before the fill, but the path keeps its points, so the brim stays 44 x
      // 12. Crown and brim are filled as one path, since two translucent fills would show a
      // brighter patch where they overlap.
      cairo_restore(cr);
      cairo_fill(cr);
    }
}

}  // namespace

void AddQuestArt(std::vector<ArtJob>& jobs) {
  jobs.push_back({"ui_quest_window", 1000, 1500, WindowPanel});
  jobs.push_back({"ui_quest_row", 940, 200,
                  [](ArtCanvas& c) { QuestCard(c, Hex("#FFFBF2"), CREAM, BROWN, 30, 10, 6); }});
  jobs.push_back({"ui_quest_row_done", 940, 200, [](ArtCanvas& c) {
                    QuestCard(c, Hex("#E4DED6"), Hex("#CFC7BE"), Hex("#9A928A"), 30, 10, 6);
                  }});
  jobs.push_back({"ui_quest_extra", 940, 260,
                  [](ArtCanvas& c) { QuestCard(c, Shade(GOLD, 1.25), GOLD, GOLD_DARK, 34, 10, 7); }});
  jobs.push_back({"ui_quest_banner", 900, 220, Banner});
  jobs.push_back({"ui_button_rect_grey", 384, 160, GreyButton});
  jobs.push_back({"ui_progress_fill_grey", 512, 72, GreyFill});
  jobs.push_back({"ui_icon_check", 128, 128, CheckMark});
  jobs.push_back({"ui_quest_backdrop", 540, 960, QuestBackdrop});
}

}  // namespace art
