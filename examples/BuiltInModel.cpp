// The built-in model is made with the modeller under the kernel, since the kernel's host calls
// offer no booleans or fillets, and handed to the kernel as a new body.
#include "BuiltInModel.h"

#include <lithocore/lx_testing_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <gp_Ax2.hxx>
#include <vector>

namespace example {

namespace {

// How far a point may lie off a level and still be on it.
constexpr double kOnLevel = 1e-9;

TopoDS_Shape Post(double x, double y, double z, double radius, double height) {
  return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, z), gp_Dir(0, 0, 1)), radius, height).Shape();
}

}  // namespace

LX_TAG_t BuiltInModel::Build() {
  using M = BuiltInModel;
  // The hole runs out through both ends, so that it cuts the block cleanly.
  BRepAlgoAPI_Cut hole(BRepPrimAPI_MakeBox(M::Length, M::Width, M::Height).Shape(),
                       Post(M::Length / 2, M::Width / 2, -1, M::HoleRadius, M::Height + 2));
  if (!hole.IsDone()) return 0;
  TopoDS_Shape body = hole.Shape();
  for (double x : M::BossX) {
    BRepAlgoAPI_Fuse boss(body, Post(x, M::Width / 2, M::Height, M::BossRadius, M::BossHeight));
    if (!boss.IsDone()) return 0;
    body = boss.Shape();
  }
  // The straight edges of the top are its four outer edges; the hole and boss rims are circles.
  BRepFilletAPI_MakeFillet fillet(body);
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(body, TopAbs_EDGE, edges);
  int filleted = 0;
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
    const BRepAdaptor_Curve curve(edge);
    if (curve.GetType() != GeomAbs_Line) continue;
    const gp_Pnt a = curve.Value(curve.FirstParameter());
    const gp_Pnt b = curve.Value(curve.LastParameter());
    if (std::fabs(a.Z() - M::Height) > kOnLevel || std::fabs(b.Z() - M::Height) > kOnLevel)
      continue;
    fillet.Add(M::FilletRadius, edge);
    ++filleted;
  }
  if (filleted != 4) return 0;
  fillet.Build();
  if (!fillet.IsDone()) return 0;
  LX_TAG_t tag = 0;
  return LXT_body_from_shape(fillet.Shape(), 0, &tag) == LX_ERROR_none ? tag : 0;
}

LX_TAG_t BuiltInModel::BossTop(LX_TAG_t body, int boss) {
  int n = 0;
  LX_TAG_t* faces = nullptr;
  if (LX_BODY_ask_faces(body, &n, &faces) != LX_ERROR_none) return 0;
  const std::vector<LX_TAG_t> all(faces, faces + n);
  LX_MEMORY_free(faces);
  const LX_VECTOR_t centre{{BossX[boss], Width / 2, Height + BossHeight}};
  const LX_FACE_contains_vectors_o_t options;
  for (LX_TAG_t face : all) {
    LX_TAG_t at[1] = {0};
    if (LX_FACE_contains_vectors(face, &options, 1, &centre, at) == LX_ERROR_none && at[0] == face)
      return face;
  }
  return 0;
}

}  // namespace example
