// Which geometry, member classes and relations on head references equivalence classes allow,
// and whether a class holds in the model, solved alone in a temporary solver.
#include <lithocore/lx.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "model/base/Reference.h"
#include "model/base/ValidAndSatisfied.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/WrapCut.h"
#include "session/Interaction.h"
#include "solver/core/TemporarySolver.h"

namespace ZEMUNIT015 {

namespace {

using Head = ZEM::EquivalenceClassType const*;

// A null head stands for a reference that heads no class, so it matches no type. Both list helpers
// below build on that.
bool IsOfType(Head head, ZEM::EquivalenceClassType type) {
  return head != nullptr && *head == type;
}

// No head is of either type.
bool NoHeadOf(const std::vector<Head>& heads, ZEM::EquivalenceClassType a,
              ZEM::EquivalenceClassType b) {
  // Null entries pass, since they match neither type, and so does an empty list. Callers that need
  // a fixed number of references test the size themselves.
  return std::none_of(heads.begin(), heads.end(),
                      [a, b](Head head) { return IsOfType(head, a) || IsOfType(head, b); });
}

// Every head is of one of the types.
bool EveryHeadOf(const std::vector<Head>& heads, ZEM::EquivalenceClassType a,
                 ZEM::EquivalenceClassType b) {
  // Null entries are accepted here, so {Identical, null} passes when Identical is one of the two
  // types. A relation that needs a head in each place has to test with IsOfType instead.
  return std::all_of(heads.begin(), heads.end(), [a, b](Head head) {
    return head == nullptr || IsOfType(head, a) || IsOfType(head, b);
  });
}

}  // namespace

// Looks the class code up in the row for the type. With SamePlane, 4001 is found and allowed; with
// SameAxis the same 4001 is missing from the row and refused.
bool EquivalenceClass::IsGeometryClassAllowed(ZEM::EquivalenceClassType type, int geometryClass) {
  using T = ZEM::EquivalenceClassType;
  // The type itself is the row index, so the rows must stay in the order of the enumerators,
  // starting at Identical. A new type needs its row here and a wider range test below.
  static const std::vector<int> kAllowed[] = {
      /* Identical */ {2501, 3001, 3002, 3003, 3005, 4001, 4002, 4003, 4004, 4005},
      /* SamePlane */ {3002, 4001, 4005},
      /* SameAxis */ {3001, 3002, 3003, 4002, 4003, 4005},
      /* SameCentre */ {2501, 3002, 3003, 4004, 4005},
      /* SameDirection */ {3001, 3002, 4001, 4002, 4003, 4005},
      /* SameShape */ {3002, 4002, 4003, 4004, 4005},
  };
  // Must come before the lookup: a type outside the six rows would index past the table.
  if (type < T::EquivalenceClassTypeIdentical || type > T::EquivalenceClassTypeSameShape)
    return false;
  const std::vector<int>& allowed = kAllowed[type];
  return std::find(allowed.begin(), allowed.end(), geometryClass) != allowed.end();
}

// Sets how classes nest: a direction class holds plane or axis classes, and these, like centre and
// shape classes, hold identical classes only. The deepest chain is therefore direction, then plane
// or axis, then identical. memberKind matters only for identical members: under SameCentre kind
// 4004 is accepted and 4001 is not.
bool EquivalenceClass::IsMemberClassAllowed(ZEM::EquivalenceClassType parent,
                                            ZEM::EquivalenceClassType member, int memberKind) {
  using T = ZEM::EquivalenceClassType;
  switch (parent) {
    case T::EquivalenceClassTypeSameDirection:
      return member == T::EquivalenceClassTypeSamePlane ||
             member == T::EquivalenceClassTypeSameAxis;
    case T::EquivalenceClassTypeSamePlane:
    case T::EquivalenceClassTypeSameAxis:
    case T::EquivalenceClassTypeSameCentre:
    case T::EquivalenceClassTypeSameShape:
      return member == T::EquivalenceClassTypeIdentical &&
             IsGeometryClassAllowed(parent, memberKind);
    default:
      return false;  // an identical class holds references only
  }
}

// heads has one entry per reference of the relation, null where the reference is not a head. Only
// the coincident case reads kinds. Most cases test the number of references first, which also
// guards the indexing that follows.
bool EquivalenceClass::IsRelationAllowedOnHeadReferences(ZEM::RelationType type,
                                                         std::vector<Head> const& heads,
                                                         std::vector<int> const& kinds) {
  using T = ZEM::EquivalenceClassType;
  const size_t n = heads.size();
  const long headCount =
      std::count_if(heads.begin(), heads.end(), [](Head head) { return head != nullptr; });
  // With no head involved there is nothing to restrict, so the cases below can count on at least
  // one non-null entry.
  if (headCount == 0) return true;
  // Relies on the order of the enumerators: a relation type placed after Offset is accepted
  // without reaching the switch, whatever its heads are.
  if (type > ZEM::RelationTypeOffset) return true;
  switch (type) {
    case ZEM::RelationTypeDistance:
      return n == 2 && NoHeadOf(heads, T::EquivalenceClassTypeSameDirection,
                                T::EquivalenceClassTypeSameShape);
    // The first two references follow the rule for a plain distance; the third must not be a head.
    // The size test comes first so that the three entries exist when they are read.
    case ZEM::RelationTypeDirectedDistance:
      return n == 3 &&
             NoHeadOf({heads[0], heads[1]}, T::EquivalenceClassTypeSameDirection,
                      T::EquivalenceClassTypeSameShape) &&
             heads[2] == nullptr;
    case ZEM::RelationTypeHalfAngle:
    case ZEM::RelationTypeRadius:
    case ZEM::RelationTypeMinorRadius:
      return n == 1 && IsOfType(heads[0], T::EquivalenceClassTypeIdentical);
    // Both references must be heads of identical classes. EveryHeadOf would not do, because it
    // lets a null entry through: {Identical, null} is refused here.
    case ZEM::RelationTypeEqualRadius:
    case ZEM::RelationTypeTangent:
      return n == 2 && std::all_of(heads.begin(), heads.end(), [](Head head) {
               return IsOfType(head, T::EquivalenceClassTypeIdentical);
             });
    // Exactly one reference may be a head, of whatever type; two heads are refused.
    case ZEM::RelationTypeParallel:
      return headCount == 1;
    case ZEM::RelationTypePerpendicular:
      return n == 2 &&
             NoHeadOf(heads, T::EquivalenceClassTypeSameCentre, T::EquivalenceClassTypeSameShape);
    // Two heads of the same type and the same kind are refused: two SameAxis heads of kind 3001
    // fail, while kinds 3001 and 4002 go on to the type test and pass. If fewer than two kinds are
    // given, the comparison is skipped.
    case ZEM::RelationTypeCoincident: {
      if (n != 2) return false;
      const bool sameTypes = heads[0] != nullptr && heads[1] != nullptr && *heads[0] == *heads[1];
      if (sameTypes && kinds.size() >= 2 && kinds[0] == kinds[1]) return false;
      return NoHeadOf(heads, T::EquivalenceClassTypeSameDirection,
                      T::EquivalenceClassTypeSameShape);
    }
    // Only the first two references are restricted; the third may be a head of any type. One type
    // is passed twice because the helper takes a pair.
    case ZEM::RelationTypeSymmetric:
      return n == 3 && EveryHeadOf({heads[0], heads[1]}, T::EquivalenceClassTypeIdentical,
                                   T::EquivalenceClassTypeIdentical);
    case ZEM::RelationTypeFixed:
    case ZEM::RelationTypeRigid:
      return true;
    case ZEM::RelationTypeMidPoint:
      return n == 3 && EveryHeadOf(heads, T::EquivalenceClassTypeIdentical,
                                   T::EquivalenceClassTypeSameCentre);
    case ZEM::RelationTypeOffset:
      return n == 2 &&
             EveryHeadOf(heads, T::EquivalenceClassTypeIdentical, T::EquivalenceClassTypeSamePlane);
    default:
      // Angle, planar angle, similar, concentric, coplanar and coplaxis never bind a head.
      return false;
  }
}

// A reference may also belong to a class as an ordinary member, so only a class that names it as
// its head counts. On false, out keeps its old value; it may be null when the caller wants just
// the answer.
bool EquivalenceClass::IsHeadReference(Reference* reference, EquivalenceClass** out) {
  if (reference == nullptr) return false;
  std::vector<EquivalenceClass*> classes;
  reference->GetEquivalenceClasses(classes);
  for (EquivalenceClass* equivalenceClass : classes) {
    if (equivalenceClass == nullptr || equivalenceClass->GetHeadReference() != reference) continue;
    if (out != nullptr) *out = equivalenceClass;
    return true;
  }
  return false;
}

// ---- Satisfaction by a one-off solve ----

bool EquivalenceClass::IsValidAndSatisfied(ZEM::ResultType& /*result*/, int* /*count*/,
                                           std::vector<int32_t>* tags,
                                           std::vector<ZEM::InvalidityType>* codes) {
  // 33: the class could not be put into a solve; 34: solved, not satisfied.
  return IsValidAndSatisfiedChecked(*this, ZEM::InvalidityTypeEquivalenceClassNotSatisfied2,
                                    ZEM::InvalidityTypeEquivalenceClassInvalid, tags, codes);
}

// The return value tells whether the solve could be set up, and satisfied is written only in that
// case. A caller must test the return value before reading satisfied.
bool EquivalenceClass::IsSatisfied(bool& satisfied) {
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  const std::unique_ptr<TemporarySolver> solver = TemporarySolver::CreateForSession(session);
  solver->CreateBodyStars(session->GetInstances());

  // The member classes from the innermost up, then the class itself.
  auto add = [&solver](EquivalenceClass& owner) {
    // The wrap cut with its plates and connectors goes in before the class whose references lie in
    // it, and a failure there keeps the class out.
    WrapCut* wrapCut = nullptr;
    if (owner.IsWrapCutClass(&wrapCut)) {
      ZEM::ResultType result = ZEM::ResultTypeSuccess;
      AddWrapCutToSolver(solver.get(), wrapCut, result);
      if (result != ZEM::ResultTypeSuccess) return false;
    }
    return solver->AddEquivalenceClass(&owner, false);
  };
  std::vector<Object*> members;
  GetAllMembers(members);
  bool ok = true;
  // Walks the list backwards and stops at the first class that cannot be added. Members that are
  // not classes are skipped.
  for (auto it = members.rbegin(); ok && it != members.rend(); ++it) {
    if (*it == nullptr || (*it)->GetObjectType() != ZEM::ObjectTypeEquivalenceClass) continue;
    ok = add(*static_cast<EquivalenceClass*>(*it));
  }
  if (ok) ok = add(*this);
  if (ok) ok = solver->ProcessListsForAddBonds();
  if (ok) satisfied = solver->CheckAllConstraintsSatisfied();
  return ok;
}

// Shape classes are ruled out at once, and a session without wrap cuts answers before the
// references are gathered. Otherwise the references must all lie in a single wrap cut, which is
// handed back through out.
bool EquivalenceClass::IsWrapCutClass(WrapCut** out) const {
  if (m_type == ZEM::EquivalenceClassTypeSameShape) return false;
  Interaction* session = GetInteraction();
  if (session == nullptr || session->GetWrapCuts().empty()) return false;
  std::vector<Reference*> references;
  GetAllReferenceObjects(references, false);
  return WrapCut::AreReferencesInSingleWrapCut(references, out);
}

// Appends to out without clearing it or looking for duplicates: if a class and one of its member
// classes lie in the same wrap cut, it is listed twice.
void EquivalenceClass::FindAllWrapCuts(std::vector<WrapCut*>& out) const {
  WrapCut* wrapCut = nullptr;
  if (IsWrapCutClass(&wrapCut)) out.push_back(wrapCut);
  std::vector<Object*> members;
  GetAllMembers(members);
  for (Object* member : members) {
    if (member == nullptr || member->GetObjectType() != ZEM::ObjectTypeEquivalenceClass) continue;
    // Cleared on each pass so that a cut found for an earlier member is not carried over.
    wrapCut = nullptr;
    if (static_cast<EquivalenceClass*>(member)->IsWrapCutClass(&wrapCut)) out.push_back(wrapCut);
  }
}

// The check on the connectors runs first, so on failure nothing has been added to the solver.
// Plates and connectors then go in ahead of the wrap cut, and the last call reports its own
// outcome through result.
void EquivalenceClass::AddWrapCutToSolver(Solver* solver, WrapCut* wrapCut,
                                          ZEM::ResultType& result) {
  result = WrapCut::CheckNeutralFactorSetOnAllConnectors(wrapCut->GetCutFaceRefs());
  if (result != ZEM::ResultTypeSuccess) return;
  Interaction* session = wrapCut->GetInteraction();
  std::vector<int32_t> plates, connectors;
  wrapCut->GetPlates(plates);
  for (int32_t plate : plates) solver->AddPlate2(plate, session, nullptr);
  wrapCut->GetConnectors(connectors);
  for (int32_t connector : connectors) solver->AddConnector(connector, session, nullptr);
  solver->AddWrapCut(wrapCut, {}, session, result);
}

// Follows the nesting of IsMemberClassAllowed: plane, axis, centre and shape are reached from an
// identical class, direction only from plane or axis. An identical torus class may become
// SamePlane, an identical line class may not. A change back to Identical ends in the default and
// is refused.
bool EquivalenceClass::IsTypeChangeAllowed(ZEM::EquivalenceClassType newType,
                                           ZEM::EquivalenceClassType currentType,
                                           int32_t geometryClass) {
  const auto among = [geometryClass](std::initializer_list<int32_t> classes) {
    return std::find(classes.begin(), classes.end(), geometryClass) != classes.end();
  };
  const bool fromIdentical = currentType == ZEM::EquivalenceClassTypeIdentical;
  switch (newType) {
    case ZEM::EquivalenceClassTypeSamePlane:
      return fromIdentical && among({LX_CLASS_circle, LX_CLASS_plane, LX_CLASS_torus});
    case ZEM::EquivalenceClassTypeSameAxis:
      return fromIdentical && among({LX_CLASS_line, LX_CLASS_circle, LX_CLASS_ellipse,
                                     LX_CLASS_cyl, LX_CLASS_cone, LX_CLASS_torus});
    case ZEM::EquivalenceClassTypeSameCentre:
      return fromIdentical && among({LX_CLASS_point, LX_CLASS_circle, LX_CLASS_ellipse,
                                     LX_CLASS_sphere, LX_CLASS_torus});
    case ZEM::EquivalenceClassTypeSameDirection:
      return currentType == ZEM::EquivalenceClassTypeSamePlane ||
             currentType == ZEM::EquivalenceClassTypeSameAxis;
    case ZEM::EquivalenceClassTypeSameShape:
      return fromIdentical && among({LX_CLASS_circle, LX_CLASS_cyl, LX_CLASS_cone,
                                     LX_CLASS_sphere, LX_CLASS_torus});
    default:
      return false;
  }
}

}  // namespace ZEMUNIT015
