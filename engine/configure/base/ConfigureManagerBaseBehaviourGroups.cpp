// Splits the blends under radius change behaviour control into groups that change radius alike,
// and records each group's behaviour for the purity tests and the rule step.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <cassert>
#include <chrono>
#include <map>
#include <set>
#include <vector>

#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ECWalker.h"
#include "configure/base/ECWalkerDataCollectorForBehaviourGroupEntities.h"
#include "configure/base/ECWalkerNextStepForBehaviourGroupEntities.h"
#include "finders/identify/BlendAttributeData.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// Tests the class code that GetAnalyticData returns; each output pointer is null because the
// caller needs only the kind of surface, not its dimensions.
bool IsCylinder(Interaction* session, int32_t face) {
  return session->GetLXUtils().GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr) == LX_CLASS_cyl;
}

// The radius starts at 0.0, so a face for which the kernel call writes no radius yields 0 rather
// than an indeterminate value.
double CylinderRadius(Interaction* session, int32_t face) {
  double radius = 0.0;
  session->GetLXUtils().GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, &radius,
                                        nullptr, nullptr, nullptr, nullptr);
  return radius;
}

}  // namespace

// Works in two passes: first every controlled blend is assigned to a group, then each group gets
// one behaviour that is written out for its members. Both result maps are filled only in the
// second pass, so a false return from the grouping walk leaves them without entries from this
// call. Without an operations manager the blend list stays empty and the function succeeds with
// nothing recorded.
bool ConfigureManagerBase::BuildBlendRadiusChangeData() {
  std::vector<int32_t> blends;
  if (m_operationsManager != nullptr)
    m_operationsManager->GetBlendsForRadiusChangeBehaviourControl(blends);
  std::vector<std::set<int>> groups;
  // Runs parallel to groups: entry g tells whether group g was joined through a blend chain. Both
  // vectors must grow together, as the second pass indexes them with the same g.
  std::vector<bool> chainLinked;
  // Shared by the walks of all seeds, so a face whose neighbours were gathered for one group is
  // not expanded again for a later one.
  std::set<int> expanded;
  for (int32_t blend : blends) {
    bool grouped = false;
    // A blend reached from an earlier seed already has its group. If the list is 11, 12, 13 and
    // the walk from 11 returns {11, 13}, only 11 and 12 start walks.
    for (const std::set<int>& group : groups) grouped = grouped || group.count(blend) != 0;
    if (grouped) continue;
    std::set<int> group;
    // A plain bool is needed here because an element of std::vector<bool> cannot bind to the bool&
    // parameter.
    bool linked = false;
    if (!ComputeBehaviourGroupForBlend(blend, group, linked, expanded)) return false;
    groups.push_back(std::move(group));
    chainLinked.push_back(linked);
  }
  std::map<int, bool> onChain;
  MarkBlendsOnChains(groups, onChain);

  const bool automatic = m_interaction->GetBlendRadiusChangeBehaviourAutomaticType() !=
                         ZEM::BlendRadiusChangeBehaviourAutomaticTypeOff;
  for (size_t g = 0; g < groups.size(); ++g) {
    std::set<int>& group = groups[g];
    ZEM::BlendRadiusChangeBehaviourType type = ZEM::BlendRadiusChangeBehaviourTypeNone;
    // Stored behaviours are merged by agreement, with None counting as no opinion. Members storing
    // Blend, None, Blend give Blend; Blend and Unders together set disagree, which resets the
    // group to None below.
    bool disagree = false;
    for (int blend : group) {
      const ZEM::BlendRadiusChangeBehaviourType stored =
          BlendAttributeData(m_interaction, blend).GetRadiusChangeBehaviourType();
      if (stored == ZEM::BlendRadiusChangeBehaviourTypeNone) continue;
      if (type == ZEM::BlendRadiusChangeBehaviourTypeNone)
        type = stored;
      else if (stored != type)
        disagree = true;
    }
    if (disagree) type = ZEM::BlendRadiusChangeBehaviourTypeNone;
    // The heuristic runs only when the attributes gave no usable answer, either because none was
    // stored or because they conflicted. With the automatic mode off, such a group stays None: its
    // blends get a control entry but no rule face.
    if (type == ZEM::BlendRadiusChangeBehaviourTypeNone && automatic)
      type = DetermineBlendRadiusChangeBehaviourUsingHeuristic(group, chainLinked[g]);
    for (int blend : group) {
      // Checking count first keeps operator[] from inserting a false entry for a blend that was
      // never marked.
      const bool blendOnChain = onChain.count(blend) != 0 && onChain[blend];
      // The chain flag is kept only for the Unders behaviour; for the other types it is stored as
      // false even when the blend lies on a chain.
      m_blendRadiusChangeControl[blend] = {
          type, type == ZEM::BlendRadiusChangeBehaviourTypeUnders && blendOnChain};
      if (type == ZEM::BlendRadiusChangeBehaviourTypeUnders) {
        std::vector<int32_t> unders;
        m_interaction->EntityGetBlendUndersWithMutuallyDependent(blend, unders);
        for (int32_t under : unders) {
          int32_t geometryClass = 0, geometry = 0;
          // Only the success of the lookup matters here; the returned class and geometry are not
          // used. One under can serve several blends, so blends accumulate in its entry rather
          // than replacing each other.
          if (Solver::FindConstrainableGeomClassFromEntity(m_interaction, under, &geometryClass,
                                                           &geometry))
            m_blendRadiusChangeRuleFaces[under].blends.push_back(blend);
          if (blendOnChain) m_blendRadiusChangeRuleFaces[under].onChain = true;
        }
      } else if (type == ZEM::BlendRadiusChangeBehaviourTypeBlend) {
        // With this behaviour the blend face itself is the key of the rule entry, whereas the
        // Unders case keys the entries by the neighbouring under faces.
        m_blendRadiusChangeRuleFaces[blend].blend = blend;
      } else if (type != ZEM::BlendRadiusChangeBehaviourTypeNone) {
        assert(false && "unknown blend radius change behaviour");
      }
    }
  }
  if (m_operationsManager != nullptr) m_operationsManager->CollectBlendRadiusControlUnders(*this);
  return true;
}

// Breadth-first walk from one blend: each round gathers candidates for the faces in the frontier,
// and the newly found cylinders form the next round. The seed is not inserted up front; it joins
// the group when a step returns it as a candidate. Returns false when the user aborts or a
// geometric search does not complete, in which case group may be partly filled and must not be
// used.
bool ConfigureManagerBase::ComputeBehaviourGroupForBlend(int32_t blend, std::set<int>& group,
                                                         bool& chainLinked,
                                                         std::set<int>& expanded) {
  std::vector<int> frontier{blend};
  // Lives for one group only, so equivalence classes walked for one face are not walked again for
  // another face of the same group.
  WalkedClasses walked;
  while (!frontier.empty()) {
    std::vector<int> next;
    for (int face : frontier) {
      bool abort = false;
      // Polled once per frontier face, before any gathering, so a long walk can be stopped between
      // faces.
      ZEM::StaticData::SetAbortableCodePositionReached(
          ZEM::CodePositionDataExpansion, abort);
      if (abort) return false;
      // The same face can be queued twice within a round, because it is marked as expanded only
      // here and not when it is queued. The failed insert drops the repeat.
      if (!expanded.insert(face).second) continue;
      std::vector<int> candidates;
      size_t chainIndex = 0;
      // Must come first, while candidates is still empty: chainIndex is a position in this vector,
      // and the two later calls only append behind it.
      AddModelFoundCandidatesForBehaviourGroup(face, candidates, chainIndex);
      AddFrameworkFoundCandidatesForBehaviourGroup(face, true, false, candidates, walked);
      // The group built so far is passed as the exclusion set, so blends already in it are not
      // proposed again by the geometric search.
      if (!AddGeometricallyFoundCandidatesForBehaviourGroup(face, true, false, false, candidates,
                                                            group))
        return false;
      for (size_t k = 0; k < candidates.size(); ++k) {
        const int candidate = candidates[k];
        // Only cylindrical faces may enter a group, which the radius comparison in the heuristic
        // relies on. Other faces are marked as expanded so that the walk does not continue through
        // them.
        if (!IsCylinder(m_interaction, candidate)) {
          expanded.insert(candidate);
          continue;
        }
        // The index wraps when the chain is empty; k + 1 then never reaches it.
        if (candidate != face && k + 1 <= chainIndex + 1) chainLinked = true;
        group.insert(candidate);
        if (expanded.count(candidate) == 0) next.push_back(candidate);
      }
    }
    frontier.swap(next);
  }
  return true;
}

void ConfigureManagerBase::AddModelFoundCandidatesForBehaviourGroup(int32_t face,
                                                                    std::vector<int>& candidates,
                                                                    size_t& lastChainIndex) {
  std::vector<int32_t> chain;
  m_interaction->EntityGetBlendExcChainWithMutuallyDependent(face, chain);
  // The chain goes in ahead of the offset and coincident faces so that one index can separate
  // them. A chain of three faces gives index 2, so positions 0 to 2 count as chain links and
  // position 3 onwards does not.
  candidates.insert(candidates.end(), chain.begin(), chain.end());
  // Wraps to the largest size when nothing came before, which the reader treats as no chain.
  lastChainIndex = candidates.size() - 1;
  std::vector<int32_t> first, second;
  if (m_interaction->FaceGetOffsetFaces(face, first, second)) {
    for (int32_t offset : first)
      if (offset != face && m_interaction->EntityIsBlend(offset)) candidates.push_back(offset);
    for (int32_t offset : second)
      if (m_interaction->EntityIsBlend(offset)) candidates.push_back(offset);
  }
  std::vector<int32_t> coincident;
  m_interaction->FaceGetCoiControlFaces(face, coincident);
  for (int32_t other : coincident)
    if (other != face && m_interaction->EntityIsBlend(other)) candidates.push_back(other);
}

// Gathers candidates from the objects that refer to the face: relations, patterns and equivalence
// classes. Nothing is filtered for duplicates; the grouping walk absorbs repeats through its sets.
void ConfigureManagerBase::AddFrameworkFoundCandidatesForBehaviourGroup(
    int32_t face, bool addBlends, bool addPlates, std::vector<int>& candidates,
    WalkedClasses& walked) {
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t facePlate = addPlates ? m_interaction->FaceGetPlate(face) : 0;
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(m_interaction, face, references, false);
  for (Reference* reference : references) {
    std::vector<Object*> owners;
    reference->GetObjects(owners);
    for (Object* owner : owners) {
      if (owner == nullptr) continue;
      switch (owner->GetObjectType()) {
        case ZEM::ObjectTypeRelation: {
          auto* relation = static_cast<Relation*>(owner);
          const ZEM::RelationType type = relation->GetType();
          // These three relation types tie the radii of their two faces together, so other types
          // are ignored. The break leaves the switch, and the loop goes on with the next owner.
          if (type != ZEM::RelationTypeEqualRadius && type != ZEM::RelationTypeCoincident &&
              type != ZEM::RelationTypeSymmetric)
            break;
          int32_t other = 0;
          const std::vector<Reference*>& ends = relation->GetReferences();
          // Only the first two ends are examined. If both refer to the face itself, other stays 0
          // and the relation adds nothing.
          for (size_t i = 0; i < ends.size() && i < 2; ++i)
            if (ends[i] != nullptr && ends[i]->GetEntityTag() != face)
              other = ends[i]->GetEntityTag();
          if (other == 0) break;
          if (addBlends && lx.EntityIsFace(other) &&
              m_interaction->EntityIsBlendWithMutuallyDependent(other))
            candidates.push_back(other);
          if (addPlates && IsCylinder(m_interaction, other)) {
            const int32_t plate = m_interaction->FaceGetPlate(other);
            // The plate of the starting face is skipped, as is 0, which stands for no plate.
            if (plate != 0 && plate != facePlate) candidates.push_back(plate);
          }
          break;
        }
        case ZEM::ObjectTypeUserDefinedPattern:
        case ZEM::ObjectTypeRectangularPattern:
        case ZEM::ObjectTypeCircularPattern: {
          std::vector<Reference*> patterned;
          int patternedPosition = -1;
          static_cast<Pattern*>(owner)->GetPatternedFaces(reference->GetEntityTag(), patternedPosition, patterned, false);
          for (Reference* member : patterned)
            if (member != nullptr &&
                m_interaction->EntityIsBlendWithMutuallyDependent(member->GetEntityTag()))
              candidates.push_back(member->GetEntityTag());
          break;
        }
        case ZEM::ObjectTypeEquivalenceClass: {
          auto* cls = static_cast<EquivalenceClass*>(owner);
          if (cls->GetType() != ZEM::EquivalenceClassTypeIdentical &&
              cls->GetType() != ZEM::EquivalenceClassTypeSameShape)
            break;
          ECWalkerNextStepForBehaviourGroupEntities nextStep;
          ECWalkerDataCollectorForBehaviourGroupEntities collector(m_interaction, addBlends,
                                                                   addPlates, face);
          ECWalker walker(nextStep, collector);
          // The walker gets its own copy of the classes seen so far, built with const pointers.
          // Its visited set has to be merged back afterwards, or the next face would start without
          // knowledge of this walk.
          walker.SetVisited(std::set<const EquivalenceClass*>(walked.begin(), walked.end()));
          walker.Walk(cls);
          candidates.insert(candidates.end(), collector.GetCollected().begin(),
                            collector.GetCollected().end());
          for (const EquivalenceClass* visited : walker.GetVisited())
            walked.insert(const_cast<EquivalenceClass*>(visited));
          break;
        }
        default:
          break;
      }
    }
  }
}

// Runs the relationship finder on the face for each instance of its part and turns the matches
// into candidates. A different find algorithm, a null part or a part without instances counts as
// success with nothing added; false means only that a search did not complete.
bool ConfigureManagerBase::AddGeometricallyFoundCandidatesForBehaviourGroup(
    int32_t face, bool addBlends, bool addPlates, bool addFaces, std::vector<int>& candidates,
    std::set<int>& exclude) {
  if (GetGeometricFindAlgorithm() != ZEM::GeometricFindAlgorithmEquivalenceClassBased)
    return true;
  const ZEMPart part = ZEMPart::EntityGetZEMPart(m_interaction, face);
  auto entry = m_partInstances.find(part);
  if (part.IsNull() || entry == m_partInstances.end()) return true;
  LXUtils& lx = m_interaction->GetLXUtils();
  RelationshipFinder& finder = m_interaction->GetRelationshipFinder();
  InfoCollector& info = m_interaction->GetInfoCollector();
  const int32_t facePlate = addPlates ? m_interaction->FaceGetPlate(face) : 0;
  for (Instance* instance : entry->second.second) {
    std::vector<FoundRelationship*> found;
    const auto start = std::chrono::steady_clock::now();
    const bool completed = finder.CompleteSeedWithoutFrameworkCreation(
        RefDefPair(face, instance), IsInitialSeedEntity(face), found);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Recorded before the completion check, so the time of an interrupted search is counted too.
    info.IncrementC2GeometricFindTime(elapsed.count());
    if (!completed) return false;
    for (const FoundRelationship* relationship : found) {
      const ZEM::GeometricFindRelationshipType kind = relationship->GetType();
      // A face that is symmetric to itself says nothing about another face, so only symmetry
      // between distinct members is accepted.
      const bool symmetric = kind == ZEM::GeometricFindRelationshipTypeSymmetric &&
                             !relationship->IsSelfSymmetry();
      if (kind != ZEM::GeometricFindRelationshipTypeIdentical &&
          kind != ZEM::GeometricFindRelationshipTypeSameShape && !symmetric)
        continue;
      std::vector<RefDefPair> members;
      relationship->GetMembers(members);
      for (const RefDefPair& member : members) {
        const int32_t tag = member.first;
        if (tag == face) continue;
        if (addBlends && exclude.count(tag) == 0 &&
            m_interaction->EntityIsBlendWithMutuallyDependent(tag))
          candidates.push_back(tag);
        if (addPlates) {
          const int32_t plate = m_interaction->FaceGetPlate(tag);
          if (plate != 0 && plate != facePlate) candidates.push_back(plate);
        }
        if (addFaces && (lx.EntityIsFace(tag) || lx.EntityIsEdge(tag))) candidates.push_back(tag);
      }
    }
  }
  return true;
}

// Applies its tests in order of precedence: a chain link decides for Unders, then a coaxial face
// outside the group decides for Blend, and only then are radii compared. It never returns None, so
// a group without any comparable neighbour ends up as Unders.
ZEM::BlendRadiusChangeBehaviourType
ConfigureManagerBase::DetermineBlendRadiusChangeBehaviourUsingHeuristic(std::set<int>& group,
                                                                        bool chainLinked) {
  if (chainLinked) return ZEM::BlendRadiusChangeBehaviourTypeUnders;
  if (IsBlendGroupCoaxialWithOtherFace(group)) return ZEM::BlendRadiusChangeBehaviourTypeBlend;
  const double ratio = m_interaction->GetBlendRadiusChangeBehaviourAutomaticRadiusRatio();
  ZEM::BlendRadiusChangeBehaviourType answer = ZEM::BlendRadiusChangeBehaviourTypeNone;
  for (int blend : group) {
    std::vector<int32_t> dependents;
    if (!m_interaction->EntityGetMutuallyDependentBlendsNoChecks(blend, dependents)) continue;
    // No cylinder test is needed for the blend, since the grouping walk admits only cylinders; the
    // dependents come straight from the model and are tested below.
    const double own = CylinderRadius(m_interaction, blend);
    for (int32_t dependent : dependents) {
      if (!IsCylinder(m_interaction, dependent)) continue;
      // With a ratio of 0.5 and a dependent radius of 10, the limit is 5: a blend of radius 4 or
      // exactly 5 votes Unders, one of radius 6 votes Blend.
      const ZEM::BlendRadiusChangeBehaviourType vote =
          CylinderRadius(m_interaction, dependent) * ratio >= own
              ? ZEM::BlendRadiusChangeBehaviourTypeUnders
              : ZEM::BlendRadiusChangeBehaviourTypeBlend;
      // The first vote sets the answer and later ones must match it. A single contradiction
      // settles the whole group as Blend, so the order in which blends are visited does not affect
      // the result.
      if (answer == ZEM::BlendRadiusChangeBehaviourTypeNone)
        answer = vote;
      else if (vote != answer)
        return ZEM::BlendRadiusChangeBehaviourTypeBlend;
    }
  }
  return answer == ZEM::BlendRadiusChangeBehaviourTypeNone
             ? ZEM::BlendRadiusChangeBehaviourTypeUnders
             : answer;
}

// One match is enough: a same-axis or coplaxis relationship of any group member that includes a
// face outside the group. Members of the group itself do not count, since they change radius
// together. When the find algorithm is a different one or there is no geometric finder, the answer
// is false and the heuristic falls through to the radius comparison.
bool ConfigureManagerBase::IsBlendGroupCoaxialWithOtherFace(std::set<int>& group) {
  if (GetGeometricFindAlgorithm() != ZEM::GeometricFindAlgorithmEquivalenceClassBased)
    return false;
  // Only the cache is read: the grouping walk completed the group's seeds already.
  GeometricFinder* finder = m_interaction->GetRelationshipFinder().GetGeometricFinder();
  if (finder == nullptr) return false;
  for (int blend : group) {
    const RefDefPair seed(blend, nullptr);
    std::vector<FoundRelationship*> found;
    finder->GetFoundData().GetFoundRelationships(seed, found);
    for (const FoundRelationship* relationship : found) {
      const ZEM::GeometricFindRelationshipType kind = relationship->GetType();
      if (kind != ZEM::GeometricFindRelationshipTypeSameAxis &&
          kind != ZEM::GeometricFindRelationshipTypeCoplaxis)
        continue;
      std::vector<RefDefPair> members;
      relationship->GetMembers(members);
      for (const RefDefPair& member : members)
        if (member.second == nullptr && group.count(member.first) == 0) return true;
    }
  }
  return false;
}

}  // namespace ZEMUNIT015
