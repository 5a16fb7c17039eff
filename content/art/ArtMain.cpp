// milliner_art OUTPUT_DIR: draws every sprite and texture of the game as PNG files into
// OUTPUT_DIR/textures. Runs at build time; exits non-zero with a message if any file
// cannot be written. milliner_art --sheet OUT.png IN.png... tiles pictures on one
// checkered sheet, for looking at the art.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/ArtJobs.h"

namespace {

// Turns a list of drawing jobs into PNG files: main gathers the jobs into one vector, then gives
// each a fresh canvas, lets it draw and saves the result into a directory created beforehand. The
// sheet mode is tested before the argument count and goes to ContactSheet, which scales existing
// pictures into a grid of cells and gives up, writing no sheet, at the first one it cannot read.
int ContactSheet(const std::string& out, const std::vector<std::string>& inputs) {
  const int cell = 200, columns = 6;
  // Rounds up, so 7 pictures take (7 + 5) / 6 = 2 rows. No pictures give 0, which the max below
  // raises to 1 so that the sheet has a height.
  int rows = (static_cast<int>(inputs.size()) + columns - 1) / columns;
  art::ArtCanvas sheet(cell * columns, cell * std::max(rows, 1));
  cairo_t* cr = sheet.cr();
  for (int y = 0; y < sheet.height(); y += 20)
    for (int x = 0; x < sheet.width(); x += 20) {
      cairo_rectangle(cr, x, y, 20, 20);
      sheet.SetColor(((x + y) / 20) % 2 ? art::Hex("#B0B0B0") : art::Hex("#D8D8D8"));
      cairo_fill(cr);
    }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(inputs[i].c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "milliner_art: cannot read %s\n", inputs[i].c_str());
      cairo_surface_destroy(image);
      return 1;
    }
    double w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    // The longer side fills 192 of the cell's 200 pixels: a 512x384 picture is scaled by 0.375 to
    // 192x144.
    double scale = (cell - 8) / std::max(w, h);
    // Without this save and its restore, the offsets and scales of successive pictures would pile
    // up.
    cairo_save(cr);
    cairo_translate(cr, static_cast<double>(i % columns) * cell + 4,
                    static_cast<double>(i / columns) * cell + 4);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
  }
  return sheet.Save(out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--sheet")
    return ContactSheet(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  if (argc != 2) {
    std::fprintf(stderr, "usage: milliner_art OUTPUT_DIR\n");
    return 2;
  }
  std::filesystem::path folder = std::filesystem::path(argv[1]) / "textures";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "milliner_art: cannot create %s: %s\n", folder.string().c_str(),
                 error.message().c_str());
    return 1;
  }
  std::vector<art::ArtJob> jobs;
  art::AddUiArt(jobs);
  art::AddStepIcons(jobs);
  art::AddHatArt(jobs);
  art::AddSurfaceArt(jobs);
  art::AddFaceArt(jobs);
  art::AddHintLineArt(jobs);
  art::AddRateArt(jobs);
  art::AddQuestArt(jobs);
  art::AddShopArt(jobs);
  int failures = 0;
  for (const art::ArtJob& job : jobs) {
    art::ArtCanvas canvas(job.width, job.height);
    job.draw(canvas);
    // A failed save is only counted, so the remaining pictures are still drawn and each failure
    // gets its message.
    if (!canvas.Save((folder / (job.name + ".png")).string())) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
