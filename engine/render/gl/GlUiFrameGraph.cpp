// The frame-time graph (F3), drawn by the UI renderer over everything else: a dark panel in
// the bottom-right corner with one bar per frame for its CPU time (green within a 60 Hz frame,
// amber within two, red beyond), a light-blue mark per frame for its GPU time, guide lines at
// 16.7 and 33.3 ms, and the last half second's averages written above.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Font.h"
#include "engine/render/gl/GlUiRenderer.h"

namespace engine::gl {
namespace {

constexpr float FULL_SCALE_MS = 33.3f;  // the graph's height
const glm::vec4 PANEL{0.07f, 0.07f, 0.09f, 0.8f};
const glm::vec4 GUIDE{1.0f, 1.0f, 1.0f, 0.28f};
const glm::vec4 FAST{0.36f, 0.82f, 0.45f, 1.0f};
const glm::vec4 SLOW{0.96f, 0.72f, 0.25f, 1.0f};
const glm::vec4 TOO_SLOW{0.93f, 0.33f, 0.30f, 1.0f};
const glm::vec4 GPU{0.45f, 0.75f, 1.0f, 1.0f};
const glm::vec4 LABEL{0.94f, 0.94f, 0.94f, 1.0f};

}  // namespace

void GlUiRenderer::Rectangle(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
  Vertex a{min, {0, 0}, color}, b{{max.x, min.y}, {1, 0}, color};
  Vertex c{max, {1, 1}, color}, d{{min.x, max.y}, {0, 1}, color};
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void GlUiRenderer::RenderFrameGraph(const FrameGraph& graph, glm::ivec2 targetSize, Font* font) {
  const Stats uiStats = stats_;  // the UI's own figures stay the UI's
  vertices_.clear();
  batches_.clear();
  // One unit is a pixel on a phone-sized screen and grows with larger ones.
  const float unit = std::max(1.0f, std::floor(std::min(targetSize.x / 540.0f, targetSize.y / 960.0f)));
  const float barWidth = 2.0f * unit, pad = 8.0f * unit, graphHeight = 64.0f * unit,
              labelHeight = 20.0f * unit;
  const glm::vec2 size{FrameGraph::CAPACITY * barWidth + 2.0f * pad, graphHeight + labelHeight + 2.0f * pad};
  const glm::vec2 origin{static_cast<float>(targetSize.x) - pad - size.x,
                         pad};  // the panel's bottom-left corner
  const glm::vec2 graphMin = origin + glm::vec2(pad);
  const Clip screen{{0, 0}, targetSize};

  Use(textureName_(nullptr), screen);
  Rectangle(origin, origin + size, PANEL);
  auto heightOf = [&](float ms) { return std::clamp(ms / FULL_SCALE_MS, 0.0f, 1.0f) * graphHeight; };
  for (float guide : {16.7f, FULL_SCALE_MS}) {
    float y = graphMin.y + std::round(heightOf(guide));
    Rectangle({graphMin.x, y - unit}, {graphMin.x + FrameGraph::CAPACITY * barWidth, y}, GUIDE);
  }
  float cpuSum = 0.0f, gpuSum = 0.0f;
  int averaged = 0, gpuKnown = 0;
  for (int age = 0; age < graph.count(); ++age) {
    const float cpu = graph.cpuAt(age), gpu = graph.gpuAt(age);
    const float x = graphMin.x + static_cast<float>(FrameGraph::CAPACITY - 1 - age) * barWidth;
    const glm::vec4 color = cpu <= 16.7f ? FAST : cpu <= FULL_SCALE_MS ? SLOW : TOO_SLOW;
    Rectangle({x, graphMin.y}, {x + barWidth - unit * 0.5f, graphMin.y + std::max(unit, heightOf(cpu))},
              color);
    if (gpu >= 0.0f) {
      float y = graphMin.y + heightOf(gpu);
      Rectangle({x, y - unit}, {x + barWidth, y + unit}, GPU);
    }
    if (age < 30) {
      cpuSum += cpu;
      ++averaged;
      if (gpu >= 0.0f) {
        gpuSum += gpu;
        ++gpuKnown;
      }
    }
  }

  if (font != nullptr && averaged > 0) {
    char label[96];
    if (gpuKnown > 0)
      std::snprintf(label, sizeof label, "CPU %.1f ms   GPU %.1f ms", cpuSum / static_cast<float>(averaged),
                    gpuSum / static_cast<float>(gpuKnown));
    else
      std::snprintf(label, sizeof label, "CPU %.1f ms   GPU -", cpuSum / static_cast<float>(averaged));
    TextLayoutSettings settings;
    settings.pixelSize = 14.0f * unit;
    settings.rectSize = {size.x - 2.0f * pad, labelHeight};
    settings.wrap = false;
    TextLayout layout = font->Layout(label, settings);
    if (layout.atlas && !layout.quads.empty()) {
      Use(textureName_(layout.atlas.get()), screen);
      const glm::vec2 at = glm::round(glm::vec2(graphMin.x, graphMin.y + graphHeight + pad * 0.5f));
      for (const GlyphQuad& q : layout.quads) {
        Vertex a{at + q.min, q.uvMin, LABEL},
            b{at + glm::vec2(q.max.x, q.min.y), {q.uvMax.x, q.uvMin.y}, LABEL};
        Vertex c{at + q.max, q.uvMax, LABEL},
            d{at + glm::vec2(q.min.x, q.max.y), {q.uvMin.x, q.uvMax.y}, LABEL};
        Triangle(a, b, c);
        Triangle(a, c, d);
      }
    }
  }
  Flush(targetSize);
  stats_ = uiStats;
}

}  // namespace engine::gl
