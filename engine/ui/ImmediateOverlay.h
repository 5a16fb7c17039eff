// Immediate-mode controls over everything else on screen: the caller issues its boxes,
// labels and buttons every frame at rectangles in overlay units (origin top-left, y down,
// as immediate-mode GUIs lay out; one unit is `scale` screen pixels), and the UI renderer
// draws this frame's items above every canvas. Button answers true in the frame a press
// that began inside it is released inside it, with the mouse or the first finger. For
// example scenes and debug panels. Depends on core, input and the font.
//
// Wiring: one per Engine, made after the Engine and kept as long as it (like EventSystem):
//   auto overlay = std::make_unique<engine::ui::ImmediateOverlay>(engine);
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Font.h"

namespace engine::ui {

struct OverlayStyle {
  glm::vec4 buttonColor{0.35f, 0.2f, 0.1f, 0.92f};
  glm::vec4 buttonPressedColor{0.55f, 0.34f, 0.18f, 0.95f};
  glm::vec4 borderColor{0.98f, 0.86f, 0.62f, 1.0f};
  glm::vec4 textColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.6f};
  float border = 3.0f;           // overlay units
  float buttonFontSize = 36.0f;  // overlay units
  float labelFontSize = 28.0f;   // overlay units, when a label gives none
  std::string font = "DejaVuSans-Bold";
};

class ImmediateOverlay {
 public:
  // Hooks into `engine`'s input phase; throws std::logic_error if it already has one.
  explicit ImmediateOverlay(Engine& engine);
  ~ImmediateOverlay();
  ImmediateOverlay(const ImmediateOverlay&) = delete;
  ImmediateOverlay& operator=(const ImmediateOverlay&) = delete;

  // The overlay of `engine`, or null.
  static ImmediateOverlay* Of(const Engine& engine);

  // Screen pixels per overlay unit (a layout made for a wider screen is scaled down with it).
  float scale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale > 0.0f ? scale : 1.0f; }
  OverlayStyle& style() { return style_; }

  // A filled rectangle.
  void Box(glm::vec2 position, glm::vec2 size, glm::vec4 color);
  // Text left-aligned and centred vertically in the rectangle; fontSize 0 takes the style's.
  void Label(glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize = 0.0f);
  // A button with a centred caption; true in the frame it is clicked.
  bool Button(glm::vec2 position, glm::vec2 size, const std::string& caption);
  // Whether the press being followed (or released this frame) began on a button of the
  // last frame.
  bool IsPointerOverOverlay() const;

  // One thing to draw, in screen pixels with the origin bottom-left.
  struct Item {
    Rect rect;
    glm::vec4 color{1.0f};
    const TextLayout* text = nullptr;  // glyphs from the rectangle's bottom-left corner; null: a quad
  };
  // What the current frame issued, in order; empty when nothing was issued this frame.
  const std::vector<Item>& Items() const;

  // Where a rectangle of overlay units lands on the screen (pixels, origin bottom-left).
  Rect ToScreen(glm::vec2 position, glm::vec2 size) const;

 private:
  void BeginFrameIfNeeded();
  void OnInput();
  void AddText(const Rect& rect, const std::string& text, float pixelSize, TextAnchor alignment,
               glm::vec4 color);
  const TextLayout* LayoutOf(const std::string& text, float pixelSize, glm::vec2 rectSize,
                             TextAnchor alignment);

  Engine* engine_;
  bool isAttached_ = true;
  HandlerId inputHandler_ = 0;
  HandlerId shutdownHandler_ = 0;
  float scale_ = 1.0f;
  OverlayStyle style_;
  std::shared_ptr<Font> font_;
  bool fontFailed_ = false;

  std::int64_t itemsFrame_ = -1;
  std::vector<Item> items_;
  std::vector<Rect> buttons_, lastButtons_;  // this frame's and the last frame's, screen pixels
  // Layouts live for the frame after their last use, so items can point at them.
  struct CachedLayout {
    TextLayout layout;
    std::int64_t usedFrame = 0;
  };
  std::map<std::string, CachedLayout> layouts_;

  bool isPressed_ = false;     // a press is being followed
  bool isReleased_ = false;    // it ended this frame
  glm::vec2 pressAt_{0.0f};    // screen pixels
  glm::vec2 pointerAt_{0.0f};  // screen pixels
};

}  // namespace engine::ui
