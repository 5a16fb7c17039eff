// Shared pieces of the UI tests: an engine with an 800x600 screen and an event system,
// helpers that build rectangles in screen pixels, a component that journals every pointer
// event it gets, and pointer input sent through the engine's frame like a platform would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui::testing {

// Every event of every Recorder, as "<object>.<event>", in order.
inline std::vector<std::string> journal;

class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData& d) override { Record("down", d); }
  void OnPointerUp(PointerEventData& d) override { Record("up", d); }
  void OnPointerClick(PointerEventData& d) override { Record("click", d); }
  void OnBeginDrag(PointerEventData& d) override { Record("beginDrag", d); }
  void OnDrag(PointerEventData& d) override { Record("drag", d); }
  void OnEndDrag(PointerEventData& d) override { Record("endDrag", d); }

  PointerEventData last;

 private:
  void Record(const char* what, PointerEventData& d) {
    journal.push_back(name() + "." + what);
    last = d;
  }
};

// Only clicks: for objects that must not take drags or presses.
class ClickRecorder : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData& /*d*/) override { journal.push_back(name() + ".click"); }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() : engine(std::string(MILLINER_SOURCE_DIR) + "/tests/engine/ui/assets"), events(engine) {
    Log::SetEchoToStderr(false);
    RegisterUiTypes(engine.types());
    engine.input().SetScreenSize({800, 600});
    journal.clear();
  }
  ~UiTest() override { Log::SetEchoToStderr(true); }

  RectTransform& NewCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& object = engine.CreateObject(name, nullptr, true);
    object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
    return static_cast<RectTransform&>(object.transform());
  }
  // A rectangle at `min` (screen pixels) of `size`, anchored and pivoted at its parent's
  // bottom-left corner.
  RectTransform& NewRect(const std::string& name, Transform& parent, glm::vec2 min, glm::vec2 size) {
    GameObject& object = engine.CreateObject(name, nullptr, true);
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.SetParent(&parent, false);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetPosition({min, 0.0f});
    return rect;
  }
  // A rectangle with an Image (a raycast target).
  RectTransform& NewImage(const std::string& name, Transform& parent, glm::vec2 min, glm::vec2 size) {
    RectTransform& rect = NewRect(name, parent, min, size);
    rect.gameObject().AddComponent<Image>();
    return rect;
  }
  // Same, journalling its pointer events.
  Recorder& NewTarget(const std::string& name, Transform& parent, glm::vec2 min, glm::vec2 size) {
    return NewImage(name, parent, min, size).gameObject().AddComponent<Recorder>();
  }

  static PlatformEvent Pointer(PlatformEvent::Kind kind, glm::vec2 at, int id = 0) {
    PlatformEvent e;
    e.kind = kind;
    e.position = at;
    e.pointerId = id;
    return e;
  }
  static PlatformEvent Down(glm::vec2 at, int id = 0) {
    return Pointer(PlatformEvent::Kind::PointerDown, at, id);
  }
  static PlatformEvent MoveTo(glm::vec2 at, int id = 0) {
    return Pointer(PlatformEvent::Kind::PointerMove, at, id);
  }
  static PlatformEvent Up(glm::vec2 at, int id = 0) {
    return Pointer(PlatformEvent::Kind::PointerUp, at, id);
  }

  void Frame(std::vector<PlatformEvent> input = {}) { engine.Frame(1.0f / 60, input); }
  // Down, then up a frame later, at the same place.
  void Tap(glm::vec2 at) {
    Frame({Down(at)});
    Frame({Up(at)});
  }
  // Down at `from`, moves over `frames` frames to `to`, up there a frame later.
  void Drag(glm::vec2 from, glm::vec2 to, int frames = 4) {
    Frame({Down(from)});
    for (int i = 1; i <= frames; ++i) Frame({MoveTo(from + (to - from) * (float(i) / float(frames)))});
    Frame({Up(to)});
  }

  LogCapture log;
  Engine engine;
  EventSystem events;
};

}  // namespace engine::ui::testing
