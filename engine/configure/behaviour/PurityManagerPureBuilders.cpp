// The builders of the pure expansion: per connection kind, the connections around one entity,
// built once per configure, and the entities they reach.
#include <algorithm>
#include <set>
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/base/ConfigureConnectionMirrorSymmetryPair.h"
#include "configure/base/ConfigureConnectionOffsetRelation.h"
#include "configure/base/ConfigureConnectionScaledEdge.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureFoundDataArray.h"
#include "configure/base/DependentChamferConnection.h"
#include "configure/base/PatternPositionConfigureConnection.h"
#include "configure/base/OffsetData.h"
#include "configure/base/ReblendChain.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/LaminarEdgeControlDataUnit.h"
#include "finders/identify/ZEMOffsetData.h"
#include "finders/support/MirrorManager.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/objects/PatternPosition.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// The entity is marked before the selection test, so one that is turned down is not asked about
// again. No further entities are reached, hence the unnamed list.
void PurityManager::ExpandPureOperationScaledEdge(int entity, std::vector<int>&) {
  if (!m_processedForOperationScaledEdges.insert(entity).second) return;
  if (!m_manager->IsEntitySelectedEffectively(RefDefPair(entity, nullptr))) return;
  m_connections->AddConfigureConnectionScaledEdge(new ConfigureConnectionScaledEdge(entity),
                                                  entity);
}

void PurityManager::ExpandPureOffset(int entity, std::vector<int>& next) {
  if (m_processedForOffsets.count(entity) != 0) return;
  std::vector<ZEMOffsetData> offsets;
  if (m_interaction->FaceGetOffsetData(entity, offsets)) {
    // The snapshot deliberately lacks the entity itself, which is marked only at the end of the
    // function. Marked earlier, it would match its own side and each such offset would be skipped.
    // A match with another processed face means the offset was already met from there.
    const std::vector<int> done(m_processedForOffsets.begin(), m_processedForOffsets.end());
    const bool layerFace = m_interaction->FaceIsLayerFace(entity);
    for (const ZEMOffsetData& offset : offsets) {
      std::vector<int32_t> side1, side2;
      offset.GetFaces(entity, side1, side2);
      const OffsetData data(side1, side2, offset.GetThickness(),
                            KWMUtils::OffsetTypeToKWM(offset.GetAllignmentType()));
      if (GetMatchingIndexPairs(side1, done, nullptr) != 0 ||
          GetMatchingIndexPairs(side2, done, nullptr) != 0 || layerFace)
        continue;
      // The found data has to accept the offset first. A refusal leaves both the connections and
      // the list of reached faces untouched.
      if (!m_manager->TestAddFoundData(
              ConfigureFoundData(ConfigureFoundDataTypeOffset, data, false, false, true)))
        continue;
      // The entity may appear on its own side and need not be visited again, while the opposite
      // side is passed on whole.
      for (int face : side1)
        if (face != entity) next.push_back(face);
      next.insert(next.end(), side2.begin(), side2.end());
      m_connections->AddOffsetData(data);
    }
  }
  m_processedForOffsets.insert(entity);
}

// Returns false only after setting a configure result, and then leaves the remaining relations of
// the entity unvisited. An entity that was already handled returns true.
bool PurityManager::ExpandPureOffsetRelation(int entity, std::vector<int>& next) {
  if (!m_processedForOffsetRelations.insert(entity).second) return true;
  std::vector<Relation*> relations;
  m_interaction->GetRelationsOfTypeForEntity(entity, ZEM::RelationTypeOffset, &relations);
  LXUtils& lx = m_interaction->GetLXUtils();
  for (Relation* relation : relations) {
    // Relations need a set of their own because each can be reached from both ends: expanding A
    // queues B, and B then finds the same relation.
    if (!m_processedOffsetRelations.insert(relation->GetTag()).second) continue;
    const std::vector<Reference*>& references = relation->GetReferences();
    if (relation->GetType() == ZEM::RelationTypeOffset && references.size() == 2) {
      const bool onePartition =
          lx.EntityAskPartition(references[0]->GetEntityTag()) ==
              lx.EntityAskPartition(references[1]->GetEntityTag()) &&
          references[0]->GetInstance() == references[1]->GetInstance();
      // This comes before the general test because that one would quietly decline a relation
      // across partitions or instances. With non-analytic references the case has to be reported
      // instead.
      if (!onePartition && relation->ContainsNonAnalyticReferences()) {
        m_manager->SetConfigureResult(ZEM::ResultTypeNonAnalyticOffsetRelation);
        return false;
      }
    }
    // A relation already present in the found data is left alone, so it is not added a second
    // time.
    if (!ShouldAddOffsetRelationConnection(relation) ||
        m_manager->GetFoundData().FindByObjectTag(relation->GetTag()) != nullptr)
      continue;
    if (!m_manager->TestAddFoundData(ConfigureFoundData(
            relation, false, m_manager->IsRelationHeldFixed(relation) ? 1 : 0, false, 0)))
      continue;
    m_connections->AddConfigureConnectionOffsetRelation(
        new ConfigureConnectionOffsetRelation(relation), relation);
    for (Reference* reference : references)
      if (reference->GetEntityTag() != entity) next.push_back(reference->GetEntityTag());
  }
  return true;
}

// For a chain 11, 12, 13 entered at 12, the chain record gets 12 as its start and 11 and 13 as the
// others. All three go to next, where the processed set keeps 12 from being expanded again.
void PurityManager::ExpandPureBlend(int entity, std::vector<int>& next) {
  if (!m_processedForBlends.insert(entity).second) return;
  double radius = 0.0;
  if (!m_manager->IsReblend(entity, &radius, nullptr)) return;
  std::vector<int32_t> chain;
  m_interaction->EntityGetBlendExcChain(entity, chain);
  std::vector<int32_t> others;
  for (int32_t face : chain)
    if (face != entity) others.push_back(face);
  std::vector<int32_t> faces;
  m_connections->AddReblendChain(ReblendChain(entity, others, radius), faces);
  next.insert(next.end(), chain.begin(), chain.end());
}

// Adds to the shared laminar edge controls rather than to the connections, and reaches no further
// entities.
void PurityManager::ExpandPureDependentLaminarEdge(int entity, std::vector<int>&) {
  if (!m_processedForDependentLaminarEdges.insert(entity).second) return;
  std::vector<LaminarEdgeControlDataUnit> controls;
  if (!m_interaction->EntityGetLaminarEdgeControls(entity, controls)) return;
  for (const LaminarEdgeControlDataUnit& control : controls) m_laminarEdgeControls.Add(control);
}

// Does nothing for an entity without a reference or with a relaxed membership. Otherwise it visits
// each class of the reference once, whichever member leads to it first.
void PurityManager::ExpandPureIdenticalEC(int entity, std::vector<int>& next) {
  Reference* reference = m_interaction->FindInReferenceMap(entity, nullptr);
  if (reference == nullptr || ConfigureManagerBase::IsEquivalenceClassMemberRelaxed(reference))
    return;
  std::vector<EquivalenceClass*> classes;
  reference->GetEquivalenceClasses(classes);
  for (EquivalenceClass* cls : classes) {
    // The class is marked before it is tested, so one that is refused is not tried again from
    // another member.
    if (!m_processedForIdenticalECs.insert(cls->GetTag()).second) continue;
    if (!ShouldAddIdenticalECConnection(cls) ||
        m_manager->GetFoundData().FindByObjectTag(cls->GetTag()) != nullptr)
      continue;
    std::vector<Reference*> members;
    ConfigureConnectionIdenticalEC::CollectLinkedMembers(cls, members);
    if (cls->GetHeadReference() != nullptr) members.push_back(cls->GetHeadReference());
    // Members are passed on before the found data is asked, so they are expanded even if the class
    // gets no connection. The two offset builders pass theirs on only after acceptance.
    for (Reference* member : members) next.push_back(member->GetEntityTag());
    if (m_manager->TestAddFoundData(
            ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, cls, false, false, 0)))
      m_connections->AddConfigureConnectionIdenticalEquivalenceClass(
          new ConfigureConnectionIdenticalEC(cls), cls);
  }
}

// pairsCreated is set to true but never reset, so the caller must initialise it and can accumulate
// it over several entities. An entity with no reference or with more than one is ignored.
void PurityManager::ExpandPureMirror(int entity, std::vector<int>& next, bool& pairsCreated) {
  std::vector<Reference*> references;
  m_interaction->FindInReferenceMap(entity, nullptr, references);
  if (references.size() != 1) return;
  Reference* reference = references.front();
  MirrorManager* mirrors = m_manager->GetMirrorManager();
  if (mirrors == nullptr || !mirrors->RefIsInAStructure(reference)) return;
  std::vector<MirrorManager::MirrorSymmetry> symmetries;
  mirrors->FindMirrorSymmetries(reference, symmetries);
  for (const MirrorManager::MirrorSymmetry& symmetry : symmetries) {
    // A symmetry is marked only once it has passed, so a refused one is tested again when it is
    // reached another time, unlike relations and classes, which are marked first.
    if (m_processedForMirrors.count(symmetry) != 0 ||
        !ShouldAddMirrorSymmetryPairConnection(symmetry))
      continue;
    m_processedForMirrors.insert(symmetry);
    m_connections->AddConfigureConnectionMirrorSymmetryPair(
        new ConfigureConnectionMirrorSymmetryPair(symmetry), symmetry);
    // The test above has already ruled out null sides, so both may be dereferenced. Normally just
    // the partner of the starting reference is added.
    if (symmetry.second.first != reference) next.push_back(symmetry.second.first->GetEntityTag());
    if (symmetry.second.second != reference)
      next.push_back(symmetry.second.second->GetEntityTag());
    pairsCreated = true;
  }
}

// Replaces the contents of out, whereas the expansion functions append to next. For a face,
// adjacent faces labelled as blends join the dependent blends without duplicates, and operation
// blends are filtered from the combined list at the end.
void PurityManager::CollectDependentBlends(int entity, std::vector<int>& out) {
  std::vector<int32_t> blends;
  m_interaction->EntityGetDependentBlends(entity, blends);
  LXUtils& lx = m_interaction->GetLXUtils();
  if (lx.EntityIsFace(entity)) {
    std::vector<int32_t> adjacent;
    lx.FaceAskAdjacentFaces(entity, adjacent);
    for (int32_t face : adjacent)
      if (m_manager->TestFaceIsLabelledBlend(face) &&
          std::find(blends.begin(), blends.end(), face) == blends.end())
        blends.push_back(face);
  }
  out.clear();
  for (int32_t blend : blends)
    if (!m_manager->IsOperationBlendFace(blend)) out.push_back(blend);
}

}  // namespace ZEMUNIT015

namespace ZEMUNIT015 {

void PurityManager::ExpandPureContourFlange(int entity, std::vector<int>& next) {
  if (!m_interaction->GetLXUtils().EntityIsFace(entity)) return;
  // The face is marked before its plate is looked up, so one without a plate or without positions
  // is not examined again.
  if (!m_processedForContourFlanges.insert(entity).second) return;
  const int32_t plate = m_interaction->FaceGetPlate(entity);
  ConfigureManagerBase::ContourFlangePositions* positions = nullptr;
  if (plate == 0 || !m_manager->GetContourFlangePlatePosition(plate, &positions) ||
      positions == nullptr || positions->empty())
    return;
  ExpandPureContourFlangePositions(entity, plate, next);
}

// Entities are not marked here. Repeats are caught per position in ExpandPurePatternPosition, so
// an entity may safely be passed in more than once.
void PurityManager::ExpandPurePattern(int entity, std::vector<int>& next) {
  if (m_interaction->FindInReferenceMap(entity, nullptr) == nullptr) return;
  ConfigureManager2::PatternPositionSet positions;
  std::vector<Pattern*> handledElsewhere;
  m_manager->GetPatternPositionsOfEntity(entity, positions, handledElsewhere, true);
  for (const PatternPosition& position : positions) ExpandPurePatternPosition(position, next);
}

void PurityManager::ExpandPurePatternPosition(const PatternPosition& position,
                                              std::vector<int>& next) {
  if (m_processedFacePatternPositions.count(position) != 0 || IsRigidAxisPosition(position))
    return;
  // Whichever occurrence is passed in, the expansion starts from the first one, so two positions
  // of the same repeated face lead to the same targets.
  const PatternPosition first = position.GetFirstOccurrencePosition();
  m_processedFacePatternPositions.insert(first);
  std::set<int> entities;
  {
    std::vector<int> own;
    first.GetEntities(own, false);
    entities.insert(own.begin(), own.end());
  }
  Pattern* pattern = first.GetPattern();
  std::vector<PatternPosition> targets;
  if (pattern != nullptr) {
    int count = pattern->GetOccurrenceCount();
    // With this behaviour and member type the occurrences run through the child pattern too: 3
    // occurrences with a child count of 4 give indices 0 to 11. The first position's own index is
    // left out, which makes 11 targets.
    if (pattern->GetStructureObjectBehaviour().first ==
            ZEM::StructureObjectBehaviourTypeChangeLeafShape &&
        pattern->GetMemberObjectType() == 1)
      count *= first.GetChildPatternOccurrenceCount();
    for (int occurrence = 0; occurrence < count; ++occurrence)
      if (occurrence != first.GetOccurrenceIndex())
        targets.emplace_back(pattern, occurrence, first.GetFaceIndex());
  }
  // Here the defining reference positions become targets as well. Some may have been processed
  // already, which the check in the loop below catches.
  if (first.GetFaceIndex() == -1) {
    std::set<PatternPosition, PatternPositionLessThan> defining;
    first.GetDefiningReferencePositions(defining);
    targets.insert(targets.end(), defining.begin(), defining.end());
  }
  for (const PatternPosition& target : targets) {
    PatternPosition master = target;
    // When there is no master position the target acts as its own master. The assignment also
    // undoes anything a failed call may have written.
    if (!target.GetMasterPosition(master)) master = target;
    if (m_processedFacePatternPositions.count(target) != 0) continue;
    PatternPositionConfigureConnection* connection =
        PatternPositionConfigureConnection::Create(m_interaction->GetVersion(), master, target);
    // Without a connection the target stays unmarked and its entities are not passed on, so it can
    // be tried again later.
    if (connection == nullptr) continue;
    m_processedFacePatternPositions.insert(target);
    m_connections->AddPatternPositionConfigureConnection(target, connection);
    std::vector<int> reached;
    target.GetEntities(reached, false);
    entities.insert(reached.begin(), reached.end());
  }
  // Tag 0 is not an entity to expand. Gathering in a set means each remaining tag is appended
  // once, the first position's own entities included.
  entities.erase(0);
  next.insert(next.end(), entities.begin(), entities.end());
}

void PurityManager::ExpandPureCorner(int entity, std::vector<int>& next) {
  if (m_manager->GetGeneralCornerMap().empty()) return;
  ExpandPureCornersOfFace(entity, next);
}

// Chamfers found from the entity are handled in two ways. Those identified by the toolkit must
// have no complex feature and not be impure. The others must pass ShouldAddDependentChamfer, be
// absent from the chamfer index and be accepted as found data. Either way the face is passed on,
// even if it already had a connection.
void PurityManager::UpdateDependentChamferData(int entity, std::vector<int>& next) {
  if (!m_processedForDependentChamfers.insert(entity).second) return;
  EntityIdentifyChamfersOptions options = m_interaction->GetDefaultEntityIdentifyChamfersOptions();
  std::vector<std::vector<ChamferDataUnit>> chains;
  m_interaction->EntityIdentifyChamfers({entity}, static_cast<ZEM::ChamferIdentifyType>(1),
                                         options, nullptr, &chains, nullptr);
  for (std::vector<ChamferDataUnit>& chain : chains) {
    for (ChamferDataUnit& chamfer : chain) {
      const int32_t face = chamfer.GetChamferEntity();
      if (chamfer.GetChamferEntityType() == ChamferDataUnit::ChamferEntityTypeFromToolkit) {
        if (m_interaction->TopolHasComplexFeature(face)) continue;
        bool impure = false;
        EntityIsImpure(face, impure, 0, true, true, true, true);
        if (impure) continue;
        // Two entities can lead to the same chamfer face, so a connection is added only if the
        // face has none yet.
        if (m_connections->GetDependentChamferConnectionOfChamferEntity(face) == nullptr)
          m_connections->AddDependentChamferConnection(new DependentChamferConnection(chamfer));
        next.push_back(face);
        continue;
      }
      if (!ShouldAddDependentChamfer(&chamfer) || m_manager->GetFoundData().GetChamferIndex().count(face) != 0) continue;
      // The chamfer is offered as a chain of its own, so a refusal affects this one and not the
      // rest of the identified chain.
      if (!m_manager->TestAddFoundData(ConfigureFoundData(ConfigureFoundDataTypeChamferChain,
                                                          std::vector<ChamferDataUnit>{chamfer},
                                                          false, false, true, false)))
        continue;
      if (m_connections->GetDependentChamferConnectionOfChamferEntity(face) == nullptr) {
        // The temporary label data is created on a copy, which leaves the identified chamfer
        // unchanged. Doing it inside this condition means a face that already has a connection
        // gets no further label data.
        ChamferDataUnit copy(chamfer);
        copy.CreateTemporaryChamferLabelData(*m_interaction);
        m_connections->AddDependentChamferConnection(new DependentChamferConnection(copy));
      }
      next.push_back(face);
    }
  }
}

}  // namespace ZEMUNIT015
