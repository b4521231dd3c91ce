// Where the finder's entities live: their parent bodies, whether a pair is seen globally, and
// which pairs share a space; the ignore test, the chamfer filter and the rejected-relationship
// lookups.
#include <zem/InterfaceManager.h>

#include <algorithm>

#include "configure/base/ConfigureManagerBase.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Stopwatch.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// Shared by the nested call count and the timer in FilterEntity, so both figures are filed under
// the same stage.
constexpr int kFilterSeedStage = 235;

}  // namespace

// The body is looked up once per tag and then served from m_parentBodies. An invalid body is
// stored as well, so an entity without a parent is not looked up again.
ZEMBody GeometricFinder::EntityGetParentBody(int tag) {
  const auto it = m_parentBodies.find(tag);
  if (it != m_parentBodies.end()) return it->second;
  const ZEMBody body = m_interaction != nullptr
                           ? m_interaction->EntityGetParentBody(tag)
                           : ZEMBody::FromEntityResolvingConstructions(
                                 ZEM::InterfaceManager::GetCurrentVersion(), tag, nullptr, nullptr);
  m_parentBodies.emplace(tag, body);
  return body;
}

// A pair is global when its entity has no parent body or when it is seen through an instance. A
// tag that is not an entity gives false, with part already reset to null, so a false result alone
// does not prove that the pair is local.
bool GeometricFinder::IsRefDefPairGlobal(const RefDefPair& pair, ZEMPart* part) {
  if (part != nullptr) *part = ZEMPart::ZEMPartNull;
  LXUtils lx;
  if (!lx.EntityIs(pair.first)) return false;
  const ZEMBody body = EntityGetParentBody(pair.first);
  if (part != nullptr) *part = ZEMPart(m_interaction, body, true);
  return !body.IsValid() || pair.second != nullptr;
}

// Two instanced pairs share a space whatever their bodies are. If both have bodies and just one is
// instanced, they do not. With two local bodies, either the same body or the same part is enough.
bool GeometricFinder::AreRefDefPairsInSameSpace(const RefDefPair& a, const RefDefPair& b) {
  if (a.second != nullptr && b.second != nullptr) return true;
  const ZEMBody bodyA = EntityGetParentBody(a.first);
  const ZEMBody bodyB = EntityGetParentBody(b.first);
  if (bodyA.IsValid() && bodyB.IsValid()) {
    if (a.second != b.second) return false;
    if (bodyA == bodyB) return true;
    return ZEMPart(m_interaction, bodyA, true) == ZEMPart(m_interaction, bodyB, true);
  }
  // An entity without a body counts as global, as in IsRefDefPairGlobal, so it matches an
  // instanced pair or another entity without a body. Against a local entity that has a body the
  // answer is false.
  if ((!bodyA.IsValid() && b.second != nullptr) || (!bodyB.IsValid() && a.second != nullptr))
    return true;
  return !bodyA.IsValid() && !bodyB.IsValid();
}

// Runs through the exclusion tests in turn and stores the first verdict per tag. With no options
// set it answers false without storing anything, so that a later call with options still gets a
// real decision. Tests that need the interaction or the relationship finder are passed over when
// these are null.
bool GeometricFinder::IgnoreEntity(int tag) {
  const auto memo = m_ignoredEntities.find(tag);
  if (memo != m_ignoredEntities.end()) return memo->second;
  if (m_options == nullptr) return false;
  const auto verdict = [&](bool ignored) {
    m_ignoredEntities[tag] = ignored;
    return ignored;
  };

  // A whole body excluded by the options.
  const ZEMBody parent =
      m_interaction != nullptr ? m_interaction->EntityGetParentBody(tag) : EntityGetParentBody(tag);
  // The body's verdict is just read here, not worked out. Excluding a body therefore takes effect
  // for entities tested after its tag was entered in m_ignoredEntities; a verdict already stored
  // for an entity stays.
  if (parent.IsValid()) {
    const auto body = m_ignoredEntities.find(parent.GetTag());
    if (body != m_ignoredEntities.end() && body->second) return verdict(true);
  }

  const ZEM::GeometricFindGeometryType kind =
      m_cache.GetFoundRelationshipData({tag, nullptr}).GetGeometry().GetEffectiveGeomType();
  if (kind == ZEM::GeometricFindGeometryTypeMax || m_desiredGeometryTypes.count(kind) == 0)
    return verdict(true);

  LXUtils lx;
  const bool isFace = lx.EntityIsFace(tag);
  if (m_interaction != nullptr) {
    if (isFace && m_interaction->TopolHasRigidFeature(tag) &&
        !m_options->ShouldFindIncludeRPFTopol(tag))
      return verdict(true);
    if (m_interaction->TopolHasAssociatedNonVariationalComplexFeature(tag)) return verdict(true);
  }

  const ZEMBody owner = ZEMBody::FromEntity(tag);
  // In a construction body, wire edges and vertices that have wire edges take no part.
  if (owner.IsValid() && owner.IsConstruction(FindVersion())) {
    if (lx.EdgeIsWire(tag) || (lx.EntityIsVertex(tag) && lx.VertexAskWireEdges(tag, nullptr)))
      return verdict(true);
    if (m_interaction != nullptr && m_interaction->IsTemporaryNotchBlendLabelBody(owner.GetTag()))
      return verdict(true);
  }

  // A free geometry takes part only through the virtual geometries the find was given.
  if (lx.EntityIsSimpleGeom(tag, true)) {
    // A pair counts as virtual when it is in the global or in the local set. The instance is part
    // of the key, so the same tag seen through another instance is a different entry.
    const auto isVirtual = [this](const RefDefPair& pair) {
      return m_globalVirtualGeometries.count(pair) != 0 || m_localVirtualGeometries.count(pair) != 0;
    };
    std::vector<Reference*> references;
    if (m_interaction != nullptr)
      Reference::FindInteractionReferences(m_interaction, tag, references, false);
    if (references.empty() && !isVirtual({tag, nullptr})) return verdict(true);
    // One unsuitable reference is enough to ignore the geometry. Being virtual does not save a
    // reference that heads an equivalence class or is a coplaxis plane reference.
    for (const Reference* reference : references) {
      if (reference == nullptr) continue;
      if (!isVirtual(reference->GetRefDefPair()) ||
          reference->IsEquivalenceClassHeadReference(nullptr) ||
          reference->IsCoplaxisPlaneReference(nullptr))
        return verdict(true);
    }
  }

  if (m_relationshipFinder != nullptr &&
      (m_relationshipFinder->IgnoreEntity(tag) ||
       m_relationshipFinder->IsDependentOffsetOfEntityBeingReplaced(tag)))
    return verdict(true);

  if (lx.EntityIsVertex(tag) && lx.VertexAskEdgeOfType(tag, nullptr)) return verdict(true);

  ConfigureManagerBase* manager =
      m_relationshipFinder != nullptr ? m_relationshipFinder->GetConfigureManager() : nullptr;
  // The comparison depends on the order of the geometry type enumeration: types up to and
  // including cone are not dropped as blends. Ribbon blend faces are exempt, but this can only be
  // asked of a configure manager, so without one the exemption does not apply.
  if (isFace && kind > ZEM::GeometricFindGeometryTypeCone && IgnoreBlendFaces() &&
      m_interaction != nullptr && m_interaction->EntityIsBlend(tag) &&
      (manager == nullptr || !manager->IsRibbonBlendFace(tag)))
    return verdict(true);

  if (manager == nullptr) return verdict(false);
  return verdict(
      manager->IsContourFlangeFaceUndergoingEditOfType(tag, ZEM::ContourFlangeEditType3));
}

bool GeometricFinder::IgnoreSeed(const RefDefPair& pair) {
  return m_relationshipFinder != nullptr && m_relationshipFinder->IgnoreSeed(pair);
}

// Gives the same answer as IgnoreEntityAsChamfer; with an interaction present the call is also
// counted and timed.
bool GeometricFinder::FilterEntity(int tag) {
  if (m_interaction == nullptr) return IgnoreEntityAsChamfer(tag);
  InfoCollector& info = m_interaction->GetInfoCollector();
  info.IncrementNestedCallCount(kFilterSeedStage);
  Stopwatch watch;
  watch.Start();
  const bool filtered = IgnoreEntityAsChamfer(tag);
  watch.Stop();
  info.AddOrUpdateGenericTimer(kFilterSeedStage, watch.GetTotalSeconds(), 1);
  return filtered;
}

// The entity is first turned into the tags to be judged. A face stands for itself. An edge or
// vertex counts only on a profile wire while finding chamfers is switched on, and a vertex is
// judged by its edges. No tags means the entity is kept.
bool GeometricFinder::IgnoreEntityAsChamfer(int tag) {
  LXUtils lx;
  std::vector<int32_t> tags;
  if (lx.EntityIsFace(tag)) {
    tags.push_back(tag);
  } else if (m_interaction != nullptr && m_interaction->IsProfileWireEntity(tag, nullptr) &&
             m_interaction->GetGeometricFindOptions() != nullptr &&
             m_interaction->GetGeometricFindOptions()->GetFindGeometricChamfers()) {
    if (lx.EntityIsVertex(tag))
      lx.VertexAskEdges(tag, tags, nullptr);
    else if (lx.EntityIsEdge(tag))
      tags.push_back(tag);
  }
  if (tags.empty()) return false;
  // The relationship finder, when there is one, judges the whole list at once. Otherwise a single
  // chamfer among the tags decides: a vertex between edges 11 and 12 is filtered if either of them
  // is one.
  if (m_relationshipFinder != nullptr) return m_relationshipFinder->IgnoreEntityAsChamfer(tags);
  if (m_interaction == nullptr) return false;
  return std::any_of(tags.begin(), tags.end(),
                     [&](int32_t t) { return m_interaction->EntityIsChamfer(t, nullptr); });
}

// Returns whether an offset chamfer was identified, not whether edges were added. Without an
// interaction, or when the identification fails, the list stays unchanged and the result is false.
bool GeometricFinder::AugmentEdgesAcrossOffsetChamfers(std::vector<std::pair<int, int>>& edges) {
  std::vector<int32_t> chamfers;
  if (m_interaction != nullptr) {
    std::vector<int32_t> tags;
    for (const auto& [edge, sense] : edges) tags.push_back(edge);
    EntityIdentifyChamfersOptions options = m_interaction->GetDefaultEntityIdentifyChamfersOptions();
    std::vector<std::vector<ChamferDataUnit>> chains;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_interaction->EntityIdentifyChamfers(tags, ZEM::ChamferIdentifyTypeWithinEntities, options,
                                          nullptr, &chains, &result);
    if (result == ZEM::ResultTypeSuccess)
      for (const std::vector<ChamferDataUnit>& chain : chains)
        for (const ChamferDataUnit& unit : chain)
          if (unit.GetOffsetChamferConfiguration() != ChamferDataUnit::OffsetChamferConfigurationNone)
            chamfers.push_back(unit.GetChamferEntity());
  }
  // The edges beyond an offset chamfer continue the chain, in the sense of the edge they
  // were reached from.
  LXUtils lx;
  // The count is fixed before the loop because edges grows inside it; appended edges are not
  // expanded in turn.
  const size_t count = edges.size();
  std::vector<std::pair<int32_t, int32_t>> ends;
  for (size_t i = 0; i < count; ++i) {
    // Copied out because emplace_back below may reallocate edges. The new sense is a product: an
    // end of sense -1 reached from an edge of sense -1 is stored as 1.
    const int sense = edges[i].second;
    for (int32_t chamfer : chamfers) {
      lx.EdgeAskChainEnds(chamfer, ends);
      for (const auto& [edge, endSense] : ends) edges.emplace_back(edge, endSense * sense);
    }
  }
  return !chamfers.empty();
}

// When the cache has no data for the pair, out keeps its previous content; it is cleared only once
// data exists. The result is success in both cases.
void GeometricFinder::GetRejectedFoundRelationships(const RefDefPair& pair,
                                                    std::vector<FoundRelationship*>& out,
                                                    ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  const FoundRelationshipData* data = m_cache.TestGetFoundRelationshipData(pair);
  if (data == nullptr) return;
  out.clear();
  data->GetRejectedRelationships(out);
}

// Each member is represented by the first of its pairs; rejections stored on its other pairs are
// not looked at. A relationship counts when it was rejected for both representatives and has the
// given kind.
bool GeometricFinder::WasRelationshipRejectedBetweenMembers(const FoundRelationshipMember& a,
                                                            const FoundRelationshipMember& b,
                                                            int kind) {
  std::vector<RefDefPair> pairsA;
  std::vector<RefDefPair> pairsB;
  a.GetMembers(pairsA);
  b.GetMembers(pairsB);
  if (pairsA.empty() || pairsB.empty()) return false;
  std::vector<FoundRelationship*> rejectedA;
  std::vector<FoundRelationship*> rejectedB;
  if (const FoundRelationshipData* data = m_cache.TestGetFoundRelationshipData(pairsA.front()))
    data->GetRejectedRelationships(rejectedA);
  if (const FoundRelationshipData* data = m_cache.TestGetFoundRelationshipData(pairsB.front()))
    data->GetRejectedRelationships(rejectedB);
  // set_intersection needs both ranges in the same order, here the order of addresses, which is
  // enough because both sides hold the same pointer for the same relationship.
  std::sort(rejectedA.begin(), rejectedA.end());
  std::sort(rejectedB.begin(), rejectedB.end());
  std::vector<FoundRelationship*> common;
  std::set_intersection(rejectedA.begin(), rejectedA.end(), rejectedB.begin(), rejectedB.end(),
                        std::back_inserter(common));
  return std::any_of(common.begin(), common.end(), [kind](const FoundRelationship* r) {
    return r != nullptr && static_cast<int>(r->GetType()) == kind;
  });
}

}  // namespace ZEMUNIT015
