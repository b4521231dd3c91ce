// Finding and making geometry entities for the calls.
#pragma once

#include "Geom.h"

namespace lxk {

class GeomStore {
 public:
  // A new free geometry of the class in the current partition.
  static Geom& Make(int cls);
  // The live geometry of the tag; not an entity (3) or wrong class (4) otherwise.
  static Geom& Get(Tag tag);
  static Geom& GetCurve(Tag tag);
  static Geom& GetSurface(Tag tag);
  // Of exactly that class.
  static Geom& GetOf(Tag tag, int cls);
  // A free copy of a geometry (dependent profiles and offsets' bases shared or
  // copied as their rules say).
  static Geom& Copy(const Geom& g, Tag partition = 0);
  // Live entities that use or depend on the geometry (faces, edges, vertices,
  // offsets, swept surfaces).
  static bool InUse(const Geom& g);
};

}  // namespace lxk
