/*
 * Collects each frame's boxes, labels and buttons as screen-space quads and text, and follows one
 * press so that buttons can answer clicks. The first control issued in a frame starts a new item
 * list and later ones append to it in drawing order. Controls read the press state that the input
 * hook last recorded. Text items point into the layout cache, so an entry must stay there as long
 * as an item uses it.
 */
#include "engine/ui/ImmediateOverlay.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::ui {
namespace {

std::vector<std::pair<const Engine*, ImmediateOverlay*>>& Registry() {
  static std::vector<std::pair<const Engine*, ImmediateOverlay*>> overlays;
  return overlays;
}

glm::vec4 Darker(glm::vec4 color) {
  return {color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a};
}

}  // namespace

ImmediateOverlay::ImmediateOverlay(Engine& engine) : engine_(&engine) {
  // Checked before anything is registered, so a throw here leaves no registry entry or handler
  // behind.
  if (Of(engine) != nullptr) throw std::logic_error("the engine already has an immediate overlay");
  Registry().emplace_back(&engine, this);
  inputHandler_ = engine.onInput.Add([this] { OnInput(); });
  // The engine may go first: stop following it then.
  shutdownHandler_ = engine.onShutdown.Add([this] {
    if (!isAttached_) return;
    engine_->onInput.Remove(inputHandler_);
    // Keeps the destructor from touching engine_, which may be gone by then.
    isAttached_ = false;
  });
}

ImmediateOverlay::~ImmediateOverlay() {
  auto& registry = Registry();
  for (auto it = registry.begin(); it != registry.end(); ++it)
    if (it->second == this) {
      registry.erase(it);
      break;
    }
  if (isAttached_) {
    engine_->onInput.Remove(inputHandler_);
    engine_->onShutdown.Remove(shutdownHandler_);
  }
}

ImmediateOverlay* ImmediateOverlay::Of(const Engine& engine) {
  for (const auto& [owner, overlay] : Registry())
    if (owner == &engine) return overlay;
  return nullptr;
}

void ImmediateOverlay::OnInput() {
  const Input& input = engine_->input();
  pointerAt_ = input.mousePosition();
  isReleased_ = false;
  // The press is handled before the release, so a tap that goes down and up within one frame still
  // counts.
  if (input.GetMouseButtonDown(0)) {
    isPressed_ = true;
    pressAt_ = pointerAt_;
  }
  if (input.GetMouseButtonUp(0) && isPressed_) {
    isPressed_ = false;
    isReleased_ = true;
  }
}

void ImmediateOverlay::BeginFrameIfNeeded() {
  std::int64_t frame = engine_->frameIndex();
  // Only the first control of a frame gets past this line.
  if (frame == itemsFrame_) return;
  itemsFrame_ = frame;
  items_.clear();
  lastButtons_.swap(buttons_);
  buttons_.clear();
  // A layout survives one unused frame: at frame 10 an entry last used in frame 9 stays and one
  // from frame 8 goes. Items pointing at erased entries were cleared above.
  for (auto it = layouts_.begin(); it != layouts_.end();)
    it = it->second.usedFrame + 1 < frame ? layouts_.erase(it) : std::next(it);
}

const std::vector<ImmediateOverlay::Item>& ImmediateOverlay::Items() const {
  static const std::vector<Item> none;
  // An older list is withheld, so controls vanish once the caller stops issuing them.
  return itemsFrame_ == engine_->frameIndex() ? items_ : none;
}

Rect ImmediateOverlay::ToScreen(glm::vec2 position, glm::vec2 size) const {
  float screenHeight = static_cast<float>(engine_->input().screenSize().y);
  Rect rect;
  rect.size = size * scale_;
  // Flips y and measures from the lower edge: at screen height 1080 and scale 0.5, y 20 with
  // height 40 gives 1080 - 60 * 0.5 = 1050.
  rect.min = {position.x * scale_, screenHeight - (position.y + size.y) * scale_};
  return rect;
}

void ImmediateOverlay::Box(glm::vec2 position, glm::vec2 size, glm::vec4 color) {
  BeginFrameIfNeeded();
  items_.push_back({ToScreen(position, size), color, nullptr});
}

void ImmediateOverlay::Label(glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize) {
  BeginFrameIfNeeded();
  float pixels = (fontSize > 0.0f ? fontSize : style_.labelFontSize) * scale_;
  AddText(ToScreen(position, size), text, pixels, TextAnchor::MiddleLeft, style_.textColor);
}

bool ImmediateOverlay::Button(glm::vec2 position, glm::vec2 size, const std::string& caption) {
  BeginFrameIfNeeded();
  Rect rect = ToScreen(position, size);
  buttons_.push_back(rect);
  // A click needs both the press point and the current pointer inside. Sliding off shows the
  // button unpressed, and sliding back before release makes it count again.
  bool pressedHere = (isPressed_ || isReleased_) && rect.Contains(pressAt_);
  bool isDown = isPressed_ && pressedHere && rect.Contains(pointerAt_);
  float border = style_.border * scale_;
  glm::vec4 fill = isDown ? style_.buttonPressedColor : style_.buttonColor;
  items_.push_back({rect, style_.borderColor, nullptr});
  Rect inner{rect.min + glm::vec2(border), rect.size - glm::vec2(2.0f * border)};
  items_.push_back({inner, Darker(fill), nullptr});
  // A lighter upper part reads as a raised face.
  Rect face{inner.min + glm::vec2(0.0f, inner.size.y * 0.12f), {inner.size.x, inner.size.y * 0.88f}};
  // y points up here, so the uncovered darker 12% is a strip along the bottom.
  items_.push_back({face, fill, nullptr});
  AddText(rect, caption, style_.buttonFontSize * scale_, TextAnchor::MiddleCenter, style_.textColor);
  return isReleased_ && pressedHere && rect.Contains(pointerAt_);
}

bool ImmediateOverlay::IsPointerOverOverlay() const {
  if (!isPressed_ && !isReleased_) return false;
  const std::vector<Rect>& buttons = itemsFrame_ == engine_->frameIndex() ? buttons_ : lastButtons_;
  for (const Rect& rect : buttons)
    if (rect.Contains(pressAt_)) return true;
  return false;
}

void ImmediateOverlay::AddText(const Rect& rect, const std::string& text, float pixelSize,
                               TextAnchor alignment, glm::vec4 color) {
  if (text.empty()) return;
  const TextLayout* layout = LayoutOf(text, pixelSize, rect.size, alignment);
  if (layout == nullptr) return;
  // The shadow falls right and down, at least one pixel: 36-pixel text gives 2.16, rounded to 2.
  float offset = std::max(1.0f, std::round(pixelSize * 0.06f));
  items_.push_back({{rect.min + glm::vec2(offset, -offset), rect.size}, style_.shadowColor, layout});
  items_.push_back({rect, color, layout});
}

const TextLayout* ImmediateOverlay::LayoutOf(const std::string& text, float pixelSize, glm::vec2 rectSize,
                                             TextAnchor alignment) {
  // One failure is remembered, so loading and its log message are not repeated for every label.
  if (!font_ && !fontFailed_) {
    try {
      font_ = Font::Load(engine_->resources(), style_.font);
    } catch (const std::exception& error) {
      fontFailed_ = true;
      Log::Error(std::string("Overlay: no font, labels are not drawn: ") + error.what());
    }
  }
  if (!font_) return nullptr;
  pixelSize = std::round(pixelSize);
  // The separators keep neighbouring parts from running together, as text "A1" at size 2 and "A"
  // at size 12 would.
  std::string key = text + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(rectSize.x) + '\x1f' +
                    std::to_string(rectSize.y) + '\x1f' + std::to_string(static_cast<int>(alignment));
  // Map nodes do not move when others are inserted, so pointers handed out earlier in the frame
  // stay valid.
  CachedLayout& cached = layouts_[key];
  if (cached.layout.atlas == nullptr && cached.layout.quads.empty()) {
    TextLayoutSettings settings;
    settings.pixelSize = pixelSize;
    settings.rectSize = rectSize;
    settings.alignment = alignment;
    settings.wrap = false;
    cached.layout = font_->Layout(text, settings);
  }
  cached.usedFrame = itemsFrame_;
  return &cached.layout;
}

}  // namespace engine::ui
