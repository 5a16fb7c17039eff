// Frame statistics a maintainer can read: one CSV row per frame with its wall and CPU
// milliseconds, the GPU's milliseconds for it (GL timer queries, when the context has them),
// the process's resident memory and the GPU storage the device holds. Also feeds the F3
// frame graph. Knows the render device only through its GPU frame info.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "engine/render/RenderDevice.h"

namespace program {

class FrameStats {
 public:
  // Starts the file at `path` with a comment line about the device and the column header;
  // false with a reason when it cannot be written.
  bool Open(const std::string& path, const std::string& deviceName, const engine::GpuFrameInfo& info,
            std::string* error);
  bool isOpen() const { return out_.is_open(); }
  // One frame: its index, wall milliseconds from start to presented, and the device's info
  // read after it was drawn (whose GPU time is the previous frame's, so each row is written
  // a frame late, when its GPU time is known).
  void Add(std::int64_t frame, double frameMs, const engine::GpuFrameInfo& info);
  // Writes the last row (its GPU time unknown) and closes the file.
  void Close();

  // Resident memory of this process in bytes (0 where /proc is not there).
  static std::int64_t ResidentBytes();

 private:
  struct Row {
    std::int64_t frame = 0;
    double frameMs = 0.0, cpuMs = 0.0;
    std::int64_t rss = 0, textureBytes = 0, bufferBytes = 0;
  };
  void Write(const Row& row, double gpuMs);
  std::ofstream out_;
  std::optional<Row> pending_;
};

}  // namespace program
