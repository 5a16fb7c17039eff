/*
 * Writes the CSV one row behind the frames: Add keeps the new frame's numbers in pending_ and
 * writes the previous row with the GPU time that has just arrived. Close writes the row still
 * held, and while no file is open both do nothing.
 */
#include "program/FrameStats.h"

#include <unistd.h>

#include <cstdio>

namespace program {
namespace {

double Mib(std::int64_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

bool FrameStats::Open(const std::string& path, const std::string& deviceName,
                      const engine::GpuFrameInfo& info, std::string* error) {
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) {
    if (error != nullptr) *error = "--frame-stats: cannot write " + path;
    return false;
  }
  out_ << "# milliner frame stats, " << deviceName << " device; "
       << (info.hasGpuTimer ? "gpu_ms from GL timer queries"
                            : "gpu_ms empty: this device has no GPU timer queries")
       << "; cpu_ms is frame_ms less the wait for the GPU\n";
  out_ << "frame,frame_ms,cpu_ms,gpu_ms,rss_mib,gpu_texture_mib,gpu_buffer_mib\n";
  return true;
}

void FrameStats::Add(std::int64_t frame, double frameMs, const engine::GpuFrameInfo& info) {
  if (!out_.is_open()) return;
  if (pending_) Write(*pending_, info.gpuMilliseconds);
  Row row;
  row.frame = frame;
  row.frameMs = frameMs;
  // A frame of 16.7 ms with a wait of 12.2 gives 4.5; a wait longer than the frame gives 0, not a
  // negative time.
  row.cpuMs = frameMs > info.waitMilliseconds ? frameMs - info.waitMilliseconds : 0.0;
  row.rss = ResidentBytes();
  row.textureBytes = info.textureBytes;
  row.bufferBytes = info.bufferBytes;
  pending_ = row;
}

void FrameStats::Close() {
  if (!out_.is_open()) return;
  // A negative time makes Write leave the gpu_ms field empty while keeping its comma, so the
  // columns stay in place.
  if (pending_) Write(*pending_, -1.0);
  pending_.reset();
  out_.close();
}

void FrameStats::Write(const Row& row, double gpuMs) {
  char line[160];
  char gpu[32] = "";
  if (gpuMs >= 0.0) std::snprintf(gpu, sizeof gpu, "%.3f", gpuMs);
  std::snprintf(line, sizeof line, "%lld,%.3f,%.3f,%s,%.1f,%.1f,%.1f\n", static_cast<long long>(row.frame),
                row.frameMs, row.cpuMs, gpu, Mib(row.rss), Mib(row.textureBytes), Mib(row.bufferBytes));
  out_ << line;
}

std::int64_t FrameStats::ResidentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  long long size = 0, resident = 0;
  // The numbers are in pages, the second being the resident ones: 25600 pages of 4096 bytes make
  // 100 MiB. The first is read only to get past it.
  const int read = std::fscanf(statm, "%lld %lld", &size, &resident);
  std::fclose(statm);
  return read == 2 ? resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace program
