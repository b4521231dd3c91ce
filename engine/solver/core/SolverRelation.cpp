// A relation becomes bonds between the geometry nodes of its references, rigid groups, or fixed
// geometry; afterwards its value, rigidity, solve status and configured state are read from
// what it became.
#include "solver/core/SolverRelation.h"

#include "foundation/Assertions.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/SolverWrapCut.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DirectedDistanceBond.h"
#include "solver/dimsys/EqualDistanceConstraint.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/NodeOrderings.h"
#include "solver/dimsys/PlanarAngleBond.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

// Turns one relation into bonds, rigid groups or fixed geometry, and later answers questions about
// its value and state. Create runs AddToSolver, which picks the route by relation type; the bond
// route maps references to geometry nodes, chooses a dimension type and adds the bonds to the
// solver. Results are kept in m_bonds and m_rigidGroups in the order they were made. That order
// matters, because the first bond stands for the relation when its value or rigidity is read or
// changed, and the first group when its status is computed.
bool IsRelaxedIn(const Object* member, const Object* parent) {
  return FoundDataMember::IsMembershipRelaxed(member, parent);
}

// The geometry nodes a rigid group holds: those of its references and its constructions.
void RigidGroupNodes(Solver* solver, RigidGroup* group, std::vector<GNode*>& nodes) {
  std::vector<RefDefPair> pairs;
  group->GetRefDefPairArray(pairs);
  for (const RefDefPair& pair : pairs)
    if (Geometry* geometry = solver->FindGeometry(pair, true)) nodes.push_back(geometry);
  for (GeometryBase* geometry : group->GetConstructionGeoms())
    if (geometry != nullptr) nodes.push_back(geometry);
}

}  // namespace

SolverRelation::SolverRelation(Solver* solver, Relation* relation, bool addAsRigidGroups)
    : m_solver(solver), m_relation(relation), m_addAsRigidGroups(addAsRigidGroups) {}

// Answers 0.0 when there is no bond or the bond cannot give a value, so a caller cannot tell these
// cases from a true zero.
double SolverRelation::GetCurrentValue() const {
  double value = 0.0;
  if (m_bonds.empty() || m_bonds.front() == nullptr || !m_bonds.front()->GetValue(value)) return 0.0;
  return value;
}

SolverRelation* SolverRelation::Create(Solver* solver, Relation* relation, bool addAsRigidGroups,
                                       const SymmetricPairs* symmetricPairs) {
  auto* made = new SolverRelation(solver, relation, addAsRigidGroups);
  // The pairs have to be in place before AddToSolver, which does all the building within that one
  // call.
  if (symmetricPairs != nullptr) made->SetAdditionalSymmetricEntityPairs(*symmetricPairs);
  if (made->AddToSolver()) return made;
  delete made;
  // Fills in a general result just where none is set, so a more specific one recorded on the way,
  // such as unrepresented geometry from MakeAndAddBond, is kept.
  if (solver != nullptr) solver->SetSolverResultIfNone(ZEM::ResultTypeNotApplicable);
  return nullptr;
}

// Relations sharing a bond share its label: if relation 12 is labelled first and 15 second, the
// text grows from "RelationID: 12" to "RelationID: 12,15". A missing relation is written as 0.
void SolverRelation::AddBondLabels(std::map<Node*, std::string, NodePtrLessThan>& labels) const {
  const std::string id = std::to_string(m_relation != nullptr ? m_relation->GetEntityId() : 0);
  for (Bond* bond : m_bonds) {
    auto found = labels.find(bond);
    if (found == labels.end()) labels.emplace(bond, "RelationID: " + id);
    else found->second += "," + id;
  }
}

SolverRelation::ReferenceList SolverRelation::BuildReferenceList() const {
  ReferenceList references;
  for (Reference* reference : m_relation->GetReferences())
    references.emplace_back(reference,
                            static_cast<GeometrySubtype>(Solver::NormaliseRelationSubtype(
                                m_relation->GetRelationSubtype(reference))));
  return references;
}

bool SolverRelation::AddToSolver() {
  if (!Assertions::Check(m_solver != nullptr && m_relation != nullptr, "relation without solver"))
    return false;
  // A relation without references succeeds with nothing made, so Create still returns an object
  // for it.
  if (m_relation->GetReferences().empty()) return true;
  const ZEM::RelationType type = m_relation->GetType();
  // Tested ahead of the switch, so with m_addAsRigidGroups set even a fixed or distance relation
  // becomes rigid groups.
  if (type == ZEM::RelationTypeRigid || m_addAsRigidGroups) return AddRigidGroups();
  switch (type) {
    case ZEM::RelationTypeDistance:
    case ZEM::RelationTypeDirectedDistance:
    case ZEM::RelationTypeAngle:
    case ZEM::RelationTypePlanarAngle:
    case ZEM::RelationTypeHalfAngle:
    case ZEM::RelationTypeRadius:
    case ZEM::RelationTypeMinorRadius:
    case ZEM::RelationTypeEqualRadius:
    case ZEM::RelationTypeParallel:
    case ZEM::RelationTypePerpendicular:
    case ZEM::RelationTypeCoincident:
    case ZEM::RelationTypeConcentric:
    case ZEM::RelationTypeSymmetric:
    case ZEM::RelationTypeMidPoint:
    case ZEM::RelationTypeOffset:
      return AddBonds();
    case ZEM::RelationTypeSimilar:
    case ZEM::RelationTypeCoPlanar:
    case ZEM::RelationTypeCoPlaxis:
      return AddRelationshipBonds();
    case ZEM::RelationTypeTangent:
      // The general route is a fallback: AddBonds runs when AddTangentAtEdgeBonds returns false.
      return AddTangentAtEdgeBonds() || AddBonds();
    case ZEM::RelationTypeFixed: {
      std::vector<Reference*> held;
      for (Reference* reference : m_relation->GetReferences())
        if (!IsRelaxedIn(reference, m_relation)) held.push_back(reference);
      m_solver->FixReferences(held, m_relation);
      return true;
    }
    default:
      Assertions::Check(false, "relation type without a route");
      return false;
  }
}

bool SolverRelation::AddBonds() {
  ReferenceList references = BuildReferenceList();
  const ZEM::RelationType type = m_relation->GetType();
  if (type == ZEM::RelationTypeTangent || type == ZEM::RelationTypeCoincident) {
    // A profile wire entity heading an identical class is bonded through a held member; all
    // references or none are substituted.
    ReferenceList substitutes;
    Interaction* session = m_solver->GetInteraction();
    for (const auto& [reference, subtype] : references) {
      EquivalenceClass* headed = nullptr;
      if (reference == nullptr || !reference->IsEquivalenceClassHeadReference(&headed) ||
          headed == nullptr || !headed->IsIdenticalClass() || session == nullptr ||
          !session->IsProfileWireEntity(reference->GetEntityTag(), nullptr))
        continue;
      std::vector<Object*> members;
      headed->GetAllMembers(members);
      for (Object* member : members) {
        auto* memberReference = dynamic_cast<Reference*>(member);
        // A member relaxed in either the class or this relation cannot stand in for the head; the
        // first one that passes is taken and inherits the head's subtype.
        if (memberReference == nullptr || IsRelaxedIn(member, headed) ||
            IsRelaxedIn(member, m_relation))
          continue;
        substitutes.emplace_back(memberReference, subtype);
        break;
      }
    }
    // With two references of which one qualifies, the sizes are 1 and 2 and the original list
    // stays. Substitutes follow the reference order, so a full list can replace it directly.
    if (substitutes.size() == references.size()) references = substitutes;
  }
  bool answer = AddBondForReferences(references);
  // Member bonds follow once the main step has succeeded, which places a bond made there ahead of
  // them in m_bonds.
  if (answer) answer = AddMemberBonds(references);
  return answer;
}

bool SolverRelation::AddBondForReferences(const ReferenceList& references) {
  std::vector<GeometryBase*> geometries;
  if (!GetGeometriesForReferences(m_solver, m_relation, references, geometries)) return false;
  DimSysDType type = DimSysDTypeDistance;
  // The geometries are collected first because they help to choose the dimension type. A relation
  // that maps to no type counts as handled and gets no bond here.
  if (!Solver::GetDimSysDTypeForRelationType(m_relation->GetType(), type, geometries)) return true;
  return MakeAndAddBond(geometries, type, m_relation->GetValue());
}

// Keeps one entry per reference in the same order, with null where no geometry was found, so
// positions still match when it returns false.
bool SolverRelation::GetGeometriesForReferences(Solver* solver, Relation* relation,
                                                const ReferenceList& references,
                                                std::vector<GeometryBase*>& geometries) {
  WrapCut* wrapCut = nullptr;
  const bool inWrapCut = relation != nullptr && relation->IsWrapCutRelation(wrapCut);
  geometries.clear();
  bool complete = true;
  for (const auto& entry : references) {
    GeometryBase* geometry = GetGeometryForReference(solver, entry);
    // Geometry of a wrap cut relation is exchanged for its counterpart in flattened space; without
    // a solver form of the wrap cut the entry becomes null and the list counts as incomplete.
    if (geometry != nullptr && inWrapCut) {
      SolverWrapCut* solverWrapCut = solver->FindSolverWrapCut(wrapCut);
      Assertions::Check(solverWrapCut != nullptr, "wrap cut without solver form");
      geometry = solverWrapCut != nullptr
                     ? solverWrapCut->GetOrMakeGeometryForLXEntityInFlattenedSpace(
                           entry.first->GetEntityTag(), geometry)
                     : nullptr;
    }
    if (geometry == nullptr) complete = false;
    geometries.push_back(geometry);
  }
  return complete;
}

GeometryBase* SolverRelation::GetGeometryForReference(
    Solver* solver, const std::pair<Reference*, GeometrySubtype>& entry) {
  Reference* reference = entry.first;
  if (solver == nullptr || reference == nullptr) return nullptr;
  // Its answer only says whether a star took the reference; the node is made either way.
  solver->AddToBodyStarMap(reference, entry.second);
  Geometry* geometry = solver->FindGeometry(reference, false);
  GeometryBase* construction =
      solver->GetConstructionGeometry(reference->GetRefDefPair(), entry.second);
  // A construction for the requested subtype takes precedence; otherwise the reference's plain
  // node is used.
  return construction != nullptr ? construction : geometry;
}

bool SolverRelation::MakeAndAddBond(std::vector<GeometryBase*>& geometries, DimSysDType type,
                                    double value) {
  // Of a planar angle only the two directions need their solver nodes beforehand.
  const size_t checked =
      type == DimSysDTypeAngle && geometries.size() == 3 ? 2 : geometries.size();
  // For an angle with three geometries the loop covers indices 0 and 1, and the third is put into
  // the solver further down. A directed distance also has three geometries, but all of them must
  // have nodes already.
  for (size_t i = 0; i < checked; ++i) {
    if (geometries[i] != nullptr && geometries[i]->DoesQSMNodeExist()) continue;
    m_solver->SetSolverResult(ZEM::ResultTypeUnrepresentedGeometry);
    return false;
  }
  DimSys* dimSys = m_solver->GetDimSys();
  std::list<Bond*> made;
  Bond* bond = nullptr;
  // Offset is tested first because the solver makes its bonds, whatever the dimension type and
  // number of geometries; any extra bonds arrive through made.
  if (m_relation->GetType() == ZEM::RelationTypeOffset) {
    bond = m_solver->CreateOffsetBonds(type, geometries, value, m_relation, made);
  } else if (type == DimSysDTypeDistance && geometries.size() == 3) {
    bond = DirectedDistanceBond::Create(dimSys, DimSysDTypeDistance, geometries, value);
  } else if (type == DimSysDTypeAngle && geometries.size() == 3) {
    // The third geometry is added just before the bond is created, since the bond is told whether
    // that node exists.
    geometries[2]->AddToQSM();
    auto* planar = PlanarAngleBond::Create(dimSys, DimSysDTypeAngle, geometries, value,
                                           geometries[2]->DoesQSMNodeExist(), nullptr);
    if (planar != nullptr)
      for (TypedBond* perpendicular : planar->GetPerpendiculars()) made.push_back(perpendicular);
    bond = planar;
  } else {
    bond = TypedBond::Create(dimSys, type, geometries, value, nullptr, nullptr);
  }
  if (bond != nullptr) {
    // Only the relation's first bond carries its reference help data.
    if (m_bonds.empty()) m_solver->ApplyRelationHelpDataToBond(m_relation, bond, geometries);
    // Put in front so that the main bond enters m_bonds before its helpers: a planar angle with
    // two perpendiculars is stored as angle, perpendicular, perpendicular, and SetValue then
    // reaches the angle.
    made.push_front(bond);
  }
  bool answer = true;
  for (Bond* entry : made) {
    if (!Assertions::Check(entry != nullptr, "null bond made for relation")) return false;
    answer = m_solver->AddBondToQSM(entry);
    // Kept even when the solver refused it: it is in the dimension system.
    m_bonds.push_back(entry);
    if (!answer) break;
  }
  return answer;
}

bool SolverRelation::AddRigidGroups() {
  std::vector<Reference*> held;
  for (Reference* reference : m_relation->GetReferences())
    if (!IsRelaxedIn(reference, m_relation)) held.push_back(reference);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // One group for all held references.
  if (RigidGroup* group = m_solver->MakeRigidGroup(held, &result)) m_rigidGroups.push_back(group);
  std::vector<RefDefPair> firsts;
  std::vector<RefDefPair> seconds;
  const ZEM::RelationType type = m_relation->GetType();
  // Offset and coincident relations with profile entities also get a group for each matching pair,
  // besides the group of all held references. For other relations both lists stay empty and the
  // loop below does nothing.
  if (type == ZEM::RelationTypeOffset && m_relation->ContainsProfileEntities()) {
    int count = 0;
    m_relation->GetPairsThatSatisfyRelation(count, firsts, seconds);
  } else if (type == ZEM::RelationTypeCoincident && m_relation->ContainsProfileEntities()) {
    m_relation->IsLiesOnEdgeRelation(firsts, seconds);
  }
  Interaction* session = m_solver->GetInteraction();
  for (size_t i = 0; session != nullptr && i < firsts.size() && i < seconds.size(); ++i) {
    Reference* first = session->FindInReferenceMap(firsts[i], false);
    Reference* second = session->FindInReferenceMap(seconds[i], false);
    // A pair is dropped if either side has no reference in the session or is relaxed in the
    // relation.
    if (first == nullptr || second == nullptr || IsRelaxedIn(first, m_relation) ||
        IsRelaxedIn(second, m_relation))
      continue;
    if (RigidGroup* group = m_solver->MakeRigidGroup({first, second}, nullptr))
      m_rigidGroups.push_back(group);
  }
  // This result comes from the group of all held references; the pair groups are made without
  // asking for one. A failure shows in the solver's result, while the return value stays true.
  if (result != ZEM::ResultTypeSuccess) m_solver->SetSolverResult(result);
  return true;
}

bool SolverRelation::SetValue(double value) {
  if (m_bonds.empty()) return true;
  if (m_bonds.size() == 1) return m_bonds.front()->SetValue(value);
  const ZEM::RelationType type = m_relation->GetType();
  // The other bonds of a planar angle are its perpendiculars, which carry no value of their own,
  // so just the first is changed.
  if (type == ZEM::RelationTypePlanarAngle) return m_bonds.front()->SetValue(value);
  if (type == ZEM::RelationTypeOffset) {
    auto* typed = dynamic_cast<TypedBond*>(m_bonds.front());
    if (!Assertions::Check(typed != nullptr, "offset relation without typed bond")) return true;
    return typed->SetValue(value);
  }
  // Other relations with several bonds leave their values as they are and still report success.
  return true;
}

bool SolverRelation::SetNonRigid() {
  if (m_bonds.empty()) return false;
  Bond* first = m_bonds.front();
  if (auto* typed = dynamic_cast<TypedBond*>(first)) {
    typed->SetRigid(false);
    return true;
  }
  // An equal distance constraint is accepted without any change; other untyped bonds answer false.
  return dynamic_cast<EqualDistanceConstraint*>(first) != nullptr;
}

double SolverRelation::GetValue() const {
  double value = 0.0;
  if (!m_bonds.empty()) m_bonds.front()->GetValue(value);
  return value;
}

bool SolverRelation::ComputeSolveStatus(ZEM::SolveStatus& status) {
  // Preset so that early exits, such as a rigid relation without groups, report a changed status
  // along with false.
  status = ZEM::SolveStatusChanged;
  const ZEM::RelationType type = m_relation->GetType();
  std::vector<Bond*> selectedBonds;
  std::vector<GNode*> selectedGeometries;
  if (type == ZEM::RelationTypeFixed) {
    status = ZEM::SolveStatusNone;
    std::vector<GNode*> geometries;
    for (Reference* reference : m_relation->GetReferences()) {
      if (IsRelaxedIn(reference, m_relation)) continue;
      const auto subtype = static_cast<GeometrySubtype>(m_relation->GetRelationSubtype(reference));
      GeometryBase* geometry =
          subtype != GeometrySubtypeNone
              ? m_solver->GetConstructionGeometry(reference->GetRefDefPair(), subtype)
              : m_solver->FindGeometry(reference, false);
      // One held reference without a solver node settles the answer for the whole fixed relation,
      // and the remaining references are not looked at.
      if (geometry == nullptr || !geometry->DoesQSMNodeExist()) {
        status = ZEM::SolveStatusChanged;
        return false;
      }
      geometries.push_back(geometry);
    }
    bool answer = m_solver->FilterStatusNodes({}, geometries, selectedBonds, selectedGeometries,
                                              status, false);
    if (answer) answer = m_solver->FinaliseSolveStatus(selectedBonds, selectedGeometries, status,
                                                       false);
    // Even after both status steps succeed, a single selected geometry whose status cannot be read
    // or differs from 1 turns the answer into changed and false.
    for (GNode* geometry : selectedGeometries) {
      if (!answer) break;
      DimSysGNodeStatus gStatus = DimSysGNodeStatus(0);
      if (geometry->GetGStatus(gStatus) && gStatus == DimSysGNodeStatus(1)) continue;
      status = ZEM::SolveStatusChanged;
      answer = false;
    }
    return answer;
  }
  if (type == ZEM::RelationTypeRigid || m_addAsRigidGroups) {
    if (m_rigidGroups.empty()) return false;
    bool answer = m_rigidGroups.front()->ComputeSolveStatus(m_relation->GetInteraction(), status);
    // Second chance for rigid relations: if the first group gave no answer and the solver reported
    // no driving dimension, one node between fixed nodes in any group makes the status changed and
    // the answer true.
    if (m_solver->GetKSVConfigureResult() == DimSysConfigureResultNoDrivingDimension) {
      for (RigidGroup* group : m_rigidGroups) {
        if (answer) break;
        std::vector<GNode*> nodes;
        RigidGroupNodes(m_solver, group, nodes);
        for (GNode* node : nodes) {
          if (!m_solver->IsEndOfBetweenFixedDNode(node)) continue;
          status = ZEM::SolveStatusChanged;
          answer = true;
          break;
        }
      }
    }
    return answer;
  }
  status = ZEM::SolveStatusNone;
  const std::vector<Bond*> bonds(m_bonds.begin(), m_bonds.end());
  bool answer =
      m_solver->FilterStatusNodes(bonds, {}, selectedBonds, selectedGeometries, status, false);
  if (answer)
    answer = m_solver->FinaliseSolveStatus(selectedBonds, selectedGeometries, status, false);
  return answer;
}

// The return value tells whether the question could be answered; the answer itself is in
// configured, which starts as false.
bool SolverRelation::IsConfigured(bool& configured) {
  configured = false;
  const ZEM::RelationType type = m_relation->GetType();
  if (type == ZEM::RelationTypeFixed) {
    // Each reference overwrites the answer: the last one decides.
    for (Reference* reference : m_relation->GetReferences()) {
      const auto subtype = static_cast<GeometrySubtype>(m_relation->GetRelationSubtype(reference));
      GeometryBase* geometry =
          subtype != GeometrySubtypeNone
              ? m_solver->GetConstructionGeometry(reference->GetRefDefPair(), subtype)
              : m_solver->FindGeometry(reference, true);
      if (!Assertions::Check(geometry != nullptr, "fixed reference without geometry"))
        return false;
      // A node at the end of a chain between fixed nodes counts as configured even if its own
      // state says otherwise.
      configured = geometry->IsConfigured() || m_solver->IsEndOfBetweenFixedDNode(geometry);
    }
    return true;
  }
  if (type != ZEM::RelationTypeRigid && !m_addAsRigidGroups) {
    const std::vector<Bond*> bonds(m_bonds.begin(), m_bonds.end());
    // An empty list is no error here.
    return m_solver->AreBondsConfigured(&bonds, configured, true);
  }
  // The first group's own state is asked first, and the node search below runs if it is not
  // configured. Without groups the result is unconfigured, but the call still succeeds.
  if (!m_rigidGroups.empty()) {
    if (!Assertions::Check(m_rigidGroups.front()->IsConfigured(configured),
                           "rigid group without configured state"))
      return false;
    if (configured) return true;
  }
  for (RigidGroup* group : m_rigidGroups) {
    if (configured) break;
    std::vector<GNode*> nodes;
    RigidGroupNodes(m_solver, group, nodes);
    for (GNode* node : nodes)
      if (m_solver->IsEndOfBetweenFixedDNode(node)) configured = true;
  }
  return true;
}

}  // namespace ZEMUNIT015
