// The hint line that travels over the trade's price slider: a bright chevron pointing the way
// the handle moves, with a dark rim so it reads over the slider's frame and fill.
#include <cmath>

#include "content/art/ArtJobs.h"

namespace art {

namespace {

using namespace palette;

void HintLine(ArtCanvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  auto chevron = [=](cairo_t* s) {
    cairo_move_to(s, w * 0.3, h * 0.14);
    cairo_line_to(s, w * 0.72, h * 0.5);
    cairo_line_to(s, w * 0.3, h * 0.86);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.SoftShadow(
      [=](cairo_t* s) {
        chevron(s);
        cairo_set_line_width(s, w * 0.3);
        cairo_set_line_cap(s, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(s, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(s);  // the shadow of the stroke; the fill that follows finds no path
      },
      0, 2, 4, SHADOW);
  chevron(cr);
  c.Stroke(BROWN, w * 0.3);
  c.Stroke(Hex("#FFE9A8"), w * 0.19);
  c.Stroke({1, 1, 1, 1}, w * 0.08);
  cairo_new_path(cr);
}

}  // namespace

void AddHintLineArt(std::vector<ArtJob>& jobs) {
  jobs.push_back({"trade_hint_line", 96, 128, HintLine});
}

}  // namespace art
