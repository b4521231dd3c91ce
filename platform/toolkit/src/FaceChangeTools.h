// What the face change computes on Open CASCADE geometry and its faces and
// edges: projections, normals, grown and reframed surfaces, intersection
// curves and the lines and circles where tangent surfaces touch.
#pragma once

#include <Bnd_Box.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <gp_Vec2d.hxx>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>
#include <lithocore/lx_type_of.h>

class Geom_BSplineSurface;
class Geom_BezierSurface;

namespace kwm::facechange {

// Directions compared by angle: the angle of nearly equal directions is only good to ~1e-8.
inline constexpr double kAngle = 1e-9;
inline constexpr double kParallel = 1e-7;
// The angle within which the normals of an edge's faces agree along a smooth edge of a file:
// free-form rounds are fitted to their supports only so closely.
inline constexpr double kTangentAsRead = 1e-4;
// Where the normals of the pairs of faces that touch at a group corner are held to agree, past
// their angle as read: well within what a patch's corner is allowed.
inline constexpr double kTouchAngle = 0.1 * kTangentAsRead;

// A flag set while it lives (a try's switch, put down however the try ends).
struct Raised {
    bool &flag;
    explicit Raised(bool &f) : flag(f) { flag = true; }
    ~Raised() { flag = false; }
};

// Faces that met along a whole edge this nearly tangent as read (a file's smooth edge marked
// sharp) still meet so: a crease there is a fold.
inline constexpr double kNearlySmooth = 1e-3;

Handle(Geom_Surface) SurfaceOfFace(const TopoDS_Face &f);

// Calls fn on each edge under the shape (a face's, a wire's), in the order and with the sense an
// explorer of its edges meets them, without the explorer's stack on the heap.
template <class Fn> void ForEachEdge(const TopoDS_Shape &s, Fn &&fn)
{
    for (TopoDS_Iterator it(s); it.More(); it.Next()) {
        if (it.Value().ShapeType() == TopAbs_EDGE)
            fn(TopoDS::Edge(it.Value()));
        else if (it.Value().ShapeType() < TopAbs_EDGE)
            ForEachEdge(it.Value(), fn);
    }
}

// The handle's object as a T when it is one, told by its own type record: the same answer as a
// down-cast, without the cast's walk comparing class names across the shared libraries.
template <class T, class U> Handle(T) As(const Handle(U) &h)
{
    if (h.IsNull() || !h->IsKind(lxs::TypeOf<T>()))
        return Handle(T)();
    return Handle(T)(static_cast<T *>(h.get()));
}

// The same of a class no class derives from (a plane, a cylinder, a b-spline curve or surface),
// told by the type record alone, without the walk up the classes.
template <class T, class U> Handle(T) AsLeaf(const Handle(U) &h)
{
    if (h.IsNull() || h->DynamicType() != lxs::TypeOf<T>())
        return Handle(T)();
    return Handle(T)(static_cast<T *>(h.get()));
}

// Whether the edge is closed on the face (a seam): the same answer as the shape tool's, read
// from the edge's own curves without its casts when the face lies on a bare cylinder.
bool ClosedOn(const TopoDS_Edge &e, const TopoDS_Face &f);

// Calls fn on each vertex under the shape as an explorer of its vertices meets them (once for
// each edge holding it), without the explorer's stack on the heap.
template <class Fn> void ForEachVertex(const TopoDS_Shape &s, Fn &&fn)
{
    for (TopoDS_Iterator it(s); it.More(); it.Next()) {
        if (it.Value().ShapeType() == TopAbs_VERTEX)
            fn(TopoDS::Vertex(it.Value()));
        else
            ForEachVertex(it.Value(), fn);
    }
}

Handle(Geom_Curve) Basis(Handle(Geom_Curve) c);
// The surface under its trims.
Handle(Geom_Surface) Basis(Handle(Geom_Surface) s);

// The nearest point of the surface and its parameters; false when none.
bool Project(const Handle(Geom_Surface) &s, const gp_Pnt &p, gp_Pnt &q, double *u = nullptr, double *v = nullptr);

double Distance(const Handle(Geom_Surface) &s, const gp_Pnt &p);

bool ProjectOnCurve(const Handle(Geom_Curve) &c, const gp_Pnt &p, double &t, double &d);

// The curve's point nearest p: its foot, or its nearer end where it has none (or a nearer end);
// false for an unbounded curve without a foot.
bool NearestOnCurve(const Handle(Geom_Curve) &c, const gp_Pnt &p, gp_Pnt &q);

// The most a solved motion's rotation part may lie off the identity, entry by entry, and be no
// rotation for the solver: it reports no change below this (its bound of 1e-13 of the model's size,
// rotation entries scaled by that size). Over a body's reach, under a metre, that moves no point
// by 1e-9, far below the linear tolerance.
constexpr double kSolvedNoTurn = 1e-13;

// Whether the transform only translates, to within the rounding of a solved motion (the bound
// two transforms are taken as one within) or the given bound of its rotation part; its form may
// say otherwise when set from a matrix.
inline bool OnlyTranslates(const gp_Trsf &t, double turn = 1e-14)
{
    if (t.Form() == gp_Translation)
        return true;
    if (t.Form() == gp_Identity)
        return false;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            if (std::abs(t.Value(i, j) - (i == j ? 1.0 : 0.0)) > turn)
                return false;
    return t.TranslationPart().SquareModulus() > 0;
}

// The box of a band of a cylinder between two whole circles square to its axis (a hole's or a
// boss's side), in closed form: it holds the general box of the face and exceeds it by no more
// than rounding; with lowerSense, whether its lower rim runs round the axis as the face holds it;
// with share, the face's share of the volume held forward (as LoopShare of its one loop: a third of
// the whole turn's 2 pi r^2 times its length, negative where the cylinder's normal looks in).
// False for any other face.
bool BandBox(const TopoDS_Face &face, double tol, Bnd_Box &box, bool *lowerSense = nullptr, double *share = nullptr);

// The box of a face that a translation carried whole from the face whose box was given: that box
// moved, grown to the tolerances the face now holds (as the general box grows); its edges read
// from the list given (as a walk of the face meets them), else by a walk.
Bnd_Box MovedBox(const Bnd_Box &was, const gp_Trsf &motion, const TopoDS_Face &now,
                 const std::vector<TopoDS_Edge> *edges = nullptr);

// Whether the two surfaces' normals can never be parallel where they meet: a plane and a
// cylinder whose axis lies within a tenth of a radian of the plane's normal (the cylinder's
// normals stand square to its axis).
bool NeverTangent(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b);

// The surface normal at the point nearest p (the surface's own sense).
bool NormalAt(const Handle(Geom_Surface) &s, const gp_Pnt &p, gp_Dir &n);

// A point of the face's surface in the middle of its parameter box.
gp_Pnt FacePoint(const TopoDS_Face &f);

gp_Pnt EdgeMid(const TopoDS_Edge &e, gp_Vec *tangent = nullptr);

bool LiesOn(const Handle(Geom_Curve) &c, double first, double last, const Handle(Geom_Surface) &s, double tol);
// Whether the curve (over its own range) crosses the surface nowhere; false when not known so.
bool CrossesNowhere(const Handle(Geom_Curve) &c, const Handle(Geom_Surface) &s);
// Whether the curve (over its own range) stands off the surface by more than the gap everywhere:
// a curve touching a surface (a circle on a round it is tangent to) may be found crossing it
// nowhere. False when not known so.
bool ClearOf(const Handle(Geom_Curve) &c, const Handle(Geom_Surface) &s, double gap);

// The axis and radius of a surface of revolution with one radius (cylinder,
// sphere, torus tube); false for others.
bool IsRadial(const Handle(Geom_Surface) &s);

// A b-spline, Bezier, swept, spun or offset surface (trims taken off).
bool IsFreeForm(Handle(Geom_Surface) s);

// The free-form surface extended by the length past each open side of its
// domain, its geometry within the domain and its parameters there kept; the
// surface itself when it cannot grow (closed sides, other kinds).
Handle(Geom_Surface) Extended(const Handle(Geom_Surface) &s, double length);

// The surface with its radial size changed by delta along its own normal
// (planes move, cylinders, spheres and tori change radius, cones shift).
Handle(Geom_Surface) Grown(const Handle(Geom_Surface) &s, double delta, double tol);

// A periodic surface turned about its axis so that its seam runs through the
// point's side: the seam edge then moves as little as the change allows.
Handle(Geom_Surface) Reframed(const Handle(Geom_Surface) &s, const gp_Pnt &seam);

// The same plane, cylinder or sphere, in the same sense.
bool SameSurface(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol);

// The same surface with its normal the other way.
Handle(Geom_Surface) Opposite(const Handle(Geom_Surface) &s);

// The curves where two surfaces meet. Pieces the intersector answers one after
// another are joined, and a joined curve that closes becomes periodic, so that
// a ring edge gets one curve round its whole loop.
std::vector<Handle(Geom_Curve)> Intersect(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol);

// The circle where a torus touches a plane normal to its axis, a coaxial
// cylinder, or a cylinder of its tube's radius across the axis (a meridian);
// null when they do not touch.
Handle(Geom_Curve) TorusContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol);

// The circle where two tori with parallel axes and one tube radius touch, their centre circles
// meeting in one plane; null when they do not touch so.
Handle(Geom_Curve) TorusTorusContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol);

// The line where a cylinder touches a free-form surface that runs straight
// along its axis (an extruded wall); null when it does not touch it so.
Handle(Geom_Curve) CylinderFreeFormContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b,
                                           double tol);

// The line where two parallel cylinders touch, outside or inside each other.
Handle(Geom_Curve) CylinderContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol);

// The circle where a sphere touches a cylinder or a cone whose axis runs
// through its centre; null when they do not touch.
Handle(Geom_Curve) SphereContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol);

// The middle of the edge's parameter curve on the face; false when it has none.
bool MidParameters(const TopoDS_Edge &edge, const TopoDS_Face &face, gp_Pnt2d &mid);
// The whole periods of the surface that take the parameters from as near to as they allow
// (zero along a direction that is not periodic).
gp_Vec2d WholePeriodShift(const Handle(Geom_Surface) &surface, const gp_Pnt2d &from, const gp_Pnt2d &to);

// The edge's parameter curve on a face whose surface is closed, shifted by whole periods so that
// its middle lies nearest the given point (where the curve it replaces ran).
void KeepPeriod(const TopoDS_Edge &edge, const TopoDS_Face &face, const gp_Pnt2d &was);

// The meridian circle where a ball of a torus's tube radius, centred on its centre circle (a
// corner ball at the end of a corner torus), touches it; null when it is no such ball.
Handle(Geom_Curve) BallInTubeContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol);

// The line or circle where two tangent surfaces touch (parallel cylinders, a
// sphere with a cylinder or cone about one axis, a torus with a plane or a
// cylinder as above, a plane and a cylinder); null for others.
Handle(Geom_Curve) TangentContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol);

// Whether two faces sharing edges can meet nowhere else: all their surfaces
// have in common (quadrics, tori on one axis) is closed circles or ellipses,
// each the curve of a closed edge they share, and lines along which the
// shared straight edges span all of one face's reach. False when not known so.
// The faces' boxes (as BRepBndLib gives them, not enlarged), when the caller has them.
bool MeetOnlyAlongSharedEdges(const TopoDS_Face &a, const TopoDS_Face &b, const std::vector<TopoDS_Edge> &shared,
                              double tol, const Bnd_Box *boxA = nullptr, const Bnd_Box *boxB = nullptr);

// Whether a plane and a cylinder standing upright on it meet only along the edges they share:
// the two surfaces meet in one circle, and a point of it on the cylinder's face lies within the
// face's reach round the axis, so shared arcs of that circle covering all of that reach hold every
// point the two faces have in common (a pocket's or a slot's rounded corner on its floor, a boss's
// side on its top, a hole's wall under a moved top). The surfaces and circles are read straight
// from bare planes, cylinders and circles held in place, else (or byAdaptors) through the adaptors:
// the same values either way.
bool ArcsCoverCylinder(const TopoDS_Face &a, const TopoDS_Face &b, const std::vector<TopoDS_Edge> &shared, double tol,
                       bool byAdaptors = false);

// Whether a polynomial spline face sharing an edge with a torus face (along a side of the spline's
// parameter box, the spline leaving it away from the torus face) lies inside the torus's tube
// by more than reach except in a band beside that edge (its width the edge's tolerance, reach and
// what the tube's curvature keeps within reach of a tangent surface), and there lies outside the
// tube by no more than reach: the two then cannot cross nor meet away from the edge. Shown from
// the spline's poles (the side it leaves to read at five points along the edge). False when not
// shown so.
bool TangentNeighboursApart(const TopoDS_Face &a, const TopoDS_Face &b, const std::vector<TopoDS_Edge> &shared,
                            double reach);

// Each Bezier patch of a b-spline surface over a parameter box, with the box it spans, until the
// visitor answers false; false when it did.
bool EachBezierPatch(const Handle(Geom_BSplineSurface) &spline, double u0, double u1, double v0, double v1,
                     const std::function<bool(const Handle(Geom_BezierSurface) &, double, double, double, double)> &visit);

// The longest leg between neighbouring poles of a grid (n rows of m, row by row) along u and along v.
void PoleLegs(const std::vector<gp_XYZ> &poles, int n, int m, double &lu, double &lv);

// Whether two non-periodic spline faces sharing edges come within reach of each other (and their
// tolerances) only within a band beside a shared edge a hundred times what the walk takes for it
// (the edge's tolerance and reach), shown by halving their Bezier pieces. False when not shown so.
bool SplineNeighboursApart(const TopoDS_Face &a, const TopoDS_Face &b, const std::vector<TopoDS_Edge> &shared,
                           double reach);

// Whether two faces lie apart by more than the gap and what their edges and vertices reach off
// them, shown by boxes of pieces of their surfaces over their parameter ranges (a b-spline's piece
// boxed by its poles, a plane's, quadric's or torus's by the library's box of the patch), no piece
// of one meeting one of the other. False when not shown so (other surfaces, periodic b-splines).
bool PiecesApart(const TopoDS_Face &a, const TopoDS_Face &b, double gap);
// The boxes of those pieces, each grown by grow: together they hold the face's surface over its
// parameter range. None for surfaces they are not made for.
std::optional<std::vector<Bnd_Box>> PieceBoxes(const TopoDS_Face &face, double grow);

// Whether every point lies on one of the edges (within the edge's tolerance and
// tol); false for no points.
bool OnEdges(const std::vector<gp_Pnt> &points, const std::vector<TopoDS_Edge> &edges, double tol);

// The face's share of the volume its shell bounds, (1/3) of the integral of
// P . n over it, about the origin (so shares of different faces add up): for
// planes and cylinders a sum along its parameter curves, P . n being constant
// along the rulings; for other surfaces the kernel's integration. A face of
// some of a face's loops gets their share, so old and new loops compare.
double VolumeShare(const TopoDS_Face &face);
// Whether the face's share is the sum of its loops' parts: for each loop (as
// the face held forward holds it) LoopShare, whatever the other loops.
bool LoopwiseShare(const TopoDS_Face &face);
double LoopShare(const TopoDS_Face &face, const TopoDS_Shape &loop);

// The tolerance an edge or vertex carries from the file it came from: a check
// never asks it to lie closer than that.
double Carried(double base, const TopoDS_Shape &s);

// The indices (0 to extent) each once, in ascending order.
void AscendingOnce(std::vector<int> &v, int extent);

} // namespace kwm::facechange
