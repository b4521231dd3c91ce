// Faces shown apart by boxes of pieces of their surfaces, before the clash check intersects them:
// a free-form face's box (its poles') is far larger than the face where it bends, so faces whose
// boxes meet often lie well apart.
#include "FaceChangeTools.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>
#include <TopAbs_ShapeEnum.hxx>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kwm::facechange {

namespace {

constexpr int kPieces = 8; // each way across the face's parameter range

void AddPoles(const TColgp_Array2OfPnt &poles, Bnd_Box &box)
{
    for (int i = poles.LowerRow(); i <= poles.UpperRow(); ++i)
        for (int j = poles.LowerCol(); j <= poles.UpperCol(); ++j)
            box.Add(poles(i, j));
}

// The box of the arc c + r (cos t x + sin t y), t from t0 to t1 (r may be negative), in closed
// form: each coordinate's least and greatest among the ends and where it turns.
void AddArc(const gp_XYZ &c, double r, const gp_XYZ &x, const gp_XYZ &y, double t0, double t1, Bnd_Box &box)
{
    double lo[3], hi[3];
    for (int k = 1; k <= 3; ++k) {
        auto at = [&](double t) { return c.Coord(k) + r * (std::cos(t) * x.Coord(k) + std::sin(t) * y.Coord(k)); };
        double a = std::min(at(t0), at(t1)), b = std::max(at(t0), at(t1));
        // Where the coordinate turns: t = phi + n pi.
        const double phi = std::atan2(y.Coord(k), x.Coord(k));
        for (double t = phi + M_PI * std::ceil((t0 - phi) / M_PI); t <= t1; t += M_PI)
            a = std::min(a, at(t)), b = std::max(b, at(t));
        lo[k - 1] = a, hi[k - 1] = b;
    }
    box.Update(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
}

// The box of the piece [u0, u1] x [v0, v1] of a plane, cylinder, cone, sphere or torus, in
// closed form: a plane's corners; a cylinder's or cone's arcs at both ends (each ruling runs
// straight between them); a sphere's whole box; a torus's core arc grown by its tube.
void AddElementary(const BRepAdaptor_Surface &s, double u0, double u1, double v0, double v1, Bnd_Box &box)
{
    auto frame = [](const gp_Ax3 &a, gp_XYZ &o, gp_XYZ &x, gp_XYZ &y, gp_XYZ &z) {
        o = a.Location().XYZ(), x = a.XDirection().XYZ(), y = a.YDirection().XYZ(), z = a.Direction().XYZ();
    };
    gp_XYZ o, x, y, z;
    switch (s.GetType()) {
    case GeomAbs_Plane: {
        frame(s.Plane().Position(), o, x, y, z);
        for (double u : {u0, u1})
            for (double v : {v0, v1})
                box.Add(gp_Pnt(o + u * x + v * y));
        break;
    }
    case GeomAbs_Cylinder: {
        const gp_Cylinder c = s.Cylinder();
        frame(c.Position(), o, x, y, z);
        for (double v : {v0, v1})
            AddArc(o + v * z, c.Radius(), x, y, u0, u1, box);
        break;
    }
    case GeomAbs_Cone: {
        const gp_Cone c = s.Cone();
        frame(c.Position(), o, x, y, z);
        for (double v : {v0, v1})
            AddArc(o + v * std::cos(c.SemiAngle()) * z, c.RefRadius() + v * std::sin(c.SemiAngle()), x, y, u0, u1,
                   box);
        break;
    }
    case GeomAbs_Sphere: {
        const gp_Sphere c = s.Sphere();
        const gp_XYZ at = c.Location().XYZ(), r(c.Radius(), c.Radius(), c.Radius());
        box.Update(at.X() - r.X(), at.Y() - r.Y(), at.Z() - r.Z(), at.X() + r.X(), at.Y() + r.Y(), at.Z() + r.Z());
        break;
    }
    case GeomAbs_Torus: {
        const gp_Torus c = s.Torus();
        frame(c.Position(), o, x, y, z);
        Bnd_Box core;
        AddArc(o, c.MajorRadius(), x, y, u0, u1, core);
        double a0, b0, c0, a1, b1, c1;
        core.Get(a0, b0, c0, a1, b1, c1);
        const double r = c.MinorRadius();
        box.Update(a0 - r, b0 - r, c0 - r, a1 + r, b1 + r, c1 + r);
        break;
    }
    default:
        break;
    }
}

// The most any subshape of the face lies off its surface.
double Reach(const TopoDS_Face &f)
{
    return std::max({BRep_Tool::Tolerance(f), BRep_Tool::MaxTolerance(f, TopAbs_EDGE),
                     BRep_Tool::MaxTolerance(f, TopAbs_VERTEX)});
}

} // namespace

std::optional<std::vector<Bnd_Box>> PieceBoxes(const TopoDS_Face &face, double grow)
{
    BRepAdaptor_Surface s(face, Standard_False);
    const GeomAbs_SurfaceType type = s.GetType();
    const bool poles = type == GeomAbs_BSplineSurface;
    if (!poles && type != GeomAbs_Plane && type != GeomAbs_Cylinder && type != GeomAbs_Cone &&
        type != GeomAbs_Sphere && type != GeomAbs_Torus)
        return std::nullopt;
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    if (!(u1 > u0) || !(v1 > v0) || Precision::IsInfinite(u0) || Precision::IsInfinite(u1) ||
        Precision::IsInfinite(v0) || Precision::IsInfinite(v1))
        return std::nullopt;
    if (poles) {
        // The pieces are cut from the surface's own domain: the face's range kept inside it.
        if (s.IsUPeriodic() || s.IsVPeriodic())
            return std::nullopt;
        u0 = std::max(u0, s.FirstUParameter()), u1 = std::min(u1, s.LastUParameter());
        v0 = std::max(v0, s.FirstVParameter()), v1 = std::min(v1, s.LastVParameter());
        if (!(u1 > u0) || !(v1 > v0))
            return std::nullopt;
    }
    std::vector<Bnd_Box> out;
    out.reserve(kPieces * kPieces);
    auto cut = [&](int i, int n, double lo, double hi) { return i == n ? hi : lo + (hi - lo) * i / n; };
    try {
        // A b-spline cut to the face's range first, then in strips across u, each strip
        // in pieces along v: each cut copies only what the last left.
        Handle(Geom_BSplineSurface) spline;
        if (type == GeomAbs_BSplineSurface) {
            spline = Handle(Geom_BSplineSurface)::DownCast(s.BSpline()->Copy());
            spline->Segment(u0, u1, v0, v1);
        }
        for (int i = 0; i < kPieces; ++i) {
            const double a0 = cut(i, kPieces, u0, u1), a1 = cut(i + 1, kPieces, u0, u1);
            Handle(Geom_BSplineSurface) splineStrip;
            if (!spline.IsNull()) {
                splineStrip = Handle(Geom_BSplineSurface)::DownCast(spline->Copy());
                splineStrip->Segment(a0, a1, v0, v1);
            }
            for (int j = 0; j < kPieces; ++j) {
                const double b0 = cut(j, kPieces, v0, v1), b1 = cut(j + 1, kPieces, v0, v1);
                Bnd_Box box;
                if (!splineStrip.IsNull()) {
                    Handle(Geom_BSplineSurface) piece = Handle(Geom_BSplineSurface)::DownCast(splineStrip->Copy());
                    piece->Segment(a0, a1, b0, b1);
                    AddPoles(piece->Poles(), box);
                } else {
                    AddElementary(s, a0, a1, b0, b1, box);
                }
                if (box.IsVoid())
                    return std::nullopt;
                box.Enlarge(grow);
                out.push_back(box);
            }
        }
    } catch (const Standard_Failure &) {
        return std::nullopt;
    }
    return out;
}

bool PiecesApart(const TopoDS_Face &a, const TopoDS_Face &b, double gap)
{
    const auto pa = PieceBoxes(a, Reach(a) + gap / 2);
    if (!pa)
        return false;
    const auto pb = PieceBoxes(b, Reach(b) + gap / 2);
    if (!pb)
        return false;
    for (const Bnd_Box &x : *pa)
        for (const Bnd_Box &y : *pb)
            if (!x.IsOut(y))
                return false;
    return true;
}

} // namespace kwm::facechange
