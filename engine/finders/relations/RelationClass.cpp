/*
 * Holds the members of one relation class and links them with a small set of relations. Subclasses
 * decide whether a reference fits the geometry; the code here decides whether it fits the kind of
 * membership, records its owner and stores it. m_classBody carries that kind: a valid body means
 * that members lie plainly on it, a null body that they are detached. Once the class is filled,
 * GenerateMinimalRelationSet() walks the members, merges those that need no relation between them
 * and writes accepted relations to the output array.
 */
#include "finders/relations/RelationClass.h"

#include <zem/StaticData.h>

#include <algorithm>

#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationClassConcentric.h"
#include "finders/relations/RelationClassCoplanar.h"
#include "finders/relations/RelationClassCoplaxis.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderInfo.h"
#include "finders/relations/UsedEntityCollector.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// An int, as GetFindGeometryType() returns one. A subclass must report an unsupported entity with
// this same value, because GenerateMinimalRelationSet() compares against it before casting back to
// the enum.
constexpr int kNoFindGeometryType = ZEM::FindGeometryTypeMax;

}  // namespace

// The caller owns the result. A coplaxis type gives null here because that class cannot fix its
// plane without a defining reference.
RelationClass* RelationClass::Create(Interaction* session, ZEM::RelationType type, int level) {
  if (type == ZEM::RelationTypeCoPlanar) return new RelationClassCoplanar(session, level);
  if (type == ZEM::RelationTypeConcentric) return new RelationClassConcentric(session, level);
  return nullptr;
}

RelationClass* RelationClass::Create(Interaction* session, ZEM::RelationType type, int level,
                                     const RefDefPair& defining) {
  if (type == ZEM::RelationTypeCoPlaxis) return new RelationClassCoplaxis(session, level, defining);
  return nullptr;
}

// A live defining reference without an instance ties the class to its parent body before there is
// a member. Seen through an instance, or without a valid body, it leaves m_classBody null, so the
// class takes detached members from the start.
RelationClass::RelationClass(Interaction* session, int level, ZEM::RelationType type,
                             const RefDefPair& defining)
    : m_type(type),
      m_direction(0, 0, 0),
      m_defining(defining),
      m_interaction(session),
      m_level(level) {
  if (session == nullptr || defining.second != nullptr || defining.first == 0) return;
  if (!session->GetLXUtils().EntityIs(defining.first)) return;
  const ZEMBody body = session->EntityGetParentBody(defining.first);
  if (body.IsValid()) m_classBody = body;
}

// Appends without clearing, and returns the number of members in the class, not the size of out.
int RelationClass::GetReferences(std::vector<RefDefPair>& out) const {
  out.insert(out.end(), m_references.begin(), m_references.end());
  return GetReferenceCount();
}

void RelationClass::GetPlane(Vec& position, Dir& direction) const {
  position = m_position;
  direction = m_direction;
}

// A reference without an instance passes a null transform. Callers pass null for the position or
// direction they do not need.
int32_t RelationClass::AskGeometry(Interaction* session, const RefDefPair& reference, Vec* position,
                                   Dir* direction) {
  const Xform* transform = reference.second != nullptr ? &reference.second->GetXform() : nullptr;
  return session->GetLXUtils().GetAnalyticData(reference.first, nullptr, transform, position,
                                               direction, nullptr, nullptr, nullptr, nullptr,
                                               nullptr);
}

// The result can be true while body is valid: an entity on a body but seen through an instance is
// detached. Callers must therefore test the result, not the body.
bool RelationClass::IsDetached(Interaction* session, const RefDefPair& reference, ZEMBody& body) {
  body = ZEMBody();
  if (!session->GetLXUtils().EntityIs(reference.first)) return false;
  body = session->EntityGetParentBody(reference.first);
  return !body.IsValid() || reference.second != nullptr;
}

// Tests membership without geometry and changes nothing. A class with neither members nor a
// defining reference has no kind yet and takes either.
bool RelationClass::CanAddReferenceCommon(const RefDefPair& reference, bool detached,
                                          const ZEMBody& body, int behaviour) const {
  if (!HasMembers() && !HasDefiningReference()) return true;
  if (ContainsReference(reference)) return false;
  // Refuses a reference of the other kind. A dead entity comes as not detached with a null body,
  // so it fails here for a detached class and on the body comparison below for a plain one.
  if (!m_classBody.IsValid() != detached) return false;
  if (!detached) return body == m_classBody && behaviour == ZEM::ReferenceBehaviourModelling;
  if (reference.second == nullptr) return m_bodylessEntities.count(reference.first) == 0;
  if (!HasDefiningReference()) return true;
  ZEMBody definingBody;
  // With defining reference (40, A) on a valid body and member (51, A), the pair (52, A) is
  // refused but (52, B) is not.
  if (m_interaction->GetLXUtils().EntityIs(m_defining.first))
    definingBody = m_interaction->EntityGetParentBody(m_defining.first);
  // One member per instance when the defining reference is seen through that instance.
  if (definingBody.IsValid() && m_defining.second == reference.second)
    return m_instances.count(reference.second) == 0;
  return true;
}

// Repeats the kind and body tests because AddReference() can be called without CanAddReference().
// Returns false with nothing recorded when the reference does not belong; behaviour is not tested
// again.
bool RelationClass::RecordReferenceOwner(const RefDefPair& reference) {
  ZEMBody body;
  const bool detached = IsDetached(m_interaction, reference, body);
  if (HasMembers() || HasDefiningReference()) {
    if (!m_classBody.IsValid() != detached) return false;
    if (!detached && !(body == m_classBody)) return false;
  }
  if (!detached) {
    m_classBody = body;
    return true;
  }
  if (reference.second != nullptr)
    m_instances.insert(reference.second);
  else
    m_bodylessEntities.insert(reference.first);
  // The null body marks the class as detached for later admission tests.
  m_classBody = ZEMBody();
  return true;
}

// A dead, repeated or unsuitable reference is dropped without notice, so callers that need to know
// must look at the member count. The vector keeps the order of arrival and the set answers
// ContainsReference(); both must change together.
void RelationClass::AddReferenceCommon(const RefDefPair& reference) {
  if (!m_interaction->GetLXUtils().EntityIs(reference.first)) return;
  if (ContainsReference(reference)) return;
  if (!RecordReferenceOwner(reference)) return;
  m_references.push_back(reference);
  m_referenceSet.insert(reference);
}

void RelationClass::AddReferenceTakingGeometry(const RefDefPair& reference) {
  // Has to come before the reference is stored, since HasMembers() is true afterwards. If the
  // reference is then dropped, the next one overwrites this geometry.
  if (!HasMembers()) AskGeometry(m_interaction, reference, &m_position, &m_direction);
  AddReferenceCommon(reference);
}

int RelationClass::AxialFindGeometryType(int entity) {
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t geometryClass = lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
  // An entity that is not a face counts as full, and the short circuit keeps FaceIsPeriodic() from
  // being asked about it.
  const bool periodic = !lx.EntityIsFace(entity) || lx.FaceIsPeriodic(entity).first;
  switch (geometryClass) {
    case 4002:
      return periodic ? ZEM::FindGeometryTypeCylinderFull : ZEM::FindGeometryTypeCylinderPartial;
    case 4003:
      return periodic ? ZEM::FindGeometryTypeConeFull : ZEM::FindGeometryTypeConePartial;
    case 4005:
      return periodic ? ZEM::FindGeometryTypeTorusMajorFull
                      : ZEM::FindGeometryTypeTorusMajorPartial;
    default:
      return kNoFindGeometryType;
  }
}

ZEM::FindRelationType RelationClass::FindRelationTypeOf() const {
  switch (m_type) {
    case ZEM::RelationTypeCoPlanar:
      return ZEM::FindRelationTypeCoPlanar;
    case ZEM::RelationTypeConcentric:
      return ZEM::FindRelationTypeConcentric;
    case ZEM::RelationTypeCoPlaxis:
      return ZEM::FindRelationTypeCoPlaxis;
    default:
      return ZEM::FindRelationTypeMax;
  }
}

// Grows groups from seed members: a member joins when it merges with, or gains an accepted
// relation to, one already in the group. With members 11, 12 and 13, if 11-12 is accepted, 11-13
// is refused and 12-13 is accepted, the group becomes 11, 12, 13 and the result is 2. No third
// relation is tried, because 13 has been used up.
int RelationClass::GenerateMinimalRelationSet(RelationFinderInfo& run,
                                              FoundRelationDataArray& out) {
  const int n = GetReferenceCount();
  if (n < 2) return 0;
  out.RebuildSymmetricPairs();
  UsedEntityCollector collector;
  // A working copy, in which tag 0 marks a member already taken into a group. The class's own list
  // stays as it was.
  std::vector<RefDefPair> work = m_references;
  const bool coplaxis = m_type == ZEM::RelationTypeCoPlaxis;
  Dir definingDirection;
  if (coplaxis) {
    // Puts members that the run already uses in concentric relations first, so they become seeds
    // before the others; order within both parts is kept.
    std::stable_partition(work.begin(), work.end(), [&run](const RefDefPair& member) {
      return run.IsUsedConcentricEntity(member.first, nullptr);
    });
    AskGeometry(m_interaction, m_defining, nullptr, &definingDirection);
  }
  GeometricFindOptions* options =
      m_interaction == nullptr ? nullptr : m_interaction->GetGeometricFindOptions();
  const ZEM::FindRelationType findType = FindRelationTypeOf();
  // The option may be set for either order of the two geometry types, and one setting at or above
  // the class level is enough. At level 2, settings of 1 and 2 for the two orders pass.
  const auto wantedByOptions = [&](int32_t from, int32_t to) {
    const int a = GetFindGeometryType(from);
    const int b = GetFindGeometryType(to);
    if (a == kNoFindGeometryType || b == kNoFindGeometryType || options == nullptr) return false;
    const auto ga = static_cast<ZEM::FindGeometryType>(a);
    const auto gb = static_cast<ZEM::FindGeometryType>(b);
    return options->GetRelationGeometryOption(findType, ga, gb) >= m_level ||
           options->GetRelationGeometryOption(findType, gb, ga) >= m_level;
  };

  int added = 0;
  for (int i = 0; i < n; ++i) {
    bool abort = false;
    ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionRelationGeneration, abort);
    // Leaves the loop instead of returning, so that the collector is still committed and the
    // symmetric pairs are cleared. Relations added so far stay in out.
    if (abort) break;
    if (work[static_cast<size_t>(i)].first == 0) continue;
    std::vector<RefDefPair> group{work[static_cast<size_t>(i)]};
    work[static_cast<size_t>(i)].first = 0;
    // The group grows while it is walked.
    for (size_t g = 0; g < group.size(); ++g) {
      // Copied, not referenced: push_back() below may reallocate the group.
      const RefDefPair a = group[g];
      // Slots before i are already 0, as each was a seed or had been taken earlier.
      for (int j = i + 1; j < n; ++j) {
        RefDefPair& slot = work[static_cast<size_t>(j)];
        if (slot.first == 0) continue;
        const RefDefPair b = slot;
        RefDefPair from = a;
        RefDefPair to = b;
        bool merge = false;
        if (coplaxis) {
          Vec pa;
          Vec pb;
          Dir da;
          Dir db;
          AskGeometry(m_interaction, a, &pa, &da);
          AskGeometry(m_interaction, b, &pb, &db);
          const bool aAlong = Dir::IsParallel(da, definingDirection);
          const bool bAlong = Dir::IsParallel(db, definingDirection);
          // Two axes along the defining direction do not determine a plane with it, so no relation
          // is made from this pair. The second axis stays available to other group members.
          if (aAlong && bAlong) continue;
          // Keeps an axis that does span a plane with the defining direction on the from side.
          if (aAlong) std::swap(from, to);
          merge = AreLinesCoincident(pa, da, pb, db);
        } else {
          // Two entities seen through the same instance join without a relation; plain references
          // have a null instance and do not match here.
          merge = a.second != nullptr && a.second == b.second;
        }
        if (merge) {
          group.push_back(b);
          slot.first = 0;
          continue;
        }
        if (m_interaction == nullptr) continue;
        FoundRelationData candidate(m_interaction, m_level, m_type, from.second, from.first,
                                    to.second, to.first, coplaxis ? m_defining.second : nullptr,
                                    coplaxis ? m_defining.first : 0);
        if (!wantedByOptions(from.first, to.first)) continue;
        int position = -1;
        // A relation that the run already holds as wanted is accepted without evaluating it again.
        // The position is read after Find() has succeeded.
        bool accepted = run.GetFoundRelations().Find(candidate, position) &&
                        run.GetFoundRelations().At(position).IsWanted();
        if (!accepted)
          accepted = m_interaction->GetRelationFinder().EvaluateFoundRelation(
              candidate, run, 1, out, &collector, nullptr);
        if (!accepted) continue;
        group.push_back(b);
        slot.first = 0;
        out.Add(candidate, true);
        ++added;
      }
    }
  }
  // Entities gathered during the evaluations are handed to the run once, after the last pair.
  collector.CommitTo(run);
  out.ClearSymmetricPairs();
  return added;
}

}  // namespace ZEMUNIT015
