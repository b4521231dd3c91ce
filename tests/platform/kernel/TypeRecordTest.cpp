// A class's type record held once answers every exact-type and kind test as STANDARD_TYPE's does
// (and as a down-cast does), for the curves and surfaces of a corpus part, of the elementary
// solids and of the derived classes made by hand.
#include <lithocore/lx_type_of.h>

#include "fixtures/Corpus.h"

#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom2dConvert.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

// For one object and one class: the held record's exact and kind answers against STANDARD_TYPE's
// and the down-cast's; what matched is counted by class.
template <class T, class Object>
void Compare(const Handle(Object) &x, std::map<std::string, int> &exact, std::map<std::string, int> &kind)
{
    // Handles compare by the address they hold, so the equalities below pass only if TypeOf yields
    // the very record that the object's class returns, not an equal copy of it.
    const Handle(Standard_Type) &type = x->DynamicType();
    const bool held = type == lxs::TypeOf<T>(), theirs = type == STANDARD_TYPE(T);
    // A failed ASSERT leaves only this helper, before the counts are raised; the calling loops
    // carry on with the next pair.
    ASSERT_EQ(held, theirs) << type->Name() << " as " << STANDARD_TYPE(T)->Name();
    // The kind test also accepts derived classes: a Geom_Circle asked as Geom_Conic is not an
    // exact match but is a kind match.
    const bool heldKind = x->IsKind(lxs::TypeOf<T>());
    ASSERT_EQ(heldKind, x->IsKind(STANDARD_TYPE(T))) << type->Name() << " as " << STANDARD_TYPE(T)->Name();
    ASSERT_EQ(heldKind, !Handle(T)::DownCast(x).IsNull()) << type->Name() << " as " << STANDARD_TYPE(T)->Name();
    // The bool adds 0 or 1. Indexing creates the entry at zero, so a class that was asked about
    // but never met still reads 0 at the end.
    exact[STANDARD_TYPE(T)->Name()] += held;
    kind[STANDARD_TYPE(T)->Name()] += heldKind;
}

} // namespace

TEST(KernelTypeRecord, HeldRecordAnswersAsStandardType)
{
    const zem::fixtures::CorpusModel model = zem::fixtures::CorpusModelNamed("Top");
    // Stops the test when the corpus file is absent, so that the cause is named before any reading
    // is tried.
    ASSERT_TRUE(zem::fixtures::CorpusModelPresent(model)) << model.path << " is missing";
    TopoDS_Shape part;
    BRep_Builder b;
    ASSERT_TRUE(BRepTools::Read(part, model.path.c_str(), b));
    // One compound holds the part and the three solids, so the same two walks below collect
    // geometry from all of them.
    TopoDS_Compound all;
    b.MakeCompound(all);
    for (const TopoDS_Shape &s : {part, BRepPrimAPI_MakeSphere(5).Shape(), BRepPrimAPI_MakeCone(4, 2, 6).Shape(),
                                  BRepPrimAPI_MakeTorus(8, 2).Shape()})
        b.Add(all, s);

    std::vector<Handle(Geom_Surface)> surfaces;
    std::vector<Handle(Geom_Curve)> curves;
    std::vector<Handle(Geom2d_Curve)> onSurfaces;
    // The explorer reaches an edge once through each face that uses it, so the same curve may be
    // gathered several times. That only raises the counts, which are checked against lower bounds
    // or against each other.
    for (TopExp_Explorer x(all, TopAbs_FACE); x.More(); x.Next()) {
        const TopoDS_Face &f = TopoDS::Face(x.Current());
        surfaces.push_back(BRep_Tool::Surface(f));
        for (TopExp_Explorer y(f, TopAbs_EDGE); y.More(); y.Next()) {
            double a, z;
            if (Handle(Geom2d_Curve) p = BRep_Tool::CurveOnSurface(TopoDS::Edge(y.Current()), f, a, z); !p.IsNull())
                onSurfaces.push_back(p);
        }
    }
    for (TopExp_Explorer x(all, TopAbs_EDGE); x.More(); x.Next()) {
        double a, z;
        // Edges without a 3D curve, such as the degenerate ones at a sphere's poles, give a null
        // handle. They must be dropped here because Compare dereferences what it is given.
        if (Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(x.Current()), a, z); !c.IsNull())
            curves.push_back(c);
    }
    // The derived classes the corpus part may lack.
    const Handle(Geom_Plane) plane = new Geom_Plane(gp::XOY());
    const Handle(Geom_Circle) circle = new Geom_Circle(gp::XOY(), 3);
    // The arc from 0 to 1 radian serves three purposes: a trimmed curve itself, the profile of
    // both swept surfaces and the source of the B-spline curve.
    const Handle(Geom_Curve) trimmed = new Geom_TrimmedCurve(circle, 0.0, 1.0);
    // The array's bounds are inclusive, so 1 to 2 both ways makes four poles, the fewest a Bezier
    // surface can have. The last is raised to z = 1, which keeps the patch from being flat.
    TColgp_Array2OfPnt poles(1, 2, 1, 2);
    poles.SetValue(1, 1, gp_Pnt(0, 0, 0));
    poles.SetValue(1, 2, gp_Pnt(0, 1, 0));
    poles.SetValue(2, 1, gp_Pnt(1, 0, 0));
    poles.SetValue(2, 2, gp_Pnt(1, 1, 1));
    // The list's type is spelled out because the new expressions yield unrelated pointer types
    // from which none could be deduced. The plane is trimmed before its conversion since a
    // B-spline surface needs finite bounds.
    for (Handle(Geom_Surface) s : std::initializer_list<Handle(Geom_Surface)>{new Geom_RectangularTrimmedSurface(plane, 0.0, 1.0, 0.0, 1.0),
                                     new Geom_OffsetSurface(plane, 1), new Geom_SurfaceOfLinearExtrusion(trimmed, gp::DZ()),
                                     new Geom_SurfaceOfRevolution(trimmed, gp::OY()), new Geom_BezierSurface(poles),
                                     GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(plane, 0.0, 1.0, 0.0, 1.0))})
        surfaces.push_back(s);
    // The ellipse is a conic that is not a circle, and the last check of the test depends on it.
    for (Handle(Geom_Curve) c : std::initializer_list<Handle(Geom_Curve)>{trimmed, new Geom_Ellipse(gp::XOY(), 3, 2),
                                                                        GeomConvert::CurveToBSplineCurve(trimmed)})
        curves.push_back(c);
    // The plain 2D circle belongs to none of the three 2D classes compared below, so it exercises
    // the negative answers only.
    for (Handle(Geom2d_Curve) c : std::initializer_list<Handle(Geom2d_Curve)>{
             new Geom2d_TrimmedCurve(new Geom2d_Line(gp::OX2d()), 0.0, 1.0), new Geom2d_Circle(gp::OX2d(), 2),
             Geom2dConvert::CurveToBSplineCurve(new Geom2d_TrimmedCurve(new Geom2d_Circle(gp::OX2d(), 2), 0.0, 1.0))})
        onSurfaces.push_back(c);

    // Shared by all three loops; the class names keep the 2D and 3D counts apart.
    std::map<std::string, int> exact, kind;
    // Each surface is asked about all thirteen classes, so most answers are negative and these
    // must agree too. A plane matches one class exactly and two by kind, Geom_Plane and
    // Geom_ElementarySurface.
    for (const Handle(Geom_Surface) &s : surfaces) {
        Compare<Geom_Plane>(s, exact, kind);
        Compare<Geom_CylindricalSurface>(s, exact, kind);
        Compare<Geom_ConicalSurface>(s, exact, kind);
        Compare<Geom_SphericalSurface>(s, exact, kind);
        Compare<Geom_ToroidalSurface>(s, exact, kind);
        Compare<Geom_ElementarySurface>(s, exact, kind);
        Compare<Geom_RectangularTrimmedSurface>(s, exact, kind);
        Compare<Geom_SurfaceOfLinearExtrusion>(s, exact, kind);
        Compare<Geom_SurfaceOfRevolution>(s, exact, kind);
        Compare<Geom_SweptSurface>(s, exact, kind);
        Compare<Geom_OffsetSurface>(s, exact, kind);
        Compare<Geom_BezierSurface>(s, exact, kind);
        Compare<Geom_BSplineSurface>(s, exact, kind);
    }
    // A trimmed circle counts as a trimmed and a bounded curve but not as a circle, because the
    // trimmed curve wraps its basis instead of deriving from its class.
    for (const Handle(Geom_Curve) &c : curves) {
        Compare<Geom_Line>(c, exact, kind);
        Compare<Geom_Circle>(c, exact, kind);
        Compare<Geom_Conic>(c, exact, kind);
        Compare<Geom_TrimmedCurve>(c, exact, kind);
        Compare<Geom_BoundedCurve>(c, exact, kind);
        Compare<Geom_BSplineCurve>(c, exact, kind);
    }
    for (const Handle(Geom2d_Curve) &c : onSurfaces) {
        Compare<Geom2d_Line>(c, exact, kind);
        Compare<Geom2d_TrimmedCurve>(c, exact, kind);
        Compare<Geom2d_BSplineCurve>(c, exact, kind);
    }
    // Every class met as itself, and the abstract ones by kind beyond their own members.
    for (const char *name : {"Geom_Plane", "Geom_CylindricalSurface", "Geom_ConicalSurface", "Geom_SphericalSurface",
                             "Geom_ToroidalSurface", "Geom_RectangularTrimmedSurface", "Geom_SurfaceOfLinearExtrusion",
                             "Geom_SurfaceOfRevolution", "Geom_OffsetSurface", "Geom_BezierSurface",
                             "Geom_BSplineSurface", "Geom_Line", "Geom_Circle", "Geom_TrimmedCurve",
                             "Geom_BSplineCurve", "Geom2d_Line", "Geom2d_TrimmedCurve", "Geom2d_BSplineCurve"}) {
        // Guards against a comparison that passes because the class never occurred. The
        // cylindrical surface comes from neither the three solids nor the hand-made list, so the
        // corpus part has to supply one.
        EXPECT_GT(exact[name], 0) << name;
        // No class derives from these: each is met only as itself (the face change and the
        // import tell them by the type record alone).
        EXPECT_EQ(kind[name], exact[name]) << name;
    }
    for (const char *name : {"Geom_ElementarySurface", "Geom_SweptSurface", "Geom_Conic", "Geom_BoundedCurve"}) {
        // An object's dynamic type is never an abstract class, so the exact count must stay 0,
        // while the kind count needs at least two members: the extrusion and the revolution
        // already suffice for Geom_SweptSurface.
        EXPECT_EQ(exact[name], 0) << name;
        EXPECT_GT(kind[name], 1) << name;
    }
    // Every circle is also counted as a conic, and the ellipse adds at least one more, so the
    // conic count must be strictly greater.
    EXPECT_GT(kind["Geom_Conic"], exact["Geom_Circle"]);
}
