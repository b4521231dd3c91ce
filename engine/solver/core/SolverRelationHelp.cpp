// Relations around a solve: their help data refreshed from where the bonds act, their removal,
// the relations of rigid groups and the half spaces of bonds on replaced faces.
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "solver/core/ReplacementLookup.h"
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
    // A relation held without bonds (as rigid groups, or fixed) has no ends to refresh; the
    // walk goes on, so later relations do not keep stale help data.
    const std::list<Bond*> bonds = solverRelation->GetBonds();
    if (bonds.empty() || bonds.front() == nullptr) continue;
    Bond* bond = bonds.front();
    // The bond's geometries beside the relation's references.
    geometries.clear();
    bond->GetGeoms(&geometries);
    const std::vector<Reference*>& references = relation->GetReferences();
    if (references.size() < 2 || geometries.size() < 2) continue;
    auto* typed = dynamic_cast<TypedBond*>(bond);
    // Help data for each of the two references.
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
      // Stored on the relation.
      relation->SetReferenceHelpData(reference, static_cast<ZEM::ReferenceHelpDataType>(kind),
                                     &values);
    }
  }
}

bool Solver::RemoveRelation(Relation* relation) {
  auto found = m_solverRelations.find(relation);
  if (found == m_solverRelations.end()) return true;
  SolverRelation* held = found->second;
  if (held != nullptr)
    for (Bond* bond : held->GetBonds())
      if (bond != nullptr) bond->RemoveFromQSM();
  delete held;
  m_solverRelations.erase(found);
  return true;
}

void Solver::PopulateRelationsOfRigidGroups(std::map<RigidGroup*, Relation*>& relations) const {
  relations.clear();
  for (const auto& [relation, held] : m_solverRelations) {
    if (held == nullptr) continue;
    for (RigidGroup* group : held->GetRigidGroups()) relations[group] = relation;
  }
}

void Solver::ToggleHalfSpaceForReplacement(int32_t firstFace, int32_t secondFace, int32_t,
                                           int which, bool* firstFlag, bool* secondFlag) {
  LXUtils lx;
  const int32_t face = which == 0 ? firstFace : secondFace;
  bool* flag = which == 0 ? firstFlag : secondFlag;
  if (flag == nullptr || !lx.EntityIsFace(face)) return;
  int32_t replacement = 0;
  if (m_replacementLookup != nullptr)
    m_replacementLookup->IsBeingReplaced(face, &replacement, nullptr);
  Dir direction;
  lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &direction, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
  Vec own = direction;
  // No replacement leaves the zero direction, which inverts nothing.
  Vec replaced(0.0, 0.0, 0.0);
  if (replacement != 0) {
    Dir other;
    lx.GetAnalyticData(replacement, nullptr, nullptr, nullptr, &other, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
    replaced = other;
  }
  if (!lx.TopolHasSameSense(face) && UseFaceNormalForPlanarFace(face)) own = -own;
  if (Vec::Dot(own, replaced) < 0.0) *flag = !*flag;
}

ZEM::RelationSubtype Solver::NormaliseRelationSubtype(ZEM::RelationSubtype subtype) {
  switch (subtype) {
    case ZEM::RelationSubtypeBoundary:
    case ZEM::RelationSubtypeCentre:
    case ZEM::RelationSubtypeAxis:
      return subtype;
    default:
      return ZEM::RelationSubtypeBoundary;
  }
}

}  // namespace ZEMUNIT015
