/*
 * Lists the hat's authored fields by name for the engine's field list; the class has no other code
 * outside its header.
 */
#include "game/creation/view/HatView.h"

#include "engine/physics/MeshCollider.h"

namespace Game::View {

// Each key is spelled like its member. A new authored field needs an entry here as well as its
// declaration and getter.
void HatView::Describe(engine::FieldList<HatView>& f) {
  f.Add("hatObject", &HatView::hatObject)
      .Add("bones", &HatView::bones)
      .Add("controlPoints", &HatView::controlPoints)
      .Add("formingAngle", &HatView::formingAngle)
      .Add("decorationsDatas", &HatView::decorationsDatas)
      .Add("meshCollider", &HatView::meshCollider)
      .Add("meshRenderer", &HatView::meshRenderer)
      .Add("animator", &HatView::animator)
      .Add("scrollSprite", &HatView::scrollSprite)
      .Add("paintingColor", &HatView::paintingColor)
      .Add("burnColor", &HatView::burnColor)
      .Add("confettiParticles", &HatView::confettiParticles)
      .Add("confettiPos", &HatView::confettiPos)
      .Add("tradeData", &HatView::tradeData);
}

}  // namespace Game::View
