// A blend whose radius an operation changes: its radius dimension or the equal radius to the
// operation's first blend, and its tangencies to the faces it rests on.
#include "configure/base/ConfigureOptions.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/operations/BlendRadiusOp.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kTorusClass = 4005;

bool IsTorus(LXUtils& lx, GeometryBase* geometry) {
  auto* model = dynamic_cast<Geometry*>(geometry);
  return model != nullptr && lx.EntityAskGeometryClass(model->GetEntityTag()) == kTorusClass;
}

// Which blend entities get radius data: the geometry of a vertex, edge or face must be a point,
// line, circle or analytic surface; a face on other geometry only when it is a b-surface blend
// (whose radius the session works out). Other entities need simple geometry.
bool HasRadiusGeometry(Interaction* interaction, LXUtils& lx, int32_t entity) {
  const int32_t entityClass = lx.EntityAskClass(entity);
  if (entityClass == LX_CLASS_vertex || entityClass == LX_CLASS_edge ||
      entityClass == LX_CLASS_face) {
    switch (lx.EntityAskGeometryClass(entity)) {
      case LX_CLASS_point:
      case LX_CLASS_line:
      case LX_CLASS_circle:
      case LX_CLASS_plane:
      case LX_CLASS_cyl:
      case LX_CLASS_cone:
      case LX_CLASS_sphere:
      case LX_CLASS_torus:
        return true;
      default:
        return entityClass == LX_CLASS_face &&
               interaction->IsBsurfaceBlendFace(entity, nullptr, nullptr);
    }
  }
  if (lx.EntityIsTopol(entity)) return false;
  return LXUtils::ClassIsSimpleGeometry(entityClass);
}

}  // namespace

void Solver::AddBlendRadiusOpData(BlendRadiusOp* operation, Interaction* interaction,
                                  std::vector<int>& faces, double radius, Bond*& radiusBond) {
  if (faces.empty() || interaction == nullptr) return;
  LXUtils& lx = interaction->GetLXUtils();
  const int32_t face = faces.front();
  if (!HasRadiusGeometry(interaction, lx, face)) return;
  Geometry* blend = FindGeometry(RefDefPair(face, nullptr), false);
  if (blend == nullptr) {
    AddToBodyStarMap(interaction, face);
    blend = FindGeometry(RefDefPair(face, nullptr), false);
  }
  if (blend == nullptr) return;
  if (radiusBond != nullptr) {
    GeometryBase* first = radiusBond->GetGeom(0);
    if (first != nullptr) {
      TypedBond* equal =
          TypedBond::Create(GetDimSys(), DimSysDTypeEqualRadius, first, blend, 0.0, nullptr);
      if (equal != nullptr) {
        if (IsTorus(lx, first)) equal->SetEqualRadiusMinorRadiusForGeom(0);
        if (IsTorus(lx, blend)) equal->SetEqualRadiusMinorRadiusForGeom(1);
        AddBondToQSM(equal);
      }
    }
  } else {
    TypedBond* dimension =
        TypedBond::Create(GetDimSys(), IsTorus(lx, blend) ? DimSysDTypeMinorRadius : DimSysDTypeRadius,
                          std::vector<GeometryBase*>{blend}, radius, nullptr, nullptr);
    if (dimension != nullptr) {
      dimension->SetRigid(false);
      AddBondToQSM(dimension);
      radiusBond = dimension;
    }
  }
  for (size_t i = 1; i < faces.size(); ++i)
    AddTopologicalTangency(interaction, blend, faces[i],
                           operation != nullptr && operation->ShouldFixUnder(faces[i]), nullptr);
}

bool Solver::AddTopologicalTangency(Interaction* interaction, GeometryBase* blend, int adjacent,
                                    bool fixUnder, ZEM::ResultType* result) {
  Geometry* other = FindGeometry(RefDefPair(adjacent, nullptr), false);
  if (other == nullptr) {
    AddToBodyStarMap(interaction, adjacent);
    other = FindGeometry(RefDefPair(adjacent, nullptr), false);
  }
  if (other == nullptr) {
    const ConfigureOptions* options = interaction->GetConfigureOptions();
    if (options != nullptr && options->GetUnsupportedGeometryChecking()) {
      if (result != nullptr) *result = static_cast<ZEM::ResultType>(93);
      return false;
    }
    return true;
  }
  if (fixUnder) other->Fix(true);
  // The help data is taken where the two entities meet.
  LXUtils& lx = interaction->GetLXUtils();
  auto* model = dynamic_cast<Geometry*>(blend);
  Vec helpPoint;
  bool hasHelpPoint = false;
  if (model != nullptr) {
    std::vector<int32_t> vertices;
    lx.FacesAskCommonVertices(model->GetEntityTag(), adjacent, vertices);
    if (!vertices.empty()) {
      helpPoint = lx.VertexAskPosition(vertices.front());
      hasHelpPoint = true;
    }
  }
  std::vector<GeometryBase*> geometries{blend, other};
  std::list<Bond*> bonds;
  return SolverRelation::MakeTangentAtEdgeBond(this, geometries, bonds, nullptr,
                                               hasHelpPoint ? &helpPoint : nullptr, nullptr,
                                               nullptr);
}

}  // namespace ZEMUNIT015
