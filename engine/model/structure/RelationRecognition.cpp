// What kind of relation a relation is beyond its type.
#include <algorithm>

#include "finders/relationships/GeometricFinder.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/WrapCut.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Upper limit handed to the perpendicularity test on the two mirror lines. It is very tight, so
// lines that are only roughly at right angles do not qualify.
constexpr double kAngularTolerance = 1e-11;

// The direction of a straight line without instance; false for anything else.
bool LineDirection(LXUtils& lx, const Reference* reference, Dir& direction) {
  // A null reference is rejected here, so callers may pass entries of m_references unchecked. The
  // entity class is asked before the analytic data, and direction is meaningful only after a true
  // return.
  if (reference == nullptr || reference->GetInstance() != nullptr) return false;
  const int32_t entity = reference->GetEntityTag();
  if (lx.EntityAskClass(entity) != LX_CLASS_line) return false;
  return lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, &direction, nullptr, nullptr,
                            nullptr, nullptr, nullptr) == LX_CLASS_line;
}

}  // namespace

// Recognises a rigid set that carries its own mirror frame: references 0 and 1 must be the
// construction lines, and at least one more reference must follow. The symmetric relations found
// on those lines are added to the caller's list, which is not cleared first. On a false return the
// list is untouched.
bool Relation::IsRigidRelationForGeometricMirror(std::vector<Relation*>* symmetricRelations) const {
  if (m_type != ZEM::RelationTypeRigid || m_references.size() < 3) return false;
  // The two construction lines of the mirror plane: perpendicular, each bound to a symmetry.
  LXUtils lx;
  Dir first, second;
  // The order of references matters: a rigid relation with the same two lines at other positions
  // is not recognised.
  if (!LineDirection(lx, m_references[0], first) || !LineDirection(lx, m_references[1], second))
    return false;
  if (!Dir::IsPerpendicular(first, second, kAngularTolerance)) return false;
  std::vector<Relation*> firstSymmetries, secondSymmetries;
  // Both lines need a symmetry of their own; one bound line is not enough.
  if (m_references[0]->GetRelationsOfType(ZEM::RelationTypeSymmetric, firstSymmetries) == 0 ||
      m_references[1]->GetRelationsOfType(ZEM::RelationTypeSymmetric, secondSymmetries) == 0)
    return false;
  if (symmetricRelations != nullptr) {
    for (const std::vector<Relation*>* found : {&firstSymmetries, &secondSymmetries}) {
      for (Relation* relation : *found) {
        // One symmetric relation can hang on both lines, so it is added once. With S1 on the first
        // line and S1 and S2 on the second, an empty list ends as S1, S2.
        if (std::find(symmetricRelations->begin(), symmetricRelations->end(), relation) ==
            symmetricRelations->end())
          symmetricRelations->push_back(relation);
      }
    }
  }
  return true;
}

namespace {

// The references that count as the related ones: a Symmetric or CoPlaxis relation's last
// reference is the plane it relates them about.
size_t ConsideredReferenceCount(ZEM::RelationType type, size_t count) {
  const bool planeLast = type == ZEM::RelationTypeSymmetric || type == ZEM::RelationTypeCoPlaxis;
  // Three references of a Symmetric relation give 2, while three of a Rigid relation give 3. The
  // test for zero keeps the unsigned subtraction from wrapping to a huge count.
  return planeLast && count > 0 ? count - 1 : count;
}

// Gives the class whose head the reference is, or null when the reference is null or heads none.
// Callers use null as the sign for a plain reference.
EquivalenceClass* HeadClassOf(const Reference* reference) {
  EquivalenceClass* owner = nullptr;
  if (reference == nullptr || !reference->IsEquivalenceClassHeadReference(&owner)) return nullptr;
  return owner;
}

// Identical classes give their redundant members too; a class that gives nothing that way gives
// all its references.
void ClassGroup(const EquivalenceClass& owner, std::vector<RefDefPair>& group) {
  owner.GetMembersIncludingRedundantForIdenticalECOnly(group);
  // The fallback depends on the group being empty, so it must be passed in empty; entries already
  // there would hide a class that gave nothing.
  if (group.empty()) owner.GetAllReferences(group, false);
}

}  // namespace

// True when every considered reference heads a class. With nothing to consider it is also true and
// the list is empty, which is why callers check for exactly two classes before using them.
bool Relation::IsBetweenEquivalenceClasses(std::vector<EquivalenceClass*>* classes) const {
  const size_t considered = ConsideredReferenceCount(m_type, m_references.size());
  std::vector<EquivalenceClass*> found;
  bool allHeads = true;
  for (size_t i = 0; i < considered; ++i) {
    EquivalenceClass* owner = HeadClassOf(m_references[i]);
    if (owner == nullptr) allHeads = false;
    // Null owners are kept, so entry i belongs to reference i. The list is handed out on a false
    // return too, and may then hold nulls.
    found.push_back(owner);
  }
  if (classes != nullptr) *classes = found;
  return allHeads;
}

// Looks at every reference, including the last one of a Symmetric or CoPlaxis relation that
// IsBetweenEquivalenceClasses leaves out. One empty class is enough for true.
bool Relation::IsBoundToEmptyEquivalenceClass() const {
  return std::any_of(m_references.begin(), m_references.end(), [](const Reference* reference) {
    const EquivalenceClass* owner = HeadClassOf(reference);
    return owner != nullptr && owner->GetMemberCount() == 0;
  });
}

// Recognises a symmetry that stands for two mirrored rigid sets: its first two references are
// lines, and each is a construction line of a mirror rigid relation. The caller's list is replaced
// on success and otherwise left alone.
bool Relation::IsSymmetricRelationBetweenRigidRelations(
    std::vector<Relation*>* rigidRelations) const {
  if (m_type != ZEM::RelationTypeSymmetric || m_references.size() != 3) return false;
  LXUtils lx;
  Dir unused;
  if (!LineDirection(lx, m_references[0], unused) || !LineDirection(lx, m_references[1], unused))
    return false;
  std::vector<Relation*> firstRigids, secondRigids;
  if (m_references[0]->GetRelationsOfType(ZEM::RelationTypeRigid, firstRigids) == 0 ||
      m_references[1]->GetRelationsOfType(ZEM::RelationTypeRigid, secondRigids) == 0)
    return false;
  // A mirror rigid relation whose construction lines include the reference.
  auto holdsAsLine = [](const Relation* rigid, const Reference* line) {
    // The pointer comparisons come first, so the costlier mirror test runs only for rigid
    // relations that have the line at position 0 or 1. A rigid relation that merely holds the line
    // as a later member does not count.
    return rigid != nullptr && (rigid->GetReference(0) == line || rigid->GetReference(1) == line) &&
           rigid->IsRigidRelationForGeometricMirror(nullptr);
  };
  auto first = std::find_if(firstRigids.begin(), firstRigids.end(), [&](const Relation* rigid) {
    return holdsAsLine(rigid, m_references[0]);
  });
  if (first == firstRigids.end()) return false;
  auto second =
      std::find_if(secondRigids.rbegin(), secondRigids.rend(),
                   [&](const Relation* rigid) { return holdsAsLine(rigid, m_references[1]); });
  if (second == secondRigids.rend()) return false;
  if (rigidRelations != nullptr) *rigidRelations = {*first, *second};
  return true;
}

bool Relation::IsLiesOnEdgeRelation(std::vector<RefDefPair>& first,
                                    std::vector<RefDefPair>& second) const {
  // Cleared before any test, so an early false never leaves a previous result in the caller's
  // lists.
  first.clear();
  second.clear();
  Interaction* session = GetInteraction();
  if (m_type != ZEM::RelationTypeCoincident || session == nullptr || m_references.size() < 2 ||
      m_references[0] == nullptr || m_references[1] == nullptr)
    return false;
  if (session->GetProfiles().empty() && session->GetSketches().empty()) return false;
  const int32_t firstEntity = m_references[0]->GetEntityTag();
  const int32_t secondEntity = m_references[1]->GetEntityTag();
  if (!session->IsProfileOrSketchEntity(firstEntity) ||
      !session->IsProfileOrSketchEntity(secondEntity))
    return false;

  // A point and a curve of the kinds a point can lie on.
  LXUtils lx;
  const int32_t firstClass = lx.EntityAskGeometryClass(firstEntity);
  const int32_t secondClass = lx.EntityAskGeometryClass(secondEntity);
  auto isEdgeCurve = [](int32_t geometryClass) {
    return geometryClass == LX_CLASS_line || geometryClass == LX_CLASS_circle ||
           geometryClass == LX_CLASS_bcurve;
  };
  // The test below lets through just one point and one curve, so from there on !firstIsPoint means
  // that the second reference is the point.
  const bool firstIsPoint = firstClass == LX_CLASS_point;
  if (!(firstIsPoint && isEdgeCurve(secondClass)) &&
      !(secondClass == LX_CLASS_point && isEdgeCurve(firstClass)))
    return false;

  std::vector<RefDefPair> firstGroup, secondGroup;
  std::vector<EquivalenceClass*> classes;
  // Either both references head classes or neither does. In the mixed case no branch fills the
  // groups, and the empty check further down returns false.
  if (IsBetweenEquivalenceClasses(&classes)) {
    if (classes.size() != 2) return false;
    for (const EquivalenceClass* owner : classes)
      if (!owner->IsIdenticalClass()) return false;
    // The point's side keeps everything; the curve's side only its edges.
    auto collect = [&lx](const EquivalenceClass& owner, bool keepAll,
                         std::vector<RefDefPair>& group) {
      std::vector<RefDefPair> members;
      owner.GetMembersIncludingRedundantForIdenticalECOnly(members);
      for (const RefDefPair& member : members)
        if (keepAll || lx.EntityIsEdge(member.first)) group.push_back(member);
    };
    collect(*classes[0], firstIsPoint, firstGroup);
    collect(*classes[1], !firstIsPoint, secondGroup);
  } else if (HeadClassOf(m_references[0]) == nullptr && HeadClassOf(m_references[1]) == nullptr) {
    // A point is taken as it is, but a curve must be an edge. With the point first, a second
    // reference that is a line but no edge leaves secondGroup empty and the result false.
    auto pointOrEdge = [&lx](const Reference& reference, bool isPoint) {
      return isPoint || lx.EntityIsEdge(reference.GetEntityTag());
    };
    if (pointOrEdge(*m_references[0], firstIsPoint))
      firstGroup.push_back(m_references[0]->GetRefDefPair());
    if (pointOrEdge(*m_references[1], !firstIsPoint))
      secondGroup.push_back(m_references[1]->GetRefDefPair());
  }
  if (firstGroup.empty() || secondGroup.empty()) return false;
  GeometricFinder* finder = session->GetRelationshipFinder().GetGeometricFinder();
  if (finder == nullptr) return false;
  // The finder writes the matching pairs straight into the caller's lists. No symmetry plane or
  // distance applies here, hence the null pair and 0.0.
  return finder->FindPairsSatisfyingRelationshipType(ZEM::GeometricFindRelationshipTypeLiesOnEdge,
                                                     firstGroup, secondGroup, first, second,
                                                     RefDefPair(0, nullptr), 0.0) > 0;
}

// Any of the three outputs may be null. Two faces or two edges are decided directly, and other
// references go through their classes, where each qualifying pair of members is tested in turn.
bool Relation::IsTangentAtEdgeRelation(std::vector<std::pair<RefDefPair, Reference*>>* firsts,
                                       std::vector<std::pair<RefDefPair, Reference*>>* seconds,
                                       bool firstOnly,
                                       std::map<RefDefPair, RefDefPair>* found) const {
  if (firsts != nullptr) firsts->clear();
  if (seconds != nullptr) seconds->clear();
  if (found != nullptr) found->clear();
  if (m_type != ZEM::RelationTypeTangent || m_references.size() != 2 ||
      m_references[0] == nullptr || m_references[1] == nullptr)
    return false;
  Reference* first = m_references[0];
  Reference* second = m_references[1];
  const int32_t a = first->GetEntityTag();
  const int32_t b = second->GetEntityTag();
  LXUtils lx;

  // Two faces or two edges: touching is enough, tangency along the edge is not asked.
  const bool faces = lx.EntityIsFace(a) && lx.EntityIsFace(b);
  const bool edges = lx.EntityIsEdge(a) && lx.EntityIsEdge(b);
  if (faces || edges) {
    // Faces touch through a shared edge, edges through a shared vertex. A miss ends the search at
    // once; the classes are not tried for such references.
    const bool touch = faces ? lx.FaceHasCommonEdge(a, b) : lx.EdgeFindCommonVertex(a, b) != 0;
    if (!touch) return false;
    if (firsts != nullptr) firsts->emplace_back(first->GetRefDefPair(), first);
    if (seconds != nullptr) seconds->emplace_back(second->GetRefDefPair(), second);
    return true;
  }

  // Otherwise through the identical classes the two head.
  Interaction* session = GetInteraction();
  const ZEMPart firstPart(session, a);
  // Both entities must lie on the same part, and the null test keeps two missing parts from
  // passing as equal.
  if (firstPart.IsNull() || !(firstPart == ZEMPart(session, b))) return false;
  const EquivalenceClass* firstClass = HeadClassOf(first);
  const EquivalenceClass* secondClass = HeadClassOf(second);
  if (firstClass == nullptr || secondClass == nullptr || !firstClass->IsIdenticalClass() ||
      !secondClass->IsIdenticalClass())
    return false;
  std::vector<Object*> unusedMembers;
  std::vector<std::pair<RefDefPair, Reference*>> firstMembers, secondMembers;
  firstClass->GetMembers(unusedMembers, &firstMembers);
  // The object list is not used, but it is emptied so that the second call does not start with the
  // first class's members.
  unusedMembers.clear();
  secondClass->GetMembers(unusedMembers, &secondMembers);

  bool any = false;
  for (const auto& memberA : firstMembers) {
    const int32_t ea = memberA.first.first;
    const bool faceA = lx.EntityIsFace(ea);
    // Members of the first class that are neither faces nor profile wire edges are skipped. The
    // session may be null here, and then only faces remain.
    if (!faceA &&
        !(lx.EntityIsEdge(ea) && session != nullptr && session->IsProfileWireEntity(ea, nullptr)))
      continue;
    for (const auto& memberB : secondMembers) {
      const int32_t eb = memberB.first.first;
      const bool faceB = lx.EntityIsFace(eb);
      // Faces are compared with faces only; a mixed pair has no common test.
      if (faceA != faceB) continue;
      bool holds = faceA ? lx.FaceHasCommonEdge(ea, eb) : lx.EdgeFindCommonVertex(ea, eb) != 0;
      // Tried only for faces without a common edge: the session may still accept them as a notch
      // blend and construction pair.
      if (!holds && faceA && session != nullptr)
        holds = session->AreFacesNotchBlendAndConstructionUnder(ea, eb, nullptr);
      // Edges without a common vertex can still touch elsewhere along their length, so contact
      // points are looked for as a last resort.
      if (!holds && !faceA) {
        std::vector<int32_t> contacts;
        holds = lx.EdgeFindContactPoints(ea, eb, contacts) > 0 && !contacts.empty();
      }
      if (!holds) continue;
      any = true;
      if (firsts != nullptr) firsts->push_back(memberA);
      if (seconds != nullptr) seconds->push_back(memberB);
      // The keys are the relation's own two references, not the members. When several pairs hold,
      // a later pair overwrites the earlier one, while firsts and seconds keep them all at
      // matching positions.
      if (found != nullptr) {
        (*found)[first->GetRefDefPair()] = memberA.first;
        (*found)[second->GetRefDefPair()] = memberB.first;
      }
      // Without lists to fill, one hit settles the answer. With lists, the search runs on unless
      // firstOnly is set.
      if ((firsts == nullptr && seconds == nullptr) || firstOnly) return true;
    }
  }
  return any;
}

// Asks for the first touching pair only, so out holds exactly two entries on success and none on
// failure.
bool Relation::IsTangentAtEdgeRelation(
    std::vector<std::pair<Reference*, GeometrySubtype>>& out) const {
  out.clear();
  std::vector<std::pair<RefDefPair, Reference*>> firsts, seconds;
  if (!IsTangentAtEdgeRelation(&firsts, &seconds, true, nullptr) || firsts.empty() ||
      seconds.empty())
    return false;
  // The reference comes from the pair found, which may be a class member, but the subtype is that
  // of the relation's own reference at the same position.
  out.emplace_back(firsts.front().second,
                   static_cast<GeometrySubtype>(GetRelationSubtype(m_references[0])));
  out.emplace_back(seconds.front().second,
                   static_cast<GeometrySubtype>(GetRelationSubtype(m_references[1])));
  return true;
}

// Tries the direct references first, then the members of the two classes, then the two mirrored
// rigid relations. The plane of a symmetry does not count.
bool Relation::ContainsProfileEntities() const {
  Interaction* session = GetInteraction();
  if (session == nullptr || !session->HasProfiles()) return false;
  const size_t considered = ConsideredReferenceCount(m_type, m_references.size());
  for (size_t i = 0; i < considered; ++i) {
    const Reference* reference = m_references[i];
    if (reference != nullptr && session->IsProfileWireEntity(reference->GetEntityTag(), nullptr))
      return true;
  }
  std::vector<EquivalenceClass*> classes;
  if (IsBetweenEquivalenceClasses(&classes)) {
    if (classes.size() != 2) return false;
    for (const EquivalenceClass* owner : classes) {
      std::vector<RefDefPair> references;
      owner->GetAllReferences(references, false);
      for (const RefDefPair& pair : references)
        if (session->IsProfileWireEntity(pair.first, nullptr)) return true;
    }
    // Once both sides are classes, their members decide; the rigid route is not tried afterwards.
    return false;
  }
  std::vector<Relation*> rigids;
  if (IsSymmetricRelationBetweenRigidRelations(&rigids)) {
    if (rigids.size() != 2 || rigids[0] == nullptr || rigids[1] == nullptr) return false;
    // This recursion goes one level deep: both relations are of type Rigid, so the symmetric test
    // fails inside them.
    return rigids[0]->ContainsProfileEntities() || rigids[1]->ContainsProfileEntities();
  }
  return false;
}

bool Relation::IsWrapCutRelation(WrapCut*& wrapCut) const {
  // A range test on the enumeration, both ends included, so it depends on the order of the
  // relation types. Reordering them or inserting one in between changes what passes.
  if (m_type < ZEM::RelationTypeParallel || m_type > ZEM::RelationTypeConcentric) return false;
  Interaction* session = GetInteraction();
  if (session == nullptr || session->GetWrapCuts().empty()) return false;
  // wrapCut is not written when an earlier test fails, so read it only after a true return.
  return WrapCut::AreReferencesInSingleWrapCut(m_references, &wrapCut);
}

// A true return means that both lists have the same length, not that a pair was found: two empty
// lists also give true. Use count to learn whether anything matched.
bool Relation::GetPairsThatSatisfyRelation(int& count, std::vector<RefDefPair>& firsts,
                                           std::vector<RefDefPair>& seconds) const {
  firsts.clear();
  seconds.clear();
  count = 0;
  int kind = 0;
  size_t needed = 2;
  switch (m_type) {
    case ZEM::RelationTypeSymmetric:
      kind = ZEM::GeometricFindRelationshipTypeSymmetric;
      needed = 3;
      break;
    case ZEM::RelationTypeTangent:
      kind = ZEM::GeometricFindRelationshipTypeTangentAtEdge;
      break;
    case ZEM::RelationTypeOffset:
      kind = ZEM::GeometricFindRelationshipTypeOffset;
      break;
    default:
      return false;
  }
  Interaction* session = GetInteraction();
  GeometricFinder* finder =
      session != nullptr ? session->GetRelationshipFinder().GetGeometricFinder() : nullptr;
  // The count must match exactly: three references for Symmetric, whose last one becomes the
  // plane, and two for Tangent and Offset.
  if (finder == nullptr || m_references.size() != needed) return false;
  for (const Reference* reference : m_references)
    if (reference == nullptr) return false;
  const RefDefPair plane = m_type == ZEM::RelationTypeSymmetric ? m_references[2]->GetRefDefPair()
                                                                : RefDefPair(0, nullptr);

  std::vector<RefDefPair> firstGroup, secondGroup;
  std::vector<EquivalenceClass*> classes;
  std::vector<Relation*> rigids;
  if (IsBetweenEquivalenceClasses(&classes)) {
    if (classes.size() != 2) return false;
    ClassGroup(*classes[0], firstGroup);
    ClassGroup(*classes[1], secondGroup);
  } else if (IsSymmetricRelationBetweenRigidRelations(&rigids)) {
    if (rigids.size() != 2) return false;
    // The rigid sets, past the two construction lines.
    for (size_t side = 0; side < 2; ++side) {
      std::vector<RefDefPair>& group = side == 0 ? firstGroup : secondGroup;
      const std::vector<Reference*>& references = rigids[side]->GetReferences();
      // Positions 0 and 1 are the construction lines, as the mirror test requires. A rigid
      // relation with five references therefore gives up to three entries, with null ones dropped.
      for (size_t i = 2; i < references.size(); ++i)
        if (references[i] != nullptr) group.push_back(references[i]->GetRefDefPair());
    }
  } else {
    firstGroup.push_back(m_references[0]->GetRefDefPair());
    secondGroup.push_back(m_references[1]->GetRefDefPair());
  }
  // m_value goes to the finder along with the plane, whatever the kind of relation; for kinds
  // other than Symmetric the plane is the null pair.
  count = finder->FindPairsSatisfyingRelationshipType(kind, firstGroup, secondGroup, firsts,
                                                      seconds, plane, m_value);
  return firsts.size() == seconds.size();
}

}  // namespace ZEMUNIT015
