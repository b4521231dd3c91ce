// Pure blends: cylindrical blend faces and profile blend arcs whose relationships bind them only
// to other blends. Relationships among them give no framework objects and no further seeds.
#include <lithocore/lx.h>

#include <cmath>

#include "configure/base/ConfigureManagerBase.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/RedundantDataManager.h"
#include "kernel/LXUtils.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {
// Decides whether a blend is tied only to other blends, and marks relationships made up of such
// blends as redundant. MarkPureBlendRelationships works through a batch of found relationships,
// testing members down to single entities with IsEntityPureBlend, which leaves the detailed search
// to IsPureBlend. Two members carry state between calls: a memo of verdicts by tag, and the set of
// related entities, which grows from relationships that stay non-redundant and rules its entities
// out as pure blends.
constexpr uint32_t kPureBlendSkippedKinds = 0x1020;  // same shape, tangent at edge
constexpr double kLinearTolerance = 1e-8;

// These kinds are held back from the first two passes of MarkPureBlendRelationships and handled in
// its third.
bool SkipsPureBlendMarking(ZEM::GeometricFindRelationshipType kind) {
  return kind == ZEM::GeometricFindRelationshipTypeSameShape ||
         kind == ZEM::GeometricFindRelationshipTypeTangentAtEdge ||
         kind == ZEM::GeometricFindRelationshipTypeOffset;
}

}  // namespace

// Filters cheaply before the costly search: only cylindrical faces and circular profile edges can
// qualify. The related-entities test comes ahead of the memo in IsPureBlend, so an entity that
// becomes related later is rejected even if its stored verdict is true.
bool RelationshipFinder::IsEntityPureBlend(int tag) {
  if (m_interaction == nullptr) return false;
  LXUtils lx;
  const int32_t entityClass = lx.EntityAskClass(tag);
  const int32_t geometryClass = lx.TopolAskGeometryClass(tag);
  bool candidate = false;
  if (entityClass == LX_CLASS_face) {
    candidate = geometryClass == LX_CLASS_cyl;
  } else if (entityClass == LX_CLASS_edge) {
    candidate =
        geometryClass == LX_CLASS_circle && m_interaction->IsProfileWireEntity(tag, nullptr);
  }
  if (!candidate || m_relatedEntities.count(tag) != 0) return false;
  double radius = 0.0;
  ConfigureManagerBase* manager = GetConfigureManager();
  if (manager != nullptr ? !manager->IsPureReblend(tag, &radius)
                         : !m_interaction->EntityGetBlendRadius(tag, radius))
    return false;
  return IsPureBlend(tag, radius);
}

// Completes the tag as a seed in each context and looks for a relationship that contradicts
// purity. The verdict starts true, so a blend with no relationships counts as pure, and the first
// contradiction ends the search.
bool RelationshipFinder::IsPureBlend(int tag, double radius) {
  const auto memo = m_pureBlendMemo.find(tag);
  if (memo != m_pureBlendMemo.end()) return memo->second;
  ConfigureManagerBase* manager = GetConfigureManager();

  // The null context stands for the entity without an instance. The instances of its part are
  // added because an occurrence can have relationships that the part alone does not.
  std::vector<Instance*> contexts{nullptr};
  const ZEMPart part = ZEMPart::EntityGetZEMPart(m_interaction, tag);
  if (manager != nullptr) {
    std::vector<Instance*> recorded;
    manager->GetInstancesOfPart(part, recorded, nullptr);
    contexts.insert(contexts.end(), recorded.begin(), recorded.end());
  } else if (part.GetPart() != nullptr) {
    for (Instance* instance : m_interaction->GetInstances())
      if (instance != nullptr && instance->GetZEMPart().GetPart() == part.GetPart())
        contexts.push_back(instance);
  }

  bool verdict = true;
  std::vector<FoundRelationship*> relationships;
  std::vector<RefDefPair> members;
  for (Instance* context : contexts) {
    if (!verdict) break;
    const RefDefPair seed(tag, context);
    const bool initialSeed = manager != nullptr
                                 ? manager->IsInitialSeedEntity(tag)
                                 : m_interaction->GetInitialSeedRefDefPairs().count(seed) != 0;
    m_ignoredRelationshipTypes |= kPureBlendSkippedKinds;
    if (m_geometricFinder != nullptr) m_geometricFinder->CompleteSeed(seed, initialSeed, nullptr);
    if (m_redundantDataManager != nullptr) m_redundantDataManager->UpdateRedundantData();
    m_ignoredRelationshipTypes = 0;
    if (m_geometricFinder == nullptr) continue;
    m_geometricFinder->GetFoundData().GetFoundRelationships(seed, relationships);
    for (const FoundRelationship* relationship : relationships) {
      if (!verdict) break;
      const ZEM::GeometricFindRelationshipType kind = relationship->GetType();
      if (kind == ZEM::GeometricFindRelationshipTypeTangentAtEdge || relationship->IsRedundant())
        continue;
      const std::vector<FoundRelationshipMember>& own = relationship->GetMembers();
      // Blends that share an axis may differ in radius, so these relationships skip the radius
      // comparison. A symmetric relationship counts too when it is a self symmetry whose first
      // member is a coplaxis.
      const bool loose =
          kind == ZEM::GeometricFindRelationshipTypeCoplaxis ||
          (kind == ZEM::GeometricFindRelationshipTypeSymmetric && relationship->IsSelfSymmetry() &&
           !own.empty() && own.front().relationship != nullptr &&
           own.front().relationship->GetType() == ZEM::GeometricFindRelationshipTypeCoplaxis);
      relationship->GetEffectiveMembers(members);
      if (members.size() < 2) continue;
      // Under a configure every entity of the relationship must agree on being marked.
      bool anyMarked = manager != nullptr && manager->IsMarkedEntity(tag);
      bool allMarked = anyMarked;
      for (const RefDefPair& member : members) {
        if (!verdict) break;
        if (member.first == tag) continue;
        // Same-shape members skip the blend and radius tests but still go through the marking test
        // below.
        if (kind != ZEM::GeometricFindRelationshipTypeSameShape) {
          if (!m_interaction->EntityIsBlend(member.first) ||
              (manager != nullptr && !manager->IsPureReblend(member.first, nullptr)) ||
              m_relatedEntities.count(member.first) != 0) {
            verdict = false;
            break;
          }
          if (!loose && kind != ZEM::GeometricFindRelationshipTypeIdentical &&
              kind != ZEM::GeometricFindRelationshipTypeOffset) {
            double other = 0.0;
            if (!m_interaction->EntityGetBlendRadius(member.first, other)) other = 0.0;
            // For a radius of 2, a member of radius 5 differs by 3 and ends the verdict. A member
            // whose radius cannot be read counts as 0, so it fails against any real radius.
            verdict = std::abs(other - radius) <= kLinearTolerance;
            if (!verdict) break;
          }
        }
        if (manager != nullptr) {
          const bool marked = manager->IsMarkedEntity(member.first);
          anyMarked = anyMarked || marked;
          allMarked = allMarked && marked;
          // Mixed marking fails: if the tag is unmarked and a member is marked, anyMarked is true
          // while allMarked is false.
          if (anyMarked && !allMarked) verdict = false;
        }
      }
    }
  }
  m_pureBlendMemo[tag] = verdict;
  return verdict;
}

// Descends through nested relationships until it reaches entities, and stops at the first one that
// is not a pure blend.
bool RelationshipFinder::AreAllMembersPureBlends(const FoundRelationship& relationship) {
  for (const FoundRelationshipMember& member : relationship.GetMembers()) {
    if (member.relationship != nullptr) {
      if (!AreAllMembersPureBlends(*member.relationship)) return false;
    } else if (!IsEntityPureBlend(member.tag)) {
      return false;
    }
  }
  return true;
}

// The order of the passes matters. All ordinary relationships are judged before the second pass
// adds any entities of the survivors, so one survivor cannot affect the verdict on another in the
// same pass. The third pass then judges nested relationships against the enlarged set.
void RelationshipFinder::MarkPureBlendRelationships(const std::vector<FoundRelationship*>& found) {
  for (FoundRelationship* relationship : found)
    if (!SkipsPureBlendMarking(relationship->GetType()) && !relationship->IsRedundant() &&
        AreAllMembersPureBlends(*relationship))
      relationship->SetAsRedundant();
  for (FoundRelationship* relationship : found)
    if (!SkipsPureBlendMarking(relationship->GetType()) && !relationship->IsRedundant())
      AddRelatedEntities(*relationship);
  std::vector<FoundRelationshipMember> members;
  for (FoundRelationship* relationship : found) {
    if (!SkipsPureBlendMarking(relationship->GetType()) || relationship->IsRedundant()) continue;
    relationship->GetEffectiveMembers(members);
    // Here the nested relationships are marked one by one, and the relationship that holds them is
    // left unmarked.
    for (const FoundRelationshipMember& member : members)
      if (member.relationship != nullptr && AreAllMembersPureBlends(*member.relationship))
        member.relationship->SetAsRedundant();
    AddRelatedEntities(*relationship);
  }
}

// Redundant relationships add nothing, so blends tied only by them can still be pure. The
// interaction is notified before the set changes, and only vertices, edges and faces are stored.
void RelationshipFinder::AddRelatedEntities(const FoundRelationship& relationship) {
  if (relationship.IsRedundant() || m_interaction == nullptr) return;
  m_interaction->ObjectModified(m_interaction);
  LXUtils lx;
  std::vector<RefDefPair> members;
  relationship.GetMembers(members);
  for (const RefDefPair& member : members)
    if (lx.EntityIsVertexEdgeOrFace(member.first)) m_relatedEntities.insert(member.first);
}

}  // namespace ZEMUNIT015
