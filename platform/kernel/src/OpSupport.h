// What the body operations share: option checks, bounded faces of surfaces,
// histories completed by geometry, and the commit of an algorithm's result.
#pragma once

#include <BRepTools_History.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <lithocore/lx_state.h>

#include <initializer_list>
#include <vector>

#include "Body.h"
#include "Geom.h"
#include "Mirror.h"
#include "StateCommit.h"

namespace lxk {

class OpSupport {
 public:
  // The option field holds one of the values, else a bad option record (5).
  static void Accept(int value, std::initializer_list<int> allowed);
  // A face on the surface over its reported range; an unbounded plane is cut to a
  // square well around the box.
  static TopoDS_Face BoundedFace(const Geom& surface, const Bnd_Box& around);
  // The history of an algorithm completed for old faces, edges and vertices the
  // result holds again under new shapes of the same geometry (same point; same
  // ends and length; same surface, area and centre), which the algorithm's own
  // history does not name.
  static Handle(BRepTools_History)
      CompleteHistory(const TopoDS_Shape& old, const TopoDS_Shape& result,
                      const Handle(BRepTools_History) & history);
  // Rebuilds the body from the result through the commit (events applied,
  // tracking filled when asked) and answers the commit's events. With
  // recognise, new free-form geometry that is analytic comes in as such (an
  // edge's curve within the edge's own tolerance with withinEdgeTolerance).
  static std::vector<lxs::EntityEvent> Commit(Body& body, const Mirror& old,
                                              const TopoDS_Shape& result,
                                              const Handle(BRepTools_History) & history,
                                              LX_TOPOL_track_r_s* tracking,
                                              bool recognise = false,
                                              bool withinEdgeTolerance = false);
  // Refuses a modifying call from inside an attribute callback.
  static void RequireNotInCallback();

 private:
  static void ShareSurfaces(Body& body, const std::vector<Tag>& before);
};

}  // namespace lxk
