/*
 * Finds the entity behind a tag, builds its body's mirror and picks the entity's shape out of it.
 * Held keeps the mirror, which TagOr later needs to turn subshapes found by a query back into
 * tags.
 */
#include "QueryShapes.h"

#include "BodyStore.h"
#include "ShapeBridge.h"

namespace lxk {

QueryShapes::Held QueryShapes::Of(Tag topol) {
  Entity* e = Session::Get().Find(topol);
  Require(e != nullptr, LX_ERROR_not_entity);
  bool ok = dynamic_cast<Body*>(e) || dynamic_cast<Face*>(e) || dynamic_cast<Edge*>(e) ||
            dynamic_cast<Vertex*>(e);
  Require(ok, LX_ERROR_wrong_class);
  Held h;
  h.body = &BodyStore::BodyOf(*e);
  h.mirror = ShapeBridge::ToOcct(*h.body);
  if (e == h.body) {
    h.shape = h.mirror->shape;
  } else {
    const TopoDS_Shape* s = h.mirror->ShapeOf(topol);
    Require(s != nullptr, LX_ERROR_general);
    h.shape = *s;
  }
  Require(!h.shape.IsNull(), LX_ERROR_not_found);
  return h;
}

Tag QueryShapes::TagOr(const Held& held, const TopoDS_Shape& sub, Tag fallback) {
  Tag t = held.mirror->TagOf(sub);
  // Tag 0 means the subshape has no kernel entity.
  return t ? t : fallback;
}

}  // namespace lxk
