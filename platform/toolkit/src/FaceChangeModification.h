// The face change as an Open CASCADE modification: it answers the new surfaces,
// edge curves, vertex points and edge ranges computed beforehand, and makes the
// parameter curves of every changed edge on every changed face by projection.
#pragma once

#include <BRepTools_Modification.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <NCollection_DataMap.hxx>
#include <NCollection_IncAllocator.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include <Geom2d_Curve.hxx>
#include <lithocore/lx_arena_allocator.h>
#include <lithocore/lx_walked_shape_hasher.h>

#include <unordered_set>
#include <utility>
#include <vector>

namespace kwm {

class FaceChangeModification : public BRepTools_Modification {
public:
    // (walked: hashed to Open CASCADE's values, so they walk in its order)
    template <class T>
    using ShapeMap = NCollection_DataMap<TopoDS_Shape, T, lxs::WalkedShapeHasher>;

    explicit FaceChangeModification(double tolerance) : m_tolerance(tolerance) {}

    // The maps' entries come from one arena, let go with the modification (a change makes
    // thousands of them and drops them all at once).
    Handle(NCollection_BaseAllocator) arena = new NCollection_IncAllocator();
    ShapeMap<Handle(Geom_Surface)> surfaces{1, arena};  // changed faces
    ShapeMap<Handle(Geom_Curve)> curves{1, arena};        // edges with a new curve
    ShapeMap<gp_Pnt> points{1, arena};                    // moved vertices
    ShapeMap<std::pair<double, double>> ranges{1, arena}; // edges whose curve or vertices changed
    ShapeMap<GeomAbs_Shape> continuities{1, arena};       // edges between faces still tangent
    ShapeMap<gp_Trsf> faceTransforms{1, arena};           // faces moved rigidly or scaled
    ShapeMap<gp_Trsf> edgeTransforms{1, arena};           // edges whose new curve is the old one moved so
    ShapeMap<bool> alongPatches{1, arena};                // edges whose new curve runs along their parameter
                                                          // curves on reshaped patches
    ShapeMap<Handle(Geom2d_Curve)> bentSeams{1, arena};   // seams bent on faces left: the forward edge's
                                                          // parameter curve (see FaceChangeBentSeams.cpp)

    // Whether the parameter curve is one handed out as the old one kept (an
    // edge moved rigidly with its face) and still held as it was made.
    bool Kept(const Handle(Geom2d_Curve) & c) const { return !c.IsNull() && m_keptSet.count(c.get()); }
    // Whether the parameter curve is the old one shifted along a face the edge's
    // motion slides along (the face's surface stays), and still held as it was made.
    bool Slid(const Handle(Geom2d_Curve) & c) const { return !c.IsNull() && m_slidSet.count(c.get()); }

    Standard_Boolean NewSurface(const TopoDS_Face &F, Handle(Geom_Surface) & S, TopLoc_Location &L,
                                Standard_Real &Tol, Standard_Boolean &RevWires, Standard_Boolean &RevFace) override;
    Standard_Boolean NewCurve(const TopoDS_Edge &E, Handle(Geom_Curve) & C, TopLoc_Location &L,
                              Standard_Real &Tol) override;
    Standard_Boolean NewPoint(const TopoDS_Vertex &V, gp_Pnt &P, Standard_Real &Tol) override;
    Standard_Boolean NewCurve2d(const TopoDS_Edge &E, const TopoDS_Face &F, const TopoDS_Edge &NewE,
                                const TopoDS_Face &NewF, Handle(Geom2d_Curve) & C, Standard_Real &Tol) override;
    Standard_Boolean NewParameter(const TopoDS_Vertex &V, const TopoDS_Edge &E, Standard_Real &P,
                                  Standard_Real &Tol) override;
    GeomAbs_Shape Continuity(const TopoDS_Edge &E, const TopoDS_Face &F1, const TopoDS_Face &F2,
                             const TopoDS_Edge &NewE, const TopoDS_Face &NewF1, const TopoDS_Face &NewF2) override;

    // The edge's curve and range after the change (new or old).
    Handle(Geom_Curve) CurveOf(const TopoDS_Edge &E, double &first, double &last) const;
    Handle(Geom_Surface) SurfaceOf(const TopoDS_Face &F) const;
    // The face's surface before the change, untrimmed and placed.
    static Handle(Geom_Surface) OldSurface(const TopoDS_Face &F);
    // Where no projection gives the parameter curve: the old one shifted, when the new surface
    // under the edge is the old one moved by the edge's translation (null: none) as a shift of
    // its parameters there (a wall only grown past its bounds, an edge slid along an extrusion).
    bool ShiftedOldCurve2d(const TopoDS_Edge &E, const TopoDS_Face &F, const gp_Trsf *motion,
                           Handle(Geom2d_Curve) &C) const;
    // A bent seam's parameter curve on its face, the edge as the face holds it (its two uses one
    // period apart, as read); false for any other edge.
    bool BentSeamCurve2d(const TopoDS_Edge &E, const TopoDS_Face &F, Handle(Geom2d_Curve) &C, double &Tol) const;
    // Whether NewCurve2d answers no new parameter curve for either use of the seam on its face (F
    // forward); false where it may not, or the edge is no seam there.
    bool SeamKeepsCurves2d(const TopoDS_Edge &E, const TopoDS_Face &F) const;
    // Whether the edge's new range runs past the ends of its old parameter curve on the face
    // (old, read over [f0, f1]).
    static bool RangePastCurve2d(const Handle(Geom2d_Curve) &old, double f0, double f1,
                                 const std::pair<double, double> &range);
    // A straight parameter curve held as a bounded B-spline (a line of a sliced wall) on a face
    // that stays, lengthened where a vertex slides along the edge past its end: the same line
    // at the same parameters reaching the edge's new range; false when the old one reaches it.
    // (old: the edge's old parameter curve on the face)
    static bool LengthenedStraight(const TopoDS_Edge &E, const Handle(Geom2d_Curve) &old,
                                   const std::pair<double, double> &range, Handle(Geom2d_Curve) &C, double &Tol);
    // Whether the edge's old parameter curve on the face, over the new range on the new surface,
    // still runs along the new curve (within the edge's tolerance or the change's); C a copy of it.
    // Asked of curves taken along reshaped patches, whose surfaces keep their parameters.
    bool OldCurve2dFits(const TopoDS_Edge &E, const TopoDS_Face &F, const Handle(Geom_Curve) &c3, double first,
                        double last, const Handle(Geom_Surface) &s, Handle(Geom2d_Curve) &C) const;

    DEFINE_STANDARD_RTTI_INLINE(FaceChangeModification, BRepTools_Modification)

private:
    double m_tolerance;
    // The kept curves, held so that none of their addresses is reused.
    std::vector<Handle(Geom2d_Curve)> m_kept;
    // (their nodes from the maps' arena too)
    using CurveSet = std::unordered_set<const Geom2d_Curve *, std::hash<const Geom2d_Curve *>,
                                        std::equal_to<const Geom2d_Curve *>, lxs::ArenaAllocator<const Geom2d_Curve *>>;
    CurveSet m_keptSet{0, std::hash<const Geom2d_Curve *>(), std::equal_to<const Geom2d_Curve *>(),
                       lxs::ArenaAllocator<const Geom2d_Curve *>(arena)};
    CurveSet m_slidSet{0, std::hash<const Geom2d_Curve *>(), std::equal_to<const Geom2d_Curve *>(),
                       lxs::ArenaAllocator<const Geom2d_Curve *>(arena)}; // of the kept curves, those shifted
};

} // namespace kwm
