// The kernel's Open CASCADE hooks for the toolkit stand-in (C++): a body's shape
// and the tags of its subshapes, and the replacement of a body's shape by an
// algorithm's result through the kernel's one commit pipeline (tags kept through
// the history, groups, attributes, payload, callbacks and tracking).
#ifndef LITHOCORE_LX_STATE_OCCT_H
#define LITHOCORE_LX_STATE_OCCT_H

#include <lithocore/lx_state_toolkit.h>

#include <BRepTools_History.hxx>
#include <TopoDS_Shape.hxx>

namespace lxs {

// The body's current Open CASCADE shape.
int BodyShape(int body, TopoDS_Shape *shape);
// The tag of a face, edge or vertex of the body's shape (0 when it has none), and back.
int TagOfShape(int body, const TopoDS_Shape &subshape, int *tag);
int ShapeOfTag(int body, int tag, TopoDS_Shape *subshape);
// Replaces the body's shape by result, which an algorithm made from the body's
// shape as BodyShape answered it; tracking may be null.
int ReplaceBodyShape(int body, const TopoDS_Shape &result, const Handle(BRepTools_History) & history,
                     LX_TOPOL_track_r_s *tracking);

} // namespace lxs

#endif
