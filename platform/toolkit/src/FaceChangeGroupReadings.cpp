// How the reshape of free-form patches reads the faces about a group: normals at the group's
// corners, the rigid motion of a round made again, and corners torn by their faces' motions.
#include "FaceChangeGroupReadings.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Standard_Failure.hxx>
#include <gp_Pnt2d.hxx>

#include <cmath>

namespace kwm::facechange {

bool NormalAtVertex(const TopoDS_Face &face, const Handle(Geom_Surface) &surface, const TopoDS_Vertex &vertex,
                    gp_Dir &n)
{
    try {
        const gp_Pnt2d uv = BRep_Tool::Parameters(vertex, face);
        GeomLProp_SLProps props(surface, uv.X(), uv.Y(), 1, 1e-9);
        if (props.IsNormalDefined()) {
            n = props.Normal();
            return true;
        }
    } catch (const Standard_Failure &) {
    }
    return NormalAt(surface, BRep_Tool::Pnt(vertex), n);
}

std::optional<gp_Trsf> TranslationBetween(const Handle(Geom_Surface) &was, const Handle(Geom_Surface) &now,
                                          double tol)
{
    gp_Vec by;
    if (auto c0 = Handle(Geom_CylindricalSurface)::DownCast(was)) {
        auto c1 = Handle(Geom_CylindricalSurface)::DownCast(now);
        if (c1.IsNull() || std::abs(c0->Radius() - c1->Radius()) > tol || !c0->Axis().IsParallel(c1->Axis(), kParallel))
            return std::nullopt;
        // Along its axis a cylinder is the same wherever it starts: only the move across counts.
        const gp_Vec d(c0->Axis().Direction());
        by = gp_Vec(c0->Location(), c1->Location());
        by -= d * by.Dot(d);
    } else if (auto t0 = Handle(Geom_ToroidalSurface)::DownCast(was)) {
        auto t1 = Handle(Geom_ToroidalSurface)::DownCast(now);
        if (t1.IsNull() || std::abs(t0->MajorRadius() - t1->MajorRadius()) > tol ||
            std::abs(t0->MinorRadius() - t1->MinorRadius()) > tol || !t0->Axis().IsParallel(t1->Axis(), kParallel))
            return std::nullopt;
        by = gp_Vec(t0->Location(), t1->Location());
    } else {
        return std::nullopt;
    }
    gp_Trsf t;
    t.SetTranslation(by);
    return t;
}

bool CarriedApart(const gp_Pnt &corner, const gp_Dir &normal, const gp_Trsf &a, const gp_Trsf &b,
                  const Handle(Geom_Surface) &nowA, const Handle(Geom_Surface) &nowB, double near)
{
    const gp_Vec apart(corner.Transformed(a), corner.Transformed(b));
    if (std::abs(apart.Dot(gp_Vec(normal))) <= near)
        return false;
    return TangentContact(Basis(nowA), Basis(nowB), near).IsNull();
}

} // namespace kwm::facechange
