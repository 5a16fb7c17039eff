/*
 * Runs the placing of decorations one at a time, in the order of the hat's data. Preparing fills
 * the buttons and reveals the first decoration; a press then picks up the current button, holds
 * move it, and a lift either sends it back or settles the decoration and moves on to the next.
 * currentIndex_ ties the data, buttons and outlines together, so the three lists must share one
 * order. currentImage_ is set only between a pick-up and the lift that follows. Tweens do the
 * visible changes and run on after the methods that start them return.
 */
#include "game/creation/steps/DecorationHatStepView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/creation/steps/StepEvents.h"

namespace Game::View {

namespace {

constexpr float SHOW_DURATION = 0.5f;     // seconds: start look fades in, hat turns, outline lights
constexpr float SETTLE_DURATION = 1.0f;   // seconds: start look to final look
constexpr float RETURN_DURATION = 0.3f;   // seconds: a button flies back to its place
constexpr float HIDDEN_HEIGHT = -200.0f;  // pixels: below the screen

void SetActive(engine::ui::Image* image, bool active) {
  if (image != nullptr) image->gameObject().SetActive(active);
}

// The holder is the button's direct parent, which is shown, hidden and slid away together with it;
// null when there is no image or no parent.
engine::GameObject* HolderOf(engine::ui::Image* image) {
  engine::Transform* parent = image != nullptr ? image->transform().parent() : nullptr;
  return parent != nullptr ? &parent->gameObject() : nullptr;
}

// Insets a rectangle inside its parent: offsets `inset` at the lower-left corner and
// -`inset` at the upper-right one.
void InsetInParent(engine::Transform& transform, glm::vec2 inset) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform);
  if (rect == nullptr) return;
  glm::vec2 offsetMin = inset;
  glm::vec2 offsetMax = -inset;
  // With stretched anchors the size delta is relative to the parent: an inset of 10 gives -10 - 10
  // = -20, so the rectangle is 20 smaller. At pivot 0.5 the anchored position is 10 + -20 * 0.5 =
  // 0, which is centred.
  glm::vec2 sizeDelta = offsetMax - offsetMin;
  rect->SetSizeDelta(sizeDelta);
  rect->SetAnchoredPosition(offsetMin + sizeDelta * rect->pivot());
}

}  // namespace

DecorationHatStepView::DecorationHatStepView() {
  onStepFinished.Add([] {});
  onUpdateProgress.Add([](float) {});
}

// An index outside the list gives null rather than an error, so callers can use one index on lists
// of different lengths. An entry inside the list may be null as well.
engine::ui::Image* DecorationHatStepView::ImageAt(const std::vector<engine::ui::Image*>& images,
                                                  int index) const {
  return index >= 0 && index < static_cast<int>(images.size()) ? images[static_cast<std::size_t>(index)]
                                                               : nullptr;
}

void DecorationHatStepView::Preparing(const std::vector<Data::DecorationData>& decorations,
                                      engine::GameObject* hatObject) {
  decorationDatas = decorations;
  hat = hatObject;
  // The weak token tells later calls whether the hat still exists, which the raw pointers to it
  // and its parts cannot.
  hatAlive_ = hatObject != nullptr ? hatObject->LifetimeToken() : std::weak_ptr<const void>();
  // A shortage is only logged and setup goes on; a decoration without a button is still shown on
  // the hat but cannot be picked up, so the step cannot get past it.
  if (decorationDatas.size() > decorationImages.size() || decorationDatas.size() > outlineImages.size())
    engine::Log::Error("DecorationHatStepView: the hat has " + std::to_string(decorationDatas.size()) +
                       " decorations but the panel only " + std::to_string(decorationImages.size()) +
                       " buttons and " + std::to_string(outlineImages.size()) + " outlines");
  if (decorationDatas.empty())
    engine::Log::Error("DecorationHatStepView: the hat has no decorations to place");
  SetupImages();
  EnableObject(currentIndex_);
  // Kept as a float so that the progress division in CheckIsDecorationReached is not an integer
  // one.
  decoratioObjectsCount = static_cast<float>(decorationDatas.size());
  if (animator != nullptr) animator->SetTrigger("StartDecoration");
}

void DecorationHatStepView::SetupImages() {
  // Everything is hidden first, because the panel may have more buttons than this hat has
  // decorations: with 5 buttons and 3 decorations, buttons 3 and 4 stay hidden. Outlines become
  // transparent white, ready to be faded in.
  for (std::size_t i = 0; i < decorationImages.size(); ++i) {
    engine::ui::Image* image = decorationImages[i];
    if (image == nullptr) continue;
    SetActive(image, false);
    if (engine::GameObject* holder = HolderOf(image)) holder->SetActive(false);
    InsetInParent(image->transform(), offsetMinMax);
    if (engine::ui::Image* outline = ImageAt(outlineImages, static_cast<int>(i)))
      outline->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  }
  // Only buttons backed by a decoration get a sprite and are shown, each with its holder, since a
  // child of an inactive object would stay invisible.
  for (std::size_t i = 0; i < decorationDatas.size(); ++i) {
    engine::ui::Image* image = ImageAt(decorationImages, static_cast<int>(i));
    if (image == nullptr) continue;
    image->SetSprite(decorationDatas[i].decorationSprite);
    SetActive(image, true);
    if (engine::GameObject* holder = HolderOf(image)) holder->SetActive(true);
  }
  EnableSelectedImage(currentIndex_);
}

// Fades the outline in from its present alpha, after activating its object. The link ties the
// tween to the outline's lifetime, because the lambdas hold a raw pointer to it.
void DecorationHatStepView::EnableSelectedImage(int index) {
  engine::ui::Image* outline = ImageAt(outlineImages, index);
  if (outline == nullptr || !HasDecoration(index)) return;
  outline->gameObject().SetActive(true);
  engine()
      .tweens()
      .To([outline] { return outline->alpha(); }, [outline](float a) { outline->SetAlpha(a); }, 1.0f,
          SHOW_DURATION)
      .SetTarget(outline)
      .SetLink(outline->LifetimeToken());
}

// Fades the outline out and slides the button's holder below the screen, both over the same half
// second. The outline is deactivated only on completion; doing it at once would cut the fade
// short.
void DecorationHatStepView::DisableSelectedImage(int index) {
  engine::tween::TweenManager& tweens = engine().tweens();
  if (engine::ui::Image* outline = ImageAt(outlineImages, index)) {
    tweens
        .To([outline] { return outline->alpha(); }, [outline](float a) { outline->SetAlpha(a); }, 0.0f,
            SHOW_DURATION)
        .SetTarget(outline)
        .SetLink(outline->LifetimeToken())
        .OnComplete([outline] { outline->gameObject().SetActive(false); });
  }
  if (engine::GameObject* holder = HolderOf(ImageAt(decorationImages, index))) {
    engine::Transform& t = holder->transform();
    engine::tween::Linked(tweens.To([&t] { return t.position().y; },
                                    [&t](float y) {
                                      // x and z are read afresh on each update, so the tween
                                      // drives the height alone.
                                      glm::vec3 p = t.position();
                                      t.SetPosition(glm::vec3(p.x, y, p.z));
                                    },
                                    HIDDEN_HEIGHT, SHOW_DURATION),
                          t)
        .SetEase(engine::tween::Ease::InOutBack);
  }
}

// Reveals a decoration in its start look and turns the hat to the angle set for it. The hat token
// is checked before the data's pointers are followed.
void DecorationHatStepView::EnableObject(int index) {
  if (!HasDecoration(index) || hatAlive_.expired()) return;
  const Data::DecorationData& data = decorationDatas[static_cast<std::size_t>(index)];
  engine::tween::TweenManager& tweens = engine().tweens();
  if (data.decorationRenderer != nullptr) {
    std::shared_ptr<engine::Material> material = data.decorationRenderer->material();
    if (material != nullptr) {
      // The start colours go on while transparency is 0, so the tween below begins from a known
      // look whatever the material held before.
      material->SetColor("_Color", data.startFrontColor);
      material->SetColor("_ColorBack", data.startBackColor);
      material->SetFloat("_Transparency", 0.0f);
      // The value lives on the heap because the tween's lambdas outlive this call; getter and
      // setter share the one float.
      auto transparency = std::make_shared<float>(0.0f);
      tweens
          .To([transparency] { return *transparency; },
              [transparency, material](float v) {
                *transparency = v;
                material->SetFloat("_Transparency", v);
              },
              data.startTransparency, SHOW_DURATION)
          .SetLink(hatAlive_);
    }
  }
  if (data.parent != nullptr) data.parent->SetActive(true);
  if (hat != nullptr) {
    engine::Transform& t = hat->transform();
    engine::tween::Linked(
        tweens.RotateEuler([&t] { return t.eulerAngles(); }, [&t](glm::vec3 v) { t.SetEulerAngles(v); },
                           data.decorationAngle, SHOW_DURATION),
        t);
  }
}

// Blends a placed decoration from its start look to its final look.
void DecorationHatStepView::FadeOutDecorationObject(int index) {
  if (!HasDecoration(index) || hatAlive_.expired()) return;
  const Data::DecorationData& data = decorationDatas[static_cast<std::size_t>(index)];
  if (data.decorationRenderer == nullptr) return;
  std::shared_ptr<engine::Material> material = data.decorationRenderer->material();
  if (material == nullptr) return;

  struct Look {
    float transparency;
    glm::vec4 front;
    glm::vec4 back;
  };
  // The blend starts from the look in the data, not from values read back from the material.
  auto look = std::make_shared<Look>(Look{data.startTransparency, data.startFrontColor, data.startBackColor});
  engine::tween::TweenManager& tweens = engine().tweens();
  // Join runs the colour tweens alongside the transparency one, so the whole sequence lasts one
  // second, not three. The tweens change only the shared look, and OnUpdate writes its three
  // values to the material together.
  tweens.Sequence()
      .Append(tweens.To([look] { return look->transparency; }, [look](float v) { look->transparency = v; },
                        data.finishTransparency, SETTLE_DURATION))
      .Join(tweens.To([look] { return look->front; }, [look](glm::vec4 v) { look->front = v; },
                      data.finishFrontColor, SETTLE_DURATION))
      .Join(tweens.To([look] { return look->back; }, [look](glm::vec4 v) { look->back = v; },
                      data.finishBackColor, SETTLE_DURATION))
      .SetLink(hatAlive_)
      .OnUpdate([look, material] {
        material->SetFloat("_Transparency", look->transparency);
        material->SetColor("_Color", look->front);
        material->SetColor("_ColorBack", look->back);
      });
}

void DecorationHatStepView::OnDecorationObjectClick(engine::ui::Image* objectImage) {
  // Only the current decoration's button can be picked up. The null test matters on its own:
  // ImageAt also returns null for a missing button, and two nulls would compare equal.
  if (objectImage == nullptr || objectImage != ImageAt(decorationImages, currentIndex_)) return;
  currentImage_ = objectImage;
  // Remembered so that ResetImagePosition can send the button back after the lift.
  startImagePos = objectImage->transform().position();
}

void DecorationHatStepView::MoveImage(glm::vec2 position) {
  if (currentImage_ == nullptr) return;
  // The panel is a screen-space overlay: pixels are world positions there.
  currentImage_->transform().SetPosition(glm::vec3(position.x, position.y, 0.0f));
}

// Casts a ray from the main camera through the button's position and accepts the drop when it hits
// the hat close enough to the decoration's spot. Needs currentImage_ to be set, which the caller
// has checked.
bool DecorationHatStepView::IsDropOnSpot(int index) const {
  if (!HasDecoration(index) || hatAlive_.expired()) return false;
  const engine::GameObject* spot = decorationDatas[static_cast<std::size_t>(index)].decorationObject;
  engine::Camera* camera = engine::Camera::main(engine());
  if (spot == nullptr || camera == nullptr) return false;
  engine::RaycastHit hit;
  if (!engine::PhysicsScene::Raycast(
          engine(), camera->ScreenPointToRay(currentImage_->transform().position()), hit,
          engine::PhysicsScene::UNLIMITED, engine::PhysicsScene::DEFAULT_RAYCAST_LAYERS))
    return false;
  // The distance is measured in world units from the hit point on the surface, and must be
  // strictly below minDistance; a hit on an object without the tag fails even right beside the
  // spot.
  return hit.CompareTag("Hat") && glm::distance(hit.point, spot->transform().position()) < minDistance;
}

// Decides what a lift means: nothing without a carried button, a flight back after a miss, or a
// placed decoration after a hit.
void DecorationHatStepView::CheckIsDecorationReached() {
  if (currentImage_ == nullptr) return;
  // currentImage_ was picked out of decorationImages, so the search finds it.
  auto found = std::find(decorationImages.begin(), decorationImages.end(), currentImage_);
  int index = static_cast<int>(found - decorationImages.begin());
  if (!IsDropOnSpot(index)) {
    ResetImagePosition(RETURN_DURATION);
    return;
  }
  if (soundController != nullptr) soundController->Play(Controllers::Sounds::DECORATION_DROP);
  DisableSelectedImage(index);
  SetActive(currentImage_, false);
  FadeOutDecorationObject(index);
  // The index counts from 0, hence the + 1: placing the second of four gives (1 + 1) / 4 = 0.5.
  detail::Raise(onUpdateProgress, static_cast<float>(index + 1) / decoratioObjectsCount);
  ++currentIndex_;
  if (HasDecoration(currentIndex_)) {
    EnableObject(currentIndex_);
    EnableSelectedImage(currentIndex_);
    ResetImagePosition(RETURN_DURATION);
    return;
  }
  // Rewound before onStepFinished is raised, so a hat prepared from within that event starts at
  // its first decoration.
  currentIndex_ = 0;
  if (animator != nullptr) animator->SetTrigger("FinishDecoration");
  detail::Raise(onStepFinished);
  // A zero duration puts the button back without a visible flight; the button itself is already
  // hidden.
  ResetImagePosition(0.0f);
}

// Sends the carried button back to where it was picked up and ends the carry. Needs currentImage_
// to be set, and the target must be passed to the tween before startImagePos is cleared.
void DecorationHatStepView::ResetImagePosition(float duration) {
  engine::Transform& t = currentImage_->transform();
  engine::tween::Linked(
      engine().tweens().To([&t] { return t.position(); }, [&t](glm::vec3 p) { t.SetPosition(p); },
                           startImagePos, duration),
      t);
  // From here MoveImage and CheckIsDecorationReached do nothing until the next accepted press.
  currentImage_ = nullptr;
  startImagePos = glm::vec3(0.0f);
}

}  // namespace Game::View
