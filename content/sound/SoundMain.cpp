// milliner_sound PARAMETER_DIR OUTPUT_DIR: renders every sound whose parameters are a JSON
// file in PARAMETER_DIR into OUTPUT_DIR/sounds/<name>.wav. Runs at build time; exits
// non-zero naming the file and field when parameters are wrong or a file cannot be written.
// With --report it also prints each sound's levels (peak, loudness, brightness, seam).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/sound/SoundSynth.h"

namespace fs = std::filesystem;

// One bad parameter file doesn't stop the run: its error is printed, the loop goes on to the next
// file, and the exit code turns to 1 at the end. Wrong arguments exit with 2 before anything is
// created.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The flag is taken out wherever it stands, so the two folders keep their order around it.
  const bool isReport = std::find(args.begin(), args.end(), "--report") != args.end();
  args.erase(std::remove(args.begin(), args.end(), "--report"), args.end());
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: milliner_sound [--report] PARAMETER_DIR OUTPUT_DIR\n");
    return 2;
  }
  const fs::path folder = fs::path(args[1]) / "sounds";
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "milliner_sound: cannot create %s: %s\n", folder.string().c_str(),
                 error.message().c_str());
    return 1;
  }
  std::vector<fs::path> files;
  // When the folder can't be opened, the iterator is empty and the error code set, so the check
  // below handles that and an empty folder alike.
  for (const fs::directory_entry& entry : fs::directory_iterator(args[0], error))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (error || files.empty()) {
    std::fprintf(stderr, "milliner_sound: no sound parameters in %s\n", args[0].c_str());
    return 1;
  }
  // Directory order is unspecified; sorting keeps the report and the error messages in the same
  // order on each run.
  std::sort(files.begin(), files.end());
  int failures = 0;
  for (const fs::path& file : files) {
    const std::string name = file.stem().string();
    try {
      std::ifstream in(file);
      std::stringstream text;
      text << in.rdbuf();
      // Parsing without exceptions marks bad text as discarded. A file that can't be opened gives
      // empty text and ends up here too.
      const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
      if (document.is_discarded()) throw std::runtime_error(name + ": malformed JSON");
      const std::vector<float> samples =
          content::sound::Render(content::sound::ParseSound(document, file.string()));
      const std::string bytes = content::sound::EncodeWav(samples, content::sound::SAMPLE_RATE);
      // Binary mode matters on Windows, where text mode would add a byte before each 0x0A in the
      // samples.
      std::ofstream out(folder / (name + ".wav"), std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) throw std::runtime_error((folder / (name + ".wav")).string() + ": cannot be written");
      if (isReport) {
        const content::sound::Levels l = content::sound::Measure(samples);
        std::printf(
            "%-18s %6.2f s  peak %.3f  rms %6.1f dB  step %.3f  seam %.4f  start %.4f  end %.4f  ~%5.0f Hz\n",
            name.c_str(), static_cast<double>(samples.size()) / content::sound::SAMPLE_RATE,
            static_cast<double>(l.peak), static_cast<double>(l.rmsDb), static_cast<double>(l.largestStep),
            static_cast<double>(l.seamStep), static_cast<double>(l.startLevel),
            static_cast<double>(l.endLevel), static_cast<double>(l.centroidHz));
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "milliner_sound: %s\n", e.what());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
