#include "PrismAlongPath.h"

#include <BRepTools_Modification.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax2d.hxx>
#include <gp_Trsf2d.hxx>

namespace lxk {

namespace {

// The extrusion of a face whose direction opposes the path, itself when there is none.
Handle(Geom_SurfaceOfLinearExtrusion) AgainstPath(const TopoDS_Face& face, const gp_Vec& path) {
  TopLoc_Location location;
  auto s = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(BRep_Tool::Surface(face, location));
  if (s.IsNull() || !location.IsIdentity()) return nullptr;
  return gp_Vec(s->Direction()).Dot(path) < 0 ? s : nullptr;
}

// Extrusions against the path become the extrusion along it: the same points with the second
// parameter negated, so the parameter curves are mirrored across the first parameter's axis,
// the surface normal turns and the face turns with it.
class Turn : public BRepTools_Modification {
 public:
  explicit Turn(const gp_Vec& path) : m_path(path) {}

  Standard_Boolean NewSurface(const TopoDS_Face& F, Handle(Geom_Surface)& S, TopLoc_Location& L,
                              Standard_Real& Tol, Standard_Boolean& RevWires,
                              Standard_Boolean& RevFace) override {
    Handle(Geom_SurfaceOfLinearExtrusion) against = AgainstPath(F, m_path);
    if (against.IsNull()) return Standard_False;
    S = new Geom_SurfaceOfLinearExtrusion(against->BasisCurve(), against->Direction().Reversed());
    L = TopLoc_Location();
    Tol = BRep_Tool::Tolerance(F);
    RevWires = Standard_True;
    RevFace = Standard_True;
    m_turned.Add(F.Oriented(TopAbs_FORWARD));
    return Standard_True;
  }
  Standard_Boolean NewCurve(const TopoDS_Edge&, Handle(Geom_Curve)&, TopLoc_Location&,
                            Standard_Real&) override {
    return Standard_False;
  }
  Standard_Boolean NewPoint(const TopoDS_Vertex&, gp_Pnt&, Standard_Real&) override {
    return Standard_False;
  }
  Standard_Boolean NewCurve2d(const TopoDS_Edge& E, const TopoDS_Face& F, const TopoDS_Edge&,
                              const TopoDS_Face&, Handle(Geom2d_Curve)& C,
                              Standard_Real& Tol) override {
    if (!m_turned.Contains(F.Oriented(TopAbs_FORWARD))) return Standard_False;
    double first = 0, last = 0;
    Handle(Geom2d_Curve) old = BRep_Tool::CurveOnSurface(E, F, first, last);
    if (old.IsNull()) return Standard_False;
    gp_Trsf2d mirror;
    mirror.SetMirror(gp_Ax2d(gp_Pnt2d(0, 0), gp_Dir2d(1, 0)));
    C = Handle(Geom2d_Curve)::DownCast(old->Transformed(mirror));
    Tol = BRep_Tool::Tolerance(E);
    return Standard_True;
  }
  Standard_Boolean NewParameter(const TopoDS_Vertex&, const TopoDS_Edge&, Standard_Real&,
                                Standard_Real&) override {
    return Standard_False;
  }
  GeomAbs_Shape Continuity(const TopoDS_Edge& E, const TopoDS_Face& F1, const TopoDS_Face& F2,
                           const TopoDS_Edge&, const TopoDS_Face&, const TopoDS_Face&) override {
    return BRep_Tool::Continuity(E, F1, F2);
  }

 private:
  gp_Vec m_path;
  TopTools_MapOfShape m_turned;
};

}  // namespace

PrismAlongPath::PrismAlongPath(const TopoDS_Shape& prism, const gp_Vec& path)
    : BRepBuilderAPI_ModifyShape(new Turn(path)) {
  DoModif(prism);
  // A face in a shell turns with the shell's record of it; a face alone turns here.
  if (IsDone() && prism.ShapeType() == TopAbs_FACE &&
      !AgainstPath(TopoDS::Face(prism), path).IsNull())
    myShape.Reverse();
}

}  // namespace lxk
