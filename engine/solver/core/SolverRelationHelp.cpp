// Relations around a solve: their help data refreshed from where the bonds act, their removal,
// the relations of rigid groups and the half spaces of bonds on replaced faces.
#include "foundation/NotBuilt.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/HelpData.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kHelpPoint = 1;
constexpr int kHelpAngle = 2;
constexpr int kHelpAngleOther = 3;

}  // namespace

void Solver::UpdateRelationEndData() {
  std::vector<GeometryBase*> geometries;
  std::vector<double> values;
  for (const auto& [relation, solverRelation] : m_solverRelations) {
    if (relation == nullptr || solverRelation == nullptr) continue;
    // 1. A relation held without bonds (as rigid groups, or fixed) has no ends to refresh; the
    // walk goes on, so later relations do not keep stale help data.
    const std::list<Bond*> bonds = solverRelation->GetBonds();
    if (bonds.empty() || bonds.front() == nullptr) continue;
    Bond* bond = bonds.front();
    // 2.
    geometries.clear();
    bond->GetGeoms(&geometries);
    const std::vector<Reference*>& references = relation->GetReferences();
    if (references.size() < 2 || geometries.size() < 2) continue;
    auto* typed = dynamic_cast<TypedBond*>(bond);
    // 3.
    for (size_t i = 0; i < 2; ++i) {
      Reference* reference = references[i];
      GeometryBase* geometry = geometries[i];
      if (reference == nullptr || geometry == nullptr) continue;
      int kind = 0;
      relation->GetReferenceHelpData(reference, kind, values);
      values.clear();
      if (kind == kHelpPoint) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        m_dimSys->GetHelpPoint(bond, geometry, x, y, z);
        values = {x, y, z};
      } else if (kind == kHelpAngle || kind == kHelpAngleOther) {
        double parameter = m_dimSys->GetHelpParameter(bond, geometry);
        HelpData help;
        if (typed != nullptr) typed->GetHelpData(geometry, help);
        help.ConvertEllipseParameterFromSolver(parameter);
        values = {parameter};
      } else {
        continue;
      }
      // 4.
      relation->SetReferenceHelpData(reference, static_cast<ZEM::ReferenceHelpDataType>(kind),
                                     &values);
    }
  }
}

bool Solver::RemoveRelation(Relation* relation) {
  if (m_solverRelations.count(relation) == 0) return true;
  // The bonds leave the dimension system with the solver form.
  ZEM_NOT_BUILT();
}

void Solver::PopulateRelationsOfRigidGroups(std::map<RigidGroup*, Relation*>& relations) const {
  relations.clear();
  if (m_solverRelations.empty()) return;
  // Each relation's rigid groups.
  ZEM_NOT_BUILT();
}

void Solver::ToggleHalfSpaceForReplacement(int32_t, int32_t, int32_t, int, bool*, bool*) {
  if (m_replacementLookup == nullptr) return;
  // The replaced face's direction against its replacement's.
  ZEM_NOT_BUILT();
}

ZEM::RelationSubtype Solver::NormaliseRelationSubtype(ZEM::RelationSubtype) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
