// Between our boundary representation (the master copy) and Open CASCADE:
// the mirror of a body, the import of a shape as a body, and the rebuild of a
// body from an algorithm's result keeping tags through its history.
#pragma once

#include <BRepTools_History.hxx>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Body.h"
#include "Mirror.h"
#include "StateHooks.h"
#include "TrackingSink.h"

namespace lxk {

// What an operation that names its survivors tells the rebuild.
struct RebuildHints {
  std::set<Tag> survivors;  // in a merge, these old tags survive rather than the oldest
  std::vector<TopoDS_Shape> keeperPieces;  // in a split, a piece listed here keeps the tag
  bool recognise = false;  // free-form geometry that is analytic comes in as such
  bool withinEdgeTolerance = false;  // with recognise: an edge's curve within its own tolerance
  bool retype = false;     // the body type follows the result's content
};

// A second body whose shape the result was made from too (a paste): its faces,
// edges and vertices that reach the result come in as copies, or join the
// body's entity lying in the same place; its loops, fins, shells and regions
// map onto the new ones that stand on their images.
struct IncomingBody {
  const Body* body = nullptr;
  const Mirror* mirror = nullptr;  // the body's
  std::map<Tag, std::vector<Tag>> images;  // answered: its tag -> the body's tags
};

class ShapeBridge {
 public:
  // The body's mirror, rebuilt when the body changed since it was built.
  static std::shared_ptr<const Mirror> ToOcct(Body& body);
  // A new body in the current partition from the shape (body type from its
  // content when bodyType is 0). Events go to the sink when one is given.
  // With recognise, free-form geometry that is analytic within the session
  // precision comes in as planes, cylinders, lines and circles (files).
  // imported, when given, receives each face, edge and vertex of the shape with its tag.
  static Body& FromOcct(const TopoDS_Shape& shape, int bodyType = 0, TrackingSink* sink = nullptr,
                        bool recognise = false,
                        std::vector<std::pair<TopoDS_Shape, Tag>>* imported = nullptr);
  // A new body in the current partition from a shape made of the source's
  // subshapes as oldMirror holds them (history: each to its images; one present
  // in the shape stands for itself); the body type from the content. map gets
  // each source face, edge, vertex, loop, fin, shell and region with a
  // counterpart, and the counterpart's tag.
  static Body& CopyFromOcct(const Body& source, const Mirror& oldMirror, const TopoDS_Shape& shape,
                            const Handle(BRepTools_History) & history, TagMap& map);
  // Rewrites the body from the result of an algorithm run on oldMirror: kept,
  // modified and merged faces, edges and vertices keep their tags (a split keeps
  // it on its largest piece, a merge the oldest), the rest is new or dies.
  // Loops, fins, shells and regions keep theirs wherever they still stand on
  // the same faces and edges (see TopologyMatcher).
  // made, when given, receives the result as the body's mirror (for Adopt).
  static void Rebuild(Body& body, const Mirror& oldMirror, const TopoDS_Shape& result,
                      const Handle(BRepTools_History) & history, TrackingSink* sink = nullptr,
                      const RebuildHints* hints = nullptr, IncomingBody* incoming = nullptr,
                      std::shared_ptr<Mirror>* made = nullptr);
  // A result that is the old shape with some faces, edges and vertices put in
  // anew (changed: old -> new, the same topology): only those entities take
  // their new geometry, the rest and every tag stay as they are, and the old
  // geometry left unused dies (listed in killed). made as for Rebuild. raised:
  // shapes kept whose tolerances the change raised in place, each with its
  // tolerance before (see MirrorTolerances).
  static void Regeometrise(Body& body, std::shared_ptr<const Mirror> oldMirror, const TopoDS_Shape& result,
                           const std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>>& changed,
                           TrackingSink* sink, std::shared_ptr<Mirror>* made,
                           std::vector<Tag>* killed,
                           const std::vector<std::pair<TopoDS_Shape, double>>* raised = nullptr);
  // Keeps the mirror a rebuild made as the body's, for the body as it stands
  // now: the next call then works on the result itself instead of a copy built
  // again from the records.
  static void Adopt(Body& body, std::shared_ptr<Mirror> mirror);
  // Forgets cached mirrors (session stop).
  static void ClearCache();
};

}  // namespace lxk
