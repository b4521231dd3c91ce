// Model relations entering the solver, the bond kind each relation type asks for, the help data
// relations hand their bonds, their solve status, and whether new bonds would reach geometry
// whose supports the solver has collected already.
#include <lithocore/lx.h>

#include <cmath>

#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/WrapCut.h"
#include "model/structure/Relation.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/HelpData.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {
// cos(45 degrees), inclusive: a circle's axis this close to the torus axis is coincident.
constexpr double kCoincidentAxisBound = 0.7071067811865476;

// A null geometry, or one that is no Geometry and so has no entity tag, gives 0 and falls through
// the class tests below.
int32_t KernelClassOf(GeometryBase* geometry) {
  auto* model = dynamic_cast<Geometry*>(geometry);
  return model != nullptr ? LXUtils().EntityAskGeometryClass(model->GetEntityTag()) : 0;
}

// An axis against a plane: the relation reads the axis against the plane itself (a parallel
// axis runs along the plane), a bond against the plane's normal, so the two kinds trade places.
bool IsLinePlanePair(const std::vector<GeometryBase*>& geometries) {
  if (geometries.size() != 2 || geometries[0] == nullptr || geometries[1] == nullptr) return false;
  // Cylinders and cones count as lines because the relation reads their axis. The order of the two
  // does not matter, and two planes or two lines give false, which leaves the bond kind unswapped.
  int planes = 0;
  int lines = 0;
  for (GeometryBase* geometry : geometries) {
    DimSysGType type = DimSysGTypePoint;
    if (!geometry->GetGType(type)) return false;
    if (type == DimSysGTypePlane) ++planes;
    if (type == DimSysGTypeLine || type == DimSysGTypeCylinder || type == DimSysGTypeCone) ++lines;
  }
  return planes == 1 && lines == 1;
}

}  // namespace

// The return value tells whether the solver holds the relation; result reports separately whether
// its value could be applied. A relation whose value fails is still recorded and gives true with a
// failure in result. A repeated call gives true and success without looking at the value again.
bool Solver::AddRelation(Relation* relation, bool addAsRigidGroups,
                         const std::vector<std::pair<RefDefPair, RefDefPair>>* symmetricPairs,
                         ZEM::ResultType* result) {
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  if (relation == nullptr) return false;
  // A relation is added once per solver; later calls change nothing.
  if (m_solverRelations.count(relation) != 0) return true;
  SolverRelation* solverRelation =
      SolverRelation::Create(this, relation, addAsRigidGroups, symmetricPairs);
  if (!Assertions::Check(solverRelation != nullptr, "relation not added to the solver"))
    return false;
  int32_t code = 0;
  bool hasValue = false;
  double value = 0.0;
  // An evaluated relation brings a value that the solve may change, so the value is set first and
  // the bonds are then made non-rigid. If setting the value fails, the second step is not tried.
  if (RelationIsEvaluated(relation, &hasValue, &value) && hasValue) {
    if (!solverRelation->SetValue(relation->GetValue()) || !solverRelation->SetNonRigid())
      code = ZEM::ResultTypeFailure;
  }
  if (result != nullptr) *result = static_cast<ZEM::ResultType>(code);
  m_solverRelations.emplace(relation, solverRelation);
  return true;
}

// The geometries matter only for radius, parallel, perpendicular and coincident relations; the
// other types map directly. Use type only when the result is true: an unlisted relation type
// leaves it unset, and a coincident relation can fail after it was written.
bool Solver::GetDimSysDTypeForRelationType(ZEM::RelationType relationType, DimSysDType& type,
                                           const std::vector<GeometryBase*>& geometries) {
  switch (relationType) {
    case ZEM::RelationTypeDistance:
    case ZEM::RelationTypeDirectedDistance:
    case ZEM::RelationTypeOffset:
      type = DimSysDTypeDistance;
      return true;
    case ZEM::RelationTypeAngle:
    case ZEM::RelationTypePlanarAngle:
      type = DimSysDTypeAngle;
      return true;
    case ZEM::RelationTypeHalfAngle:
      type = DimSysDTypeHalfAngle;
      return true;
    // A torus and an ellipse have two radii, and a plain radius relation means the major one. An
    // empty list counts as class 0 and gives the ordinary radius.
    case ZEM::RelationTypeRadius: {
      const int32_t kernelClass = geometries.empty() ? 0 : KernelClassOf(geometries.front());
      type = kernelClass == LX_CLASS_torus || kernelClass == LX_CLASS_ellipse
                 ? DimSysDTypeMajorRadius
                 : DimSysDTypeRadius;
      return true;
    }
    case ZEM::RelationTypeMinorRadius:
      type = DimSysDTypeMinorRadius;
      return true;
    case ZEM::RelationTypeEqualRadius:
      type = DimSysDTypeEqualRadius;
      return true;
    // For a plane with normal (0,0,1) and an axis along (1,0,0), the axis runs parallel to the
    // plane but at a right angle to its normal, so the bond is perpendicular. Two lines or two
    // planes keep the relation's own kind.
    case ZEM::RelationTypeParallel:
      type = IsLinePlanePair(geometries) ? DimSysDTypePerpendicular : DimSysDTypeParallel;
      return true;
    case ZEM::RelationTypePerpendicular:
      type = IsLinePlanePair(geometries) ? DimSysDTypeParallel : DimSysDTypePerpendicular;
      return true;
    // Only a torus with a circle, in either order, needs a closer look. Every other pair, and any
    // count other than two, is plainly coincident.
    case ZEM::RelationTypeCoincident: {
      type = DimSysDTypeCoincident;
      if (geometries.size() != 2) return true;
      const int32_t first = KernelClassOf(geometries[0]);
      const int32_t second = KernelClassOf(geometries[1]);
      if (!((first == LX_CLASS_torus && second == LX_CLASS_circle) ||
            (first == LX_CLASS_circle && second == LX_CLASS_torus)))
        return true;
      // The absolute value makes opposite axis directions count alike. Axes 30 degrees apart give
      // about 0.87 and stay coincident; at 60 or 120 degrees the value is 0.5, below the bound,
      // and the circle is bonded around the spine. Without both axes the choice cannot be made.
      Dir a;
      Dir b;
      if (!geometries[0]->GetAxis(a, true) || !geometries[1]->GetAxis(b, true)) return false;
      if (std::fabs(Vec::Dot(a, b)) < kCoincidentAxisBound) type = DimSysDTypeCoincidentAroundSpine;
      return true;
    }
    case ZEM::RelationTypeConcentric:
      type = DimSysDTypeConcentric;
      return true;
    case ZEM::RelationTypeTangent:
      type = DimSysDTypeTangent;
      return true;
    case ZEM::RelationTypeSymmetric:
      type = DimSysDTypeSymmetric;
      return true;
    case ZEM::RelationTypeMidPoint:
      type = DimSysDTypeMidpoint;
      return true;
    default:
      return false;
  }
}

// The status is preset, so a relation the solver does not hold reads as changed, together with a
// false result.
bool Solver::ComputeSolveStatus(Relation* relation, ZEM::SolveStatus& status) {
  status = ZEM::SolveStatusChanged;
  SolverRelation* solverRelation = GetSolverRelation(relation);
  return solverRelation != nullptr && solverRelation->ComputeSolveStatus(status);
}

// True means that the bond touches geometry whose supports were already processed. The list out is
// written only then and otherwise keeps its old content; it may be null when just the answer is
// wanted.
bool Solver::AddingBondBreaksAddSupports(Bond* bond, std::vector<GeometryBase*>* out) const {
  std::vector<GeometryBase*> flagged;
  if (bond == nullptr || !bond->GeomsHaveBeenProcessedForAddSupports(flagged) || flagged.empty())
    return false;
  if (out != nullptr) *out = flagged;
  return true;
}

// Asks each geometry directly, since a relationship has no bond yet to ask. Null entries are
// skipped, and out is filled only when something was flagged.
bool Solver::AddingRelationshipBreaksAddSupports(const BRLRelationship& relationship,
                                                 std::vector<GeometryBase*>* out) {
  std::vector<GeometryBase*> flagged;
  for (GeometryBase* geometry : relationship.GetGeometries())
    if (geometry != nullptr && geometry->GetSupportsAdded()) flagged.push_back(geometry);
  if (flagged.empty()) return false;
  if (out != nullptr) *out = flagged;
  return true;
}

// Stops at the first relationship that is affected, so out lists the geometries of that one and
// not of all.
bool Solver::AddingRelationshipBreaksAddSupports(const std::vector<BRLRelationship>& relationships,
                                                 std::vector<GeometryBase*>* out) {
  for (const BRLRelationship& relationship : relationships)
    if (AddingRelationshipBreaksAddSupports(relationship, out)) return true;
  return false;
}

// Looks up without inserting; a wrap cut not known to the solver gives null.
SolverWrapCut* Solver::FindSolverWrapCut(WrapCut* wrapCut) const {
  auto found = m_solverWrapCuts.find(wrapCut);
  return found != m_solverWrapCuts.end() ? found->second : nullptr;
}

}  // namespace ZEMUNIT015
