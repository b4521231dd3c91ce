// The bonds a relation between equivalence classes needs beyond its main bond: one for each
// member its class lets go while the relation holds it, and for symmetric relations the bonds
// of mirrored member pairs, of the members of the classes it had before the last find, and of
// the extra pairs the caller asked to keep symmetric.
#include <set>

#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

namespace {

// Members of axis and direction classes are bonded by their axis and those of centre classes by
// their centre. For other class types, None means the member's own geometry is used as it is.
GeometrySubtype MemberSubtype(ZEM::EquivalenceClassType type) {
  switch (type) {
    case ZEM::EquivalenceClassTypeSameAxis:
    case ZEM::EquivalenceClassTypeSameDirection:
      return GeometrySubtypeAxis;
    case ZEM::EquivalenceClassTypeSameCentre:
      return GeometrySubtypeCentre;
    default:
      return GeometrySubtypeNone;
  }
}

// Null without a session, without a record for the relation, or when the record is not a Relation.
// The caller then skips the bonds that depend on the earlier classes.
Relation* PreFindRelation(Interaction* session, Relation* relation) {
  if (session == nullptr) return nullptr;
  return dynamic_cast<Relation*>(session->GetNonPersistentObjectManager().GetObjectRecord(relation));
}

}  // namespace

// Returns true when the relation needs no further bonds, and false when a needed geometry is
// missing or a bond fails. Bonds added before a failure stay in place; nothing is rolled back
// here.
bool SolverRelation::AddMemberBonds(const ReferenceList& references) {
  const ZEM::RelationType type = m_relation->GetType();
  Interaction* session = m_solver->GetInteraction();
  if (type == ZEM::RelationTypePerpendicular || type == ZEM::RelationTypeCoincident ||
      type == ZEM::RelationTypeTangent || type == ZEM::RelationTypeOffset) {
    std::vector<EquivalenceClass*> classes;
    m_relation->IsBetweenEquivalenceClasses(&classes);
    // The result of the class query is not looked at; the size of the list decides. Anything but
    // two classes means there are no member bonds to make, which is a success.
    if (classes.size() != 2 || references.size() < 2) return true;
    // Both lists are filled before any bond is made, because a member of one class may be moved to
    // the other's list.
    std::vector<GeometryBase*> lists[2];
    for (int i = 0; i < 2; ++i) {
      EquivalenceClass* own = classes[i];
      EquivalenceClass* other = classes[1 - i];
      if (own == nullptr) continue;
      std::vector<Object*> members;
      own->GetAllMembers(members);
      for (Object* member : members) {
        // Only a member relaxed from its class but not from the relation needs its own bond. One
        // still held by its class follows it, and one relaxed from the relation is meant to be
        // free of it.
        if (!FoundDataMember::IsMembershipRelaxed(member, own) ||
            FoundDataMember::IsMembershipRelaxed(member, m_relation))
          continue;
        GeometryBase* geometry = m_solver->ConstructEquivalenceClassMemberGeometry(own->GetType(),
                                                                                   member);
        // A member without geometry is skipped, whereas a missing partner geometry further down
        // fails the whole call.
        if (geometry == nullptr) continue;
        const GeometrySubtype subtype = MemberSubtype(own->GetType());
        if (subtype != GeometrySubtypeNone) {
          GeometryBase* construction = nullptr;
          std::vector<GeometryBase*> further;
          // If the construction geometry cannot be made, the member's plain geometry stays in use.
          if (m_solver->MakeConstructionGeometryBasedonGeometrySubtype(geometry, subtype,
                                                                       construction, further) &&
              construction != nullptr)
            geometry = construction;
        }
        // A member that was the other class's before the last find is bonded from that side.
        int target = i;
        if (other != nullptr && session != nullptr) {
          TaggedEntity* preFind = session->GetNonPersistentObjectManager().GetObjectRecord(member);
          if (preFind != nullptr &&
              EquivalenceClassMemberAnalyser::IsExistingMembership(
                  other, dynamic_cast<Object*>(preFind), false))
            target = 1 - i;
        }
        // For example, a member of classes[0] that belonged to classes[1] before the find lands in
        // lists[1] and is bonded as {geometry of references[0], member}.
        lists[target].push_back(geometry);
      }
    }
    const double value = m_relation->GetValue();
    bool ok = true;
    for (int i = 0; i < 2 && ok; ++i) {
      // Members of the first class take the first place against the second reference, and
      // members of the second class the second place against the first.
      Reference* partner = references[1 - i].first;
      for (GeometryBase* geometry : lists[i]) {
        if (!ok) break;
        // Looked up inside the loop, so a missing partner matters only when there is a member to
        // bond to it.
        GeometryBase* fixed = partner != nullptr ? m_solver->FindGeometry(partner, false) : nullptr;
        if (fixed == nullptr) return false;
        std::vector<GeometryBase*> pair =
            i == 0 ? std::vector<GeometryBase*>{geometry, fixed}
                   : std::vector<GeometryBase*>{fixed, geometry};
        DimSysDType bondType = DimSysDTypeDistance;
        // A pair with no bond type for this relation is passed over without failing the call.
        if (Solver::GetDimSysDTypeForRelationType(type, bondType, pair))
          ok = MakeAndAddBond(pair, bondType, value);
      }
    }
    return ok;
  }
  if (type != ZEM::RelationTypeSymmetric) return true;
  bool ok = true;
  std::vector<EquivalenceClass*> classes;
  // The query fills classes before its size is tested, so the order of these conditions matters.
  // When they do not hold, the extra pairs at the end are still handled.
  if (references.size() >= 3 && session != nullptr &&
      m_relation->IsBetweenEquivalenceClasses(&classes) && classes.size() == 2 &&
      classes[0] != nullptr && classes[1] != nullptr && classes[0]->IsIdenticalClass() &&
      classes[1]->IsIdenticalClass()) {
    EquivalenceClass* c0 = classes[0];
    EquivalenceClass* c1 = classes[1];
    int count = 0;
    std::vector<RefDefPair> firsts;
    std::vector<RefDefPair> seconds;
    m_relation->GetPairsThatSatisfyRelation(count, firsts, seconds);
    // The two lists run in parallel, firsts[i] mirroring seconds[i], and the loop stops at the
    // shorter one.
    for (size_t i = 0; ok && i < firsts.size() && i < seconds.size(); ++i) {
      Reference* r1 = session->FindInReferenceMap(firsts[i], false);
      Reference* r2 = session->FindInReferenceMap(seconds[i], false);
      if (r1 == nullptr || r2 == nullptr || FoundDataMember::IsMembershipRelaxed(r1, m_relation) ||
          FoundDataMember::IsMembershipRelaxed(r2, m_relation))
        continue;
      // The members replace the first two references but keep their subtypes, and the third, the
      // symmetry plane, is shared.
      const ReferenceList mirrored = {
          {r1, references[0].second}, {r2, references[1].second}, references[2]};
      // A pair with both members let go gets the bond twice.
      if (FoundDataMember::IsMembershipRelaxed(r1, c0)) ok = AddBondForReferences(mirrored);
      if (ok && FoundDataMember::IsMembershipRelaxed(r2, c1)) ok = AddBondForReferences(mirrored);
    }
    Relation* preFind = PreFindRelation(session, m_relation);
    std::vector<EquivalenceClass*> preFindClasses;
    if (preFind != nullptr && preFind->IsBetweenEquivalenceClasses(&preFindClasses) &&
        preFindClasses.size() == 2) {
      std::set<Reference*, TaggedEntityPtrLessThan> visited;
      for (int side = 0; side < 2; ++side) {
        if (preFindClasses[side] == nullptr) continue;
        // Membership is tested against today's class on the same side, so the earlier members
        // bonded here are those that class does not hold.
        EquivalenceClass* current = side == 0 ? c0 : c1;
        std::vector<RefDefPair> pairs;
        preFindClasses[side]->GetAllReferences(pairs, false);
        for (const RefDefPair& pair : pairs) {
          if (!ok) break;
          Reference* member = session->FindInReferenceMap(pair, false);
          // The member is marked as visited before the relaxation tests. One found in both earlier
          // classes is therefore considered only on side 0, even if it is turned down there.
          if (member == nullptr || !visited.insert(member).second ||
              !FoundDataMember::IsMembershipRelaxed(member, current) ||
              FoundDataMember::IsMembershipRelaxed(member, m_relation))
            continue;
          // The copy keeps the partner and the plane; only the entry on this side is replaced by
          // the member.
          ReferenceList list = references;
          list.resize(3);
          list[side] = {member, references[side].second};
          ok = AddBondForReferences(list);
        }
      }
    }
  }
  // These pairs do not depend on the classes, so they are also bonded for a symmetric relation
  // between plain references.
  for (const auto& [a, b] : m_symmetricPairs) {
    if (!ok) break;
    // Each entity is put in the body map before its geometry is looked up, since the lookup that
    // follows is expected to find it.
    m_solver->AddToBodyStarMap(session, a, ZEM::ReferenceBehaviourModelling, GeometrySubtypeNone);
    GeometryBase* ga = m_solver->FindGeometry(a, false);
    m_solver->AddToBodyStarMap(session, b, ZEM::ReferenceBehaviourModelling, GeometrySubtypeNone);
    GeometryBase* gb = m_solver->FindGeometry(b, false);
    Reference* planeReference = references.size() >= 3 ? references[2].first : nullptr;
    GeometryBase* plane =
        planeReference != nullptr ? m_solver->FindGeometry(planeReference, false) : nullptr;
    if (ga == nullptr || gb == nullptr || plane == nullptr) return false;
    std::vector<GeometryBase*> geometries;
    DimSysDType bondType = DimSysDTypeSymmetric;
    // When both entities resolve to one solver geometry there is no pair to mirror. That geometry
    // is made coincident with the plane instead, so the bond takes two geometries rather than
    // three.
    if (ga == gb) {
      geometries = {ga, plane};
      bondType = DimSysDTypeCoincident;
    } else {
      geometries = {ga, gb, plane};
    }
    ok = MakeAndAddBond(geometries, bondType, 0.0);
  }
  return ok;
}

}  // namespace ZEMUNIT015
