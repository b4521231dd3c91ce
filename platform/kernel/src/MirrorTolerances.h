// Tolerances a change raised in place. A change that keeps a body's own edges
// and vertices in its re-trimmed loops may raise their tolerances in the very
// shapes the body's kept mirrors share across states; each mirror then holds
// what they were in its own state, and gives them back when it is found again
// (a roll back, a roll forward), as a mirror built from the records would.
#pragma once

#include <TopoDS_Shape.hxx>
#include <utility>
#include <vector>

#include "Mirror.h"

namespace lxk {

class MirrorTolerances {
 public:
  // The old mirror holds each raised shape's tolerance before, where it holds
  // none yet; each tagged one's record takes its tolerance now.
  static void Follow(const Mirror& old, const std::vector<std::pair<TopoDS_Shape, double>>& raised);
  // The new mirror holds each raised shape's tolerance now.
  static void Hold(Mirror& made, const std::vector<std::pair<TopoDS_Shape, double>>& raised);
  // Each shape the mirror (or, where it holds none, its bases) holds a
  // tolerance for gets that tolerance.
  static void GiveBack(const Mirror& mirror);
};

}  // namespace lxk
