// Blends in the solver: a blend that configure re-adds keeps its radius and stays tangent to the
// faces it rests on; a blend whose radius an operation changes gets its radius dimension or the
// equal radius to the operation's first blend, and the same tangencies.
#include <lithocore/lx.h>

#include "configure/base/ConfigureOptions.h"
#include "configure/base/ReblendData.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/operations/BlendRadiusOp.h"

namespace ZEMUNIT015 {

namespace {

bool IsTorus(LXUtils& lx, GeometryBase* geometry) {
  auto* model = dynamic_cast<Geometry*>(geometry);
  return model != nullptr && lx.EntityAskGeometryClass(model->GetEntityTag()) == LX_CLASS_torus;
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

// The radius dimension of a blend: the minor radius of a torus, the radius of anything else.
TypedBond* MakeRadiusDimension(Solver& solver, LXUtils& lx, Geometry* blend, double radius) {
  return TypedBond::Create(solver.GetDimSys(),
                           IsTorus(lx, blend) ? DimSysDTypeMinorRadius : DimSysDTypeRadius,
                           std::vector<GeometryBase*>{blend}, radius, nullptr, nullptr);
}

}  // namespace

Geometry* Solver::FindOrMakeBlendGeometry(Interaction* interaction, int32_t blend) {
  LXUtils& lx = interaction->GetLXUtils();
  if (!HasRadiusGeometry(interaction, lx, blend)) return nullptr;
  Geometry* geometry = FindGeometry(RefDefPair(blend, nullptr), false);
  if (geometry == nullptr) {
    AddToBodyStarMap(interaction, blend);
    geometry = FindGeometry(RefDefPair(blend, nullptr), false);
  }
  return geometry;
}

bool Solver::AddReblend(ReblendData& data, Interaction* interaction, ZEM::ResultType* result) {
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  if (interaction == nullptr) return true;
  Geometry* blend = FindOrMakeBlendGeometry(interaction, data.GetBlendFace());
  if (blend == nullptr) return true;
  if (data.AddRadiusConstraint()) {
    LXUtils& lx = interaction->GetLXUtils();
    if (TypedBond* dimension = MakeRadiusDimension(*this, lx, blend, data.GetRadius())) {
      dimension->SetInfoString("Reblend Radius");
      AddBondToQSM(dimension);
    }
  }
  for (int32_t adjacent : data.GetTangentFaces())
    if (!AddTopologicalTangency(interaction, blend, adjacent, false, result)) return false;
  return true;
}

void Solver::AddBlendRadiusOpData(BlendRadiusOp* operation, Interaction* interaction,
                                  std::vector<int>& faces, double radius, Bond*& radiusBond) {
  if (faces.empty() || interaction == nullptr) return;
  LXUtils& lx = interaction->GetLXUtils();
  Geometry* blend = FindOrMakeBlendGeometry(interaction, faces.front());
  if (blend == nullptr) return;
  if (radiusBond != nullptr) {
    GeometryBase* first = radiusBond->GetGeom(0);
    if (first != nullptr) {
      TypedBond* equal =
          TypedBond::Create(GetDimSys(), DimSysDTypeEqualRadius, first, blend, 0.0, nullptr);
      if (equal != nullptr) {
        equal->SetInfoString("internalEqualRadiusConstraintForChangeBlendRadius");
        if (IsTorus(lx, first)) equal->SetEqualRadiusMinorRadiusForGeom(0);
        if (IsTorus(lx, blend)) equal->SetEqualRadiusMinorRadiusForGeom(1);
        AddBondToQSM(equal);
      }
    }
  } else {
    TypedBond* dimension = MakeRadiusDimension(*this, lx, blend, radius);
    if (dimension != nullptr) {
      dimension->SetInfoString("internalRadiusDimensionForChangeBlendRadius");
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
      if (result != nullptr) *result = ZEM::ResultTypeUnsupportedGeometry;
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
