// Faces shown apart by boxes of pieces of their surfaces, before the clash check intersects them:
// a free-form face's box (its poles') is far larger than the face where it bends, so faces whose
// boxes meet often lie well apart.
#include "FaceChangeTools.h"

#include <BRepAdaptor_Surface.hxx>
#include <BndLib_AddSurface.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopAbs_ShapeEnum.hxx>

#include <algorithm>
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
                    BndLib_AddSurface::Add(s, a0, a1, b0, b1, 0.0, box);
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
