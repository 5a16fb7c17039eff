// Forward declarations of the UI module.
#pragma once

namespace engine::ui {
class Button;
class Canvas;
class EventSystem;
class Image;
class RectMask;
class ScrollRect;
class Slider;
class Toggle;
class ToggleGroup;
struct ColorBlock;
struct PointerEventData;
}  // namespace engine::ui
