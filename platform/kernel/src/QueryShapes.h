// The Open CASCADE shapes of topology for the bounded queries: a body's mirror
// or a face, edge or vertex inside it, kept alive with the mirror.
#pragma once

#include <TopoDS_Shape.hxx>
#include <memory>

#include "Body.h"
#include "Mirror.h"

namespace lxk {

class QueryShapes {
 public:
  struct Held {
    std::shared_ptr<const Mirror> mirror;
    TopoDS_Shape shape;
    Body* body = nullptr;
  };
  // The shape of a body, region-free topology (face, edge, vertex) or a body;
  // not an entity (3) or wrong class (4) for anything else.
  static Held Of(Tag topol);
  // The tag of a subshape of the held body, else fallback.
  static Tag TagOr(const Held& held, const TopoDS_Shape& sub, Tag fallback);
};

}  // namespace lxk
