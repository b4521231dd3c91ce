// The Open CASCADE copy of a body: its shape, and the maps between tags and
// subshapes (orientation ignored). Helper subshapes (seams, degenerate edges,
// vertices of ring edges) have no tag.
#pragma once

#include <Geom_Surface.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Shape.hxx>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Entity.h"

namespace lxk {

struct Mirror {
  TopoDS_Shape shape;
  std::unordered_map<Tag, TopoDS_Shape> byTag;  // face, edge, vertex, body
  NCollection_DataMap<TopoDS_Shape, Tag, TopTools_ShapeMapHasher> byShape;
  std::uint64_t stamp = 0;  // the body's change count it was built for
  // Copies of periodic surfaces given to the second and later faces sharing one.
  std::vector<std::pair<Handle(Geom_Surface), Tag>> surfaceCopies;
  // A mirror kept from the shape a body was imported or rebuilt from: the
  // geometry entity each of its surfaces and curves became.
  std::vector<std::pair<Handle(Geom_Geometry), Tag>> geometry;

  Tag TagOf(const TopoDS_Shape& s) const {
    const Tag* t = byShape.Seek(s);
    return t ? *t : 0;
  }
  const TopoDS_Shape* ShapeOf(Tag t) const {
    auto it = byTag.find(t);
    return it == byTag.end() ? nullptr : &it->second;
  }
};

}  // namespace lxk
