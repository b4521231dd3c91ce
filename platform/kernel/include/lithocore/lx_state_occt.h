// The kernel's Open CASCADE hooks for the toolkit stand-in (C++): a body's shape
// and the tags of its subshapes, and the commits of an algorithm's result
// through the kernel's one pipeline (tags kept through the history, groups,
// attributes, payload, callbacks and tracking): into its own body, into a new
// body made of another's faces, and into a body that takes a tool's entities in.
#ifndef LITHOCORE_LX_STATE_OCCT_H
#define LITHOCORE_LX_STATE_OCCT_H

#include <lithocore/lx_state_toolkit.h>

#include <BRepTools_History.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Shape.hxx>

#include <map>
#include <utility>
#include <vector>

namespace lxs {

// The body's current Open CASCADE shape.
int BodyShape(int body, TopoDS_Shape *shape);
// The tag of a face, edge or vertex of the body's shape (0 when it has none), and back.
int TagOfShape(int body, const TopoDS_Shape &subshape, int *tag);
int ShapeOfTag(int body, int tag, TopoDS_Shape *subshape);
// A copy of the Open CASCADE surface of a surface entity of any class (free
// or on a face): b-spline, swept, spun and offset surfaces as well as the
// analytic ones. 3 for a dead tag, 4 for one of no surface.
int SurfaceOfTag(int tag, Handle(Geom_Surface) *surface);
// The same for a curve entity of any class (b-curves, intersection and
// parameter-space curves too). 3 for a dead tag, 4 for one of no curve.
int CurveOfTag(int tag, Handle(Geom_Curve) *curve);
// Replaces the body's shape by result, which an algorithm made from the body's
// shape as BodyShape answered it; tracking may be null. Every entity that still
// stands keeps its tag (loops, fins, shells and regions on the same faces and
// edges too); the body type follows the result's content.
int ReplaceBodyShape(int body, const TopoDS_Shape &result, const Handle(BRepTools_History) & history,
                     LX_TOPOL_track_r_s *tracking);

// ReplaceBodyShape of a result that keeps the body's topology: result is the
// body's shape (as BodyShape answered it) with the faces, edges and vertices of
// changed (old -> new, every one whose shape was made anew; a new face as the
// result holds it, which gives its sense) put in. Only their
// entities take new geometry (tags, attributes and groups stay; each is
// tracked as modified); the cost follows what changed, not the body. raised,
// when given: the body's own edges and vertices the result keeps whose
// tolerances the change raised in place, each with its tolerance before (their
// records take the new ones, and a roll back gives the shapes the old).
int ReplaceBodyGeometry(int body, const TopoDS_Shape &result,
                        const std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> &changed,
                        LX_TOPOL_track_r_s *tracking,
                        const std::vector<std::pair<TopoDS_Shape, double>> *raised = nullptr);
// A new body (in the current partition, its type from the content) made of
// copies of some of the source's subshapes: shape holds them as BodyShape
// answered them, or their images under history. Each source entity with a
// counterpart hands it its attributes (copy callbacks run), the source's
// groups holding such entities come along as groups of the new body, and the
// new body's payload is the source's for the copy. tagMap (may be null) gets
// source tag -> new tag; tracking records a creation per face, edge and vertex.
int MakeBodyFromShape(int source, const TopoDS_Shape &shape, const Handle(BRepTools_History) & history,
                      int *body, std::map<int, int> *tagMap, LX_TOPOL_track_r_s *tracking);

// ReplaceBodyShape of the target by a result made from the target's shape and
// the tool's (both as BodyShape answered them): the tool's faces, edges and
// vertices that reach the result become the target's (new entities, or the
// target's entity they joined) with copies of their attributes, and the tool's
// groups holding them come along as groups of the target. The tool stays as it
// was; its payload is the caller's to carry. toolMap (may be null) gets each
// tool tag -> the target tags it became.
int PasteBodyShape(int target, int tool, const TopoDS_Shape &result, const Handle(BRepTools_History) & history,
                   std::map<int, std::vector<int>> *toolMap, LX_TOPOL_track_r_s *tracking);

} // namespace lxs

#endif
