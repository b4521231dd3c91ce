// The entity purity tests on the owners of an entity's references (relations, virtual vertices,
// rules, equivalence classes, patterns, mirrors), and the connection tests that let an owner
// stand for a configure connection instead.
#include <algorithm>
#include <map>
#include <vector>

#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relations/RelationFinder.h"
#include "finders/support/MirrorManager.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Instance.h"
#include "model/objects/Mirror.h"
#include "model/objects/Pattern.h"
#include "model/objects/PatternPosition.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The single reference the session holds for the entity, else null.
Reference* OnlyReference(Interaction* session, int entity) {
  // Several references are treated like none, so the two counting functions built on this report 0
  // both for an entity without a reference and for one with two.
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(session, entity, references, false);
  return references.size() == 1 ? references.front() : nullptr;
}

}  // namespace

// Works by elimination: one owner that IsOwnerAcceptable turns down makes the entity impure.
// acceptSupportedEndData, acceptConnectable and a nonzero layerSide each open a further way for an
// owner to pass, while strict closes one: a relation, virtual vertex or class that is both created
// and found no longer passes merely for being created.
bool PurityManager::IsPureZEMEntityObjectCheck(int entity, bool strict, const OwnerSet* skipOwners,
                                               bool acceptSupportedEndData,
                                               bool acceptConnectable, int layerSide) {
  // These two tests reject the entity whatever its owners are, so they run before any references
  // are gathered.
  if (m_manager->IsEntityOnListedBody(entity, nullptr) ||
      m_manager->IsEntityAssociatedWithUnRelaxedRule(entity, strict))
    return false;
  std::vector<Reference*> references;
  // For a section source the references of its section entities are judged as well, so an owner
  // attached only to one of those can make the source impure.
  if (m_interaction->IsASourceEntityForSection(entity, nullptr)) {
    std::vector<int32_t> sectionEntities;
    m_interaction->GetSectionEntitiesIncludingVertices(entity, sectionEntities);
    for (int32_t sectionEntity : sectionEntities)
      Reference::FindInteractionReferences(m_interaction, sectionEntity, references, false);
  }
  Reference::FindInteractionReferences(m_interaction, entity, references, false);
  for (Reference* reference : references) {
    if (reference == nullptr) continue;
    std::vector<Object*> owners;
    reference->GetObjects(owners);
    for (Object* owner : owners) {
      // Skipped owners are not tested at all. ShouldHeightLockProfileBcurve uses this to leave out
      // what it expects to find at the ends of an edge.
      if (owner == nullptr || (skipOwners != nullptr && skipOwners->count(owner) != 0)) continue;
      if (!IsOwnerAcceptable(owner, reference, entity, strict, acceptSupportedEndData,
                             acceptConnectable, layerSide))
        return false;
    }
    // A reference without owners normally has no say, but one that refers to sections and sits on
    // an initial seed entity still makes the entity impure.
    if (owners.empty() && reference->DoesReferToSections() != nullptr &&
        m_manager->IsInitialSeedEntity(reference->GetEntityTag()))
      return false;
  }
  return true;
}

// Judges one owner of one reference. An owner type without a case of its own is rejected, so a
// newly introduced type counts as impure until it is handled here.
bool PurityManager::IsOwnerAcceptable(Object* owner, Reference* reference, int entity,
                                      bool strict, bool acceptSupportedEndData,
                                      bool acceptConnectable, int layerSide) {
  switch (owner->GetObjectType()) {
    case ZEM::ObjectTypeRelation: {
      auto* relation = static_cast<Relation*>(owner);
      if (relation->IsRelaxed()) return true;
      const bool created = m_manager->IsRelationCreated(relation);
      // A created relation that was also found passes here when strict is false. When strict is
      // true it falls through, and the connection, end data or layer side test may still accept
      // it.
      if (created && (!m_manager->IsRelationFound(relation) || !strict)) return true;
      // A connection can stand for such a relation, so it need not hold the entity back.
      // ExpandPureOffsetRelation asks the same question before it builds that connection.
      if (acceptConnectable && ShouldAddOffsetRelationConnection(relation)) return true;
      if (acceptSupportedEndData && !relation->GetEndDataMap().empty() &&
          m_manager->IsSupportedRelationEnd(relation, reference))
        return true;
      // A layerSide of 0 switches this last test off, and the relation is then impure.
      return layerSide != 0 && IsRelationOnOneLayerSide(relation, layerSide);
    }
    case ZEM::ObjectTypeVirtualVertex: {
      auto* vertex = static_cast<VirtualVertex*>(owner);
      // A created virtual vertex that is not a created pivot is settled inside this branch.
      // Whether its found data is relaxed matters only for the others, which reach the return
      // below.
      if (m_manager->IsVirtualVertexCreated(vertex) &&
          !m_manager->IsCreatedPivotVirtualVertex(vertex))
        return !strict || !m_interaction->GetRelationFinder().IsFoundVirtualVertex(vertex);
      return vertex->IsFoundDataRelaxed();
    }
    case ZEM::ObjectTypeRule: {
      auto* rule = static_cast<Rule*>(owner);
      // A rule counts against the entity only when it is both application-defined and not in the
      // relaxed state.
      return rule->GetState() == ZEM::RuleStateRelax || !rule->IsApplicationDefined();
    }
    case ZEM::ObjectTypeEquivalenceClass: {
      auto* cls = static_cast<EquivalenceClass*>(owner);
      // The head is judged through the class, and both tests must hold for it. Any other member is
      // judged through its own reference alone.
      const bool relaxed =
          cls->GetHeadReference() == reference
              ? m_manager->IsEquivalenceClassRelaxed(cls) &&
                    ConfigureManagerBase::IsEquivalenceClassMemberRelaxed(cls)
              : ConfigureManagerBase::IsEquivalenceClassMemberRelaxed(reference);
      if (relaxed) return true;
      if (m_manager->IsEquivalenceClassCreated(cls) &&
          (!m_manager->IsEquivalenceClassFound(cls) || !strict))
        return true;
      // Last resort for a class that is neither relaxed nor accepted as created: it passes if an
      // identical-class connection could represent it.
      return acceptConnectable && ShouldAddIdenticalECConnection(cls);
    }
    case ZEM::ObjectTypeUserDefinedPattern:
    case ZEM::ObjectTypeRectangularPattern:
    case ZEM::ObjectTypeCircularPattern:
      return IsPurePatternMember(static_cast<Pattern*>(owner), entity);
    case ZEM::ObjectTypeMirror: {
      auto* mirror = static_cast<Mirror*>(owner);
      MirrorSymmetryPairRecord pair;
      // Without a symmetry for this reference there is no pair from which a connection could be
      // made, so the mirror makes the entity impure.
      if (!mirror->FindSymmetryOfObject(reference, pair, nullptr)) return false;
      if (!ShouldAddMirrorSymmetryPairConnection(pair)) return false;
      MirrorManager* mirrors = m_manager->GetMirrorManager();
      // The rigid group test below needs the manager and the mirror, so a missing one is answered
      // as impure rather than skipped.
      if (mirrors == nullptr || pair.first == nullptr) return false;
      return !mirrors->ReferenceIsInRigidGroupImpliedByStructures(
          pair.first->GetMirrorPlaneReference());
    }
    case ZEM::ObjectTypeContourFlange:
    case ZEM::ObjectTypeCorner:
      return true;
    default:
      return false;
  }
}

// Where the session supports sparse solving for the pattern, the sparse test decides. Otherwise
// only a reblend or a chamfer can be pure, and a reblend must also share its occurrence with its
// unders.
bool PurityManager::IsPurePatternMember(Pattern* pattern, int entity) {
  if (pattern == nullptr) return false;
  if (m_interaction->IsStructureSupportedForSparseSolving(pattern)) {
    bool pure = true;
    IsPureSparsePatternMember(pattern, entity, pure);
    return pure;
  }
  std::vector<int> unders;
  if (!m_manager->IsReblend(entity, nullptr, &unders)) {
    if (!m_manager->IsChamfer(entity, nullptr)) return false;
    // The list was handed to IsReblend even though the answer was no, so it is emptied.
    // AreInSameOccurrence accepts an empty list, which means a chamfer passes without a check of
    // unders.
    unders.clear();
  }
  return AreInSameOccurrence(pattern, entity, unders);
}

// The result is written only where a test decides, so the caller must set pure to true beforehand,
// as IsPurePatternMember does.
void PurityManager::IsPureSparsePatternMember(Pattern* pattern, int entity, bool& pure) {
  if (CountFacePatternsOfEntity(m_interaction, entity) > 1) {
    pure = false;
    return;
  }
  // An unselected seed is impure unless the operations manager reports that the spacing of this
  // very pattern is being edited. Without an operations manager that exemption cannot apply.
  if (m_unselectedSeedEntities.count(entity) != 0 &&
      (m_manager->GetOperationsManager() == nullptr ||
       !m_manager->GetOperationsManager()->IsFacePatternSpacingBeingEdited(pattern))) {
    pure = false;
    return;
  }
  const std::vector<StructureObject*> parents = pattern->GetStructureObjectParents();
  for (StructureObject* parent : parents)
    if (auto* parentPattern = dynamic_cast<Pattern*>(parent))
      pure = IsPurePatternMember(parentPattern, entity);
  std::vector<int> unders;
  const bool reblend = m_manager->IsReblend(entity, nullptr, &unders);
  // In this kind of pattern a reblend or chamfer is decided by its unders alone and returns before
  // the extreme position is looked at.
  if (pattern->GetMemberObjectType() == 0 && (reblend || m_manager->IsChamfer(entity, nullptr))) {
    if (!reblend) unders.clear();
    pure = AreInSameOccurrence(pattern, entity, unders);
    return;
  }
  PatternPosition position;
  // Being at an extreme position makes the entity impure. If no position is found for it, the
  // answer reached so far stands.
  if (m_manager->GetPatternPositionOfEntity(pattern, entity, position) &&
      position.IsExtremePosition())
    pure = false;
}

// An entity without an occurrence, or an empty list, gives nothing to compare and yields true.
// With the entity in occurrence 2 and unders in 2 and 3, the second under yields false. An under
// with a negative index fails too, since occurrence is at least 0 by then.
bool PurityManager::AreInSameOccurrence(Pattern* pattern, int entity,
                                        const std::vector<int>& unders) {
  const int occurrence = pattern->FindOccurrenceFromTag(entity, nullptr, false);
  if (occurrence < 0 || unders.empty()) return true;
  for (int under : unders)
    if (pattern->FindOccurrenceFromTag(under, nullptr, false) != occurrence) return false;
  return true;
}

int PurityManager::CountFacePatternsOfEntity(Interaction* session, int entity) {
  Reference* reference = OnlyReference(session, entity);
  if (reference == nullptr) return 0;
  std::vector<Pattern*> patterns;
  reference->GetFilteredFacePatterns(patterns);
  return static_cast<int>(patterns.size());
}

int PurityManager::CountMirrorsOfEntity(Interaction* session, int entity) {
  Reference* reference = OnlyReference(session, entity);
  if (reference == nullptr) return 0;
  std::vector<Object*> owners;
  reference->GetObjects(owners);
  return static_cast<int>(std::count_if(owners.begin(), owners.end(), [](const Object* owner) {
    return owner != nullptr && owner->GetObjectType() == ZEM::ObjectTypeMirror;
  }));
}

// Asked both by the purity test and by ExpandPureIdenticalEC, so a change here alters which
// classes count as pure and, at the same time, which ones get a connection.
bool PurityManager::ShouldAddIdenticalECConnection(EquivalenceClass* cls) {
  if (cls == nullptr || cls->GetType() != ZEM::EquivalenceClassTypeIdentical ||
      cls->GetParentCount() != 0)
    return false;
  OperationsManager* operations = m_manager->GetOperationsManager();
  if (operations != nullptr && operations->IsObjectBeingEvaluated(cls)) return false;
  std::vector<Instance*> instances;
  if (cls->GetInstances(instances) != 0) return false;
  RefDefPair representative;
  if (!cls->GetRepresentativeMember(representative)) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  Reference* head = cls->GetHeadReference();
  // Unless the head is a b-curve, each of its relations must be harmless: relaxed for the head,
  // tangent with a b-curve representative, or an offset that is not held fixed. Any other relation
  // refuses the class. A class without a head, or with a b-curve head, skips this check.
  if (head != nullptr && lx.EntityAskGeometryClass(head->GetEntityTag()) != LX_CLASS_bcurve) {
    std::vector<Relation*> relations;
    head->GetRelations(relations);
    for (Relation* relation : relations) {
      if (relation == nullptr || FoundDataMember::IsMembershipRelaxed(head, relation)) continue;
      if (relation->GetType() == ZEM::RelationTypeTangent &&
          lx.EntityAskGeometryClass(representative.first) == LX_CLASS_bcurve)
        continue;
      if (relation->GetType() == ZEM::RelationTypeOffset &&
          !m_manager->IsProfileRelationHeldFixed(relation))
        continue;
      return false;
    }
  }
  std::vector<Reference*> references;
  cls->GetAllReferenceObjects(references, true);
  int32_t partition = 0;
  bool first = true;
  for (Reference* reference : references) {
    if (reference == nullptr) continue;
    const int32_t tag = reference->GetEntityTag();
    if (lx.EntityIsVertex(tag)) return false;
    const int32_t own = lx.EntityAskPartition(tag);
    // All members must lie in one partition. The first non-null member sets it, so partitions 3,
    // 3, 5 fail at the third member.
    if (!first && own != partition) return false;
    partition = own;
    first = false;
    if (m_manager->IsEntityOnMappedBody(tag, nullptr) ||
        m_manager->IsEntityOnListedBody(tag, nullptr))
      return false;
  }
  return true;
}

// Shared by IsOwnerAcceptable and ExpandPureOffsetRelation, so that a relation waved through as
// connectable is one the expansion is also willing to connect.
bool PurityManager::ShouldAddOffsetRelationConnection(Relation* relation) {
  if (relation == nullptr || relation->GetType() != ZEM::RelationTypeOffset ||
      relation->GetIsDangling() || !relation->IsReferenceCombinationValid() ||
      relation->IsBoundToEmptyEquivalenceClass() || relation->IsRelaxed())
    return false;
  const std::vector<Reference*>& references = relation->GetReferences();
  // Only the first two references matter from here on, and both must exist before their tags are
  // read.
  if (references.size() < 2 || references[0] == nullptr || references[1] == nullptr) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t a = references[0]->GetEntityTag();
  const int32_t b = references[1]->GetEntityTag();
  // Both ends must share partition and instance. ExpandPureOffsetRelation makes the same
  // comparison and, when non-analytic references are involved, reports a configure result instead
  // of merely declining.
  if (lx.EntityAskPartition(a) != lx.EntityAskPartition(b) ||
      references[0]->GetInstance() != references[1]->GetInstance())
    return false;
  // A geometry entity qualifies only as the head of its equivalence class. Entities of other kinds
  // skip that condition but still must not lie on a mapped or listed body.
  for (int32_t tag : {a, b}) {
    if (lx.EntityIsGeom(tag) && !m_interaction->IsEntityReferenceEquivalenceClassHead(tag, nullptr))
      return false;
    if (m_manager->IsEntityOnMappedBody(tag, nullptr) ||
        m_manager->IsEntityOnListedBody(tag, nullptr))
      return false;
  }
  // Body types are compared only when the first entity yields a valid body.
  const ZEMBody first = ZEMBody::FromEntity(a);
  if (first.IsValid() && first.GetType() != ZEMBody::FromEntity(b).GetType()) return false;
  return !m_manager->IsProfileRelationHeldFixed(relation);
}

// True when the faces at the first two references include at least two layer faces of one plate on
// the wanted side and none on the other. For side 1, counts of 2 and 0 pass while 2 and 1 fail. A
// side other than 1 or 2 gives false.
bool PurityManager::IsRelationOnOneLayerSide(Relation* relation, int side) {
  const std::vector<Reference*>& references = relation->GetReferences();
  // Symmetric and directed distance relations may have a different number of references, and only
  // their first two are used.
  if (references.size() != 2 && relation->GetType() != ZEM::RelationTypeSymmetric &&
      relation->GetType() != ZEM::RelationTypeDirectedDistance)
    return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<int32_t> faces;
  for (size_t i = 0; i < references.size() && i < 2; ++i) {
    if (references[i] == nullptr) continue;
    const int32_t tag = references[i]->GetEntityTag();
    // A face stands for itself, while an edge or vertex is represented by the faces around it, so
    // one reference can supply several faces.
    if (lx.EntityIsFace(tag))
      faces.push_back(tag);
    else if (lx.EntityIsEdge(tag) || lx.EntityIsVertex(tag))
      lx.TopolAskFaces(tag, faces);
  }
  // A plate of 0 means the face has none and is passed over. Plates 0, 7, 7 settle on 7, whereas 7
  // followed by 9 ends the test with false.
  int32_t plate = 0;
  for (int32_t face : faces) {
    const int32_t own = m_interaction->FaceGetPlate(face);
    if (own == 0) continue;
    if (plate != 0 && own != plate) return false;
    plate = own;
  }
  int nonZero = 0;
  int zero = 0;
  const ZEM::Version version = m_interaction->GetVersion();
  for (int32_t face : faces) {
    // If no face had a plate, nothing is counted and the closing tests return false.
    if (plate == 0 || m_interaction->FaceGetPlate(face) != plate ||
        !m_interaction->FaceIsLayerFace(face))
      continue;
    if (KWMUtils::PlateAskLayerFaceSide(version, face, plate))
      ++nonZero;
    else
      ++zero;
  }
  if (side == 1) return nonZero >= 2 && zero == 0;
  if (side == 2) return zero >= 2 && nonZero == 0;
  return false;
}

// Gives the same answer to the purity test on mirror owners and to ExpandPureMirror. It needs two
// faces that are both reblends or both not, neither on a body in the body map.
bool PurityManager::ShouldAddMirrorSymmetryPairConnection(const MirrorSymmetryPairRecord& pair) {
  Mirror* mirror = pair.first;
  Reference* a = pair.second.first;
  Reference* b = pair.second.second;
  if (mirror == nullptr || a == nullptr || b == nullptr) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t faceA = a->GetEntityTag();
  const int32_t faceB = b->GetEntityTag();
  if (!lx.EntityIsFace(faceA) || !lx.EntityIsFace(faceB)) return false;
  // A mirror plane that is itself an initial seed rules the pair out. A mirror without a plane
  // reference passes this step.
  if (Reference* plane = mirror->GetMirrorPlaneReference())
    if (m_manager->IsInitialSeedEntity(plane->GetEntityTag())) return false;
  const bool reblendA = m_manager->IsReblend(faceA, nullptr, nullptr);
  const bool reblendB = m_manager->IsReblend(faceB, nullptr, nullptr);
  if (reblendA != reblendB) return false;
  // For a pair of reblends the mirror must contain each blend of both chains and each under of
  // those blends. A single face outside it refuses the pair.
  if (reblendA) {
    for (int32_t face : {faceA, faceB}) {
      std::vector<int32_t> chain;
      m_interaction->EntityGetBlendExcChain(face, chain);
      for (int32_t blend : chain) {
        if (!mirror->ContainsEntity(blend)) return false;
        std::vector<int32_t> unders;
        m_interaction->EntityGetBlendUnders(blend, unders);
        for (int32_t under : unders)
          if (!mirror->ContainsEntity(under)) return false;
      }
    }
  }
  return !m_manager->IsBodyOfEntityInBodyMap(faceA, nullptr) &&
         !m_manager->IsBodyOfEntityInBodyMap(faceB, nullptr);
}

}  // namespace ZEMUNIT015
