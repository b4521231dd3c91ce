// Fixed references: which ref-def pairs are rigidly tied to a pair the configure fixes (through
// coincident controls, offsets and equivalence classes), and the manager's fixed-state queries.
#include <lithocore/lx.h>

#include "configure/base/CoincidentControlData.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relations/RelationFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Pattern.h"
#include "model/structure/CSysAttribData.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// Searches breadth-first from the pair's part instances, following coincident controls, offsets
// and, on request, equivalence classes. The three outputs are appended to, not cleared, and tied
// also receives the starting pairs, because they are visited like the rest.
void ConfigureManager::GetRigidlyTiedRefDefPairs(const RefDefPair& pair,
                                                 std::vector<RefDefPair>& tied,
                                                 std::vector<RefDefPair>& classReferences,
                                                 std::vector<RefDefPair>& parentHeads,
                                                 ZEM::RelationSubtype subtype,
                                                 bool followClasses) {
  std::vector<RefDefPair> list;
  ExpandPairToPartInstances(pair, list);
  RefDefPairSet visited;
  std::vector<RefDefPair> references, heads;
  std::set<EquivalenceClass*, TaggedEntityPtrLessThan> visitedClasses;
  while (!list.empty()) {
    std::vector<RefDefPair> next;
    for (const RefDefPair& member : list) {
      // This check ends cycles: if face 4 is coincident with 5, then 5 leads back to 4 in the next
      // round and is dropped here.
      if (!visited.insert(member).second) continue;
      GetCoiControlRefDefPairs(member, next);
      GetOffsetRefDefPairs(member, next);
      // Only pairs put in next are searched further. The references and heads gathered here are
      // reported to the caller but never followed themselves.
      if (followClasses)
        GetEquivalenceClassRefDefPairs(member, next, references, heads, subtype, visitedClasses);
    }
    list.swap(next);
  }
  // Expansion waits until the search is over. The visited set holds each pair once, but nothing
  // removes repeats that arise when different pairs expand to the same one.
  for (const RefDefPair& member : visited) ExpandPairToPartInstances(member, tied);
  for (const RefDefPair& member : references) ExpandPairToPartInstances(member, classReferences);
  for (const RefDefPair& member : heads) ExpandPairToPartInstances(member, parentHeads);
}

// Coincidence is looked up by face alone: the pair's instance is ignored and the results carry a
// null instance. Entities other than faces contribute nothing.
void ConfigureManager::GetCoiControlRefDefPairs(const RefDefPair& pair,
                                                std::vector<RefDefPair>& out) {
  const int32_t face = pair.first;
  if (!m_interaction->GetLXUtils().EntityIsFace(face)) return;
  std::vector<int32_t> faces;
  const CoincidentControlData* data = nullptr;
  // Control data recorded in the connections takes precedence; the model is asked only when the
  // face has no such record.
  if (m_connections->GetCoincidentControlDataArray().ContainsFace(face, &data) && data != nullptr)
    faces = data->GetCoincidentFaces();
  else
    m_interaction->FaceGetCoiControlFaces(face, faces);
  for (int32_t other : faces)
    if (other != face) out.emplace_back(other, nullptr);
}

void ConfigureManager::GetOffsetRefDefPairs(const RefDefPair& pair, std::vector<RefDefPair>& out) {
  const int32_t face = pair.first;
  // A face the solver is already told to fix is not followed through its offsets, though its
  // coincident controls and classes still are.
  if (m_solver != nullptr && m_solver->GetEntitiesToFix().count(face) != 0) return;
  if (pair.second != nullptr || !m_interaction->GetLXUtils().EntityIsFace(face)) return;
  std::vector<int32_t> faces;
  // An empty answer from the offset array counts as no answer, so the model is asked as well; both
  // lists it returns are joined.
  if (!m_connections->GetOffsetDataArray().GetOffsetsFaces(face, faces) || faces.empty()) {
    faces.clear();
    std::vector<int32_t> second;
    m_interaction->FaceGetOffsetFaces(face, faces, second);
    faces.insert(faces.end(), second.begin(), second.end());
  }
  for (int32_t other : faces)
    if (other != face) out.emplace_back(other, nullptr);
}

void ConfigureManager::GetEquivalenceClassRefDefPairs(
    const RefDefPair& pair, std::vector<RefDefPair>& tied, std::vector<RefDefPair>& references,
    std::vector<RefDefPair>& heads, ZEM::RelationSubtype subtype,
    std::set<EquivalenceClass*, TaggedEntityPtrLessThan>& visited) {
  // A pair seen through an instance is not followed into classes; only the plain entity is.
  if (pair.second != nullptr) return;
  Reference* reference = SingleReference(pair.first);
  if (reference == nullptr) return;
  std::vector<EquivalenceClass*> classes;
  reference->GetEquivalenceClasses(classes);
  for (EquivalenceClass* cls : classes)
    if (cls != nullptr)
      CollectEquivalenceClassReferences(pair, cls, tied, references, heads, subtype, visited);
}

// The kind of class decides where its members go. An identical class, or a same-axis class when
// the axis is asked for, ties its members; any other class only lists its references. The visited
// set is shared by the whole search, so a class reached from several pairs or through nesting is
// worked through once, for the first pair that reaches it.
void ConfigureManager::CollectEquivalenceClassReferences(
    const RefDefPair& pair, EquivalenceClass* cls, std::vector<RefDefPair>& tied,
    std::vector<RefDefPair>& references, std::vector<RefDefPair>& heads,
    ZEM::RelationSubtype subtype, std::set<EquivalenceClass*, TaggedEntityPtrLessThan>& visited) {
  if (!visited.insert(cls).second) return;
  const bool onPart = IsEntityOnListedPart(pair);
  if (cls == nullptr || IsEvaluatedObject(cls)) return;
  const bool listedAsFound =
      m_interaction->GetNonPersistentObjectManager().GetFoundObjects().count(cls) != 0;
  // Under algorithm 3 a class that is not among the found objects contributes no members, but the
  // heads of its ancestors are still collected below.
  if (GetGeometricFindAlgorithm() != 3 || listedAsFound) {
    // A same-axis class asked about with a subtype other than RelationSubtypeAxis ends up here:
    // its members share no more than an axis, so they are reported without being tied.
    if (!cls->IsIdenticalClass() &&
        (!cls->IsSameAxisClass() || subtype != ZEM::RelationSubtypeAxis)) {
      cls->GetAllReferences(references, true);
    } else {
      for (Object* member : cls->GetMembers()) {
        // A relaxed member does not take part in this class, so it ties nothing.
        if (member == nullptr || FoundDataMember::IsMembershipRelaxed(member, cls)) continue;
        if (member->GetObjectType() == ZEM::ObjectTypeReference) {
          const RefDefPair memberPair = static_cast<Reference*>(member)->GetRefDefPair();
          if (memberPair != pair) tied.push_back(memberPair);
        } else if (member->GetObjectType() == ZEM::ObjectTypeEquivalenceClassReference) {
          auto* classReference = static_cast<EquivalenceClassReference*>(member);
          EquivalenceClass* inner = classReference->GetEquivalenceClass();
          if (inner == nullptr) continue;
          std::vector<RefDefPair> innerPairs;
          inner->GetAllReferences(innerPairs, true);
          // The inner class's pairs are taken through this reference's instance, whatever instance
          // they had: (5, A) is tied as (5, B) when the reference carries B.
          for (const RefDefPair& inside : innerPairs)
            tied.emplace_back(inside.first, classReference->GetInstance());
        } else if (member->GetObjectType() == ZEM::ObjectTypeEquivalenceClass) {
          // The nested class goes through the same kind test on its own, so a nested class of
          // another kind inside an identical one adds references, not tied pairs.
          CollectEquivalenceClassReferences(pair, static_cast<EquivalenceClass*>(member), tied,
                                            references, heads, subtype, visited);
        }
      }
      Reference* head = cls->GetHeadReference();
      if (head != nullptr && head->GetRefDefPair() != pair) tied.push_back(head->GetRefDefPair());
      // For an axis question an identical class also brings in a same-axis class above it, so that
      // class's members become tied too. The break below limits this to the first such parent.
      if (cls->IsIdenticalClass() && subtype == ZEM::RelationSubtypeAxis) {
        std::vector<EquivalenceClass*> parents;
        std::vector<Instance*> instances;
        cls->GetParents(parents, instances);
        for (EquivalenceClass* parent : parents) {
          if (parent == nullptr || !parent->IsSameAxisClass()) continue;
          CollectEquivalenceClassReferences(pair, parent, tied, references, heads, subtype,
                                            visited);
          break;
        }
      }
    }
  }
  // The ancestors, nearest first, each once.
  std::set<EquivalenceClass*, TaggedEntityPtrLessThan> seen;
  // Climbs one generation at a time. If the class has parents P and Q that share a parent R, then
  // P and Q come first and R follows once, because seen rejects the second arrival. The loop ends
  // when a generation brings no new parent.
  std::vector<EquivalenceClass*> generation{cls};
  while (!generation.empty()) {
    std::vector<EquivalenceClass*> parents;
    for (EquivalenceClass* member : generation) {
      std::vector<EquivalenceClass*> direct;
      std::vector<Instance*> instances;
      member->GetParents(direct, instances);
      for (EquivalenceClass* parent : direct)
        if (parent != nullptr && seen.insert(parent).second) parents.push_back(parent);
    }
    for (EquivalenceClass* ancestor : parents) {
      Reference* head = ancestor->GetHeadReference();
      // Ancestor heads are reported only when the starting pair lies on a listed part.
      if (head != nullptr && onPart) heads.push_back(head->GetRefDefPair());
    }
    generation.swap(parents);
  }
}

bool ConfigureManager::IsEvaluatedObject(Object* object) {
  // Without an operations manager no object counts as evaluated.
  if (m_operationsManager == nullptr) return false;
  return m_operationsManager->GetEvaluatedObjects().count(object) != 0;
}

// Replaces the contents of out; the pairs pass through a set, so each appears once and in the
// set's order.
void ConfigureManager::GetFixedRefDefPairs(std::vector<RefDefPair>& out) {
  RefDefPairSet pairs;
  m_fixedReferences.GetFixedRefDefPairs(pairs);
  out.assign(pairs.begin(), pairs.end());
}

void ConfigureManager::GetFixedAxisRefDefPairs(std::vector<RefDefPair>& out) {
  RefDefPairSet pairs;
  m_fixedAxisReferences.GetFixedRefDefPairs(pairs);
  out.assign(pairs.begin(), pairs.end());
}

void ConfigureManager::AddFixedReference(const RefDefPair& pair) {
  m_fixedReferences.AddFixedByConfigure(pair);
}

// Two entities are rigid together when a handled feature found between them can define rigidity.
// Both orders are tried, as only the first entity must be a plane with multiple-body parameters:
// for (8, 9), face 8 is tested against 9 and then 9 against 8.
bool ConfigureManager::AreEntitiesRigidTogether(const std::pair<int32_t, int32_t>& entities) {
  LXUtils& lx = m_interaction->GetLXUtils();
  const ZEM::Version version = m_interaction->GetVersion();
  for (const auto& [first, other] :
       {entities, std::make_pair(entities.second, entities.first)}) {
    if (lx.TopolAskGeometryClass(first) != LX_CLASS_plane) continue;
    FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(first);
    if (params == nullptr) continue;
    // The init-capture copies other because C++17 lambdas cannot capture a structured binding
    // directly.
    auto tiedThroughHandledFeature = [&, other = other](int32_t face) {
      std::vector<int32_t> features;
      KWMUtils::TopolFeatureGraph(version, face, other, *params, &features);
      // A feature from the graph counts only if it was handled already and passes the rigidity
      // question with the purity check on and the coordinate-system check off.
      for (int32_t feature : features)
        if (m_handledRPFUnderFeatures.count(feature) != 0 &&
            CanDefineRPFUnderRigidity(face, feature, true, false))
          return true;
      return false;
    };
    if (tiedThroughHandledFeature(first)) return true;
    if (!m_interaction->FaceIsLayerFace(first)) continue;
    // When a layer face has no such tie itself, the other layer faces of its plate are tried in
    // its place, so a tie through one of them is enough.
    std::vector<int32_t> layerFaces;
    KWMUtils::PlateAskLayerFaces(version, m_interaction->FaceGetPlate(first), layerFaces, nullptr);
    for (int32_t layer : layerFaces)
      if (layer != first && tiedThroughHandledFeature(layer)) return true;
  }
  return false;
}

bool ConfigureManager::CanDefineRPFUnderRigidity(int32_t entity, int32_t feature,
                                                  bool purityCheck, bool coordinateSystemCheck) {
  // The first question for the pair decides, whatever the later flags.
  const std::pair<int32_t, int32_t> key(feature, entity);
  const auto memo = m_rpfUnderRigidity.find(key);
  if (memo != m_rpfUnderRigidity.end()) return memo->second;
  bool answer = IsMultipleBodyFeatureEntity(nullptr, nullptr, feature);
  if (answer && purityCheck) answer = IsPureRPFObjectCheck(feature, true);
  if (answer && coordinateSystemCheck) {
    // The feature must keep a readable frame that still fits, held rigid to the model.
    const int32_t attrib = CoordinateSystem::FindTagFromAttribute(m_interaction, feature);
    CSysAttribData data(attrib, m_interaction);
    // The order of the tests matters: attribute data is read only for a nonzero tag, and
    // constrainingType is looked at only after that read succeeded. Validation against the entity
    // is needed only when no coordinate system is found for the feature.
    answer = attrib != 0 && data.ReadAttributeData() &&
             (m_interaction->FindCoordinateSystem(feature, nullptr) != nullptr ||
              data.ValidateData(entity)) &&
             data.constrainingType == ZEM::CoordinateSystemConstrainingTypeRigidToNCS;
  }
  if (answer) {
    FeatureMultipleBodyParameters* params =
        m_interaction->GetFeatureMultipleBodyParameters(feature);
    ReplacementLookup* lookup = m_solver != nullptr ? m_solver->GetReplacementLookup() : nullptr;
    std::vector<int32_t> unders;
    // One under that is being replaced turns the answer to false. Without parameters, a solver
    // lookup or a list of unders, the answer so far stands.
    if (params != nullptr && lookup != nullptr &&
        KWMUtils::FeatAskUnders(feature, *params, unders, nullptr))
      for (int32_t under : unders)
        if (lookup->IsBeingReplaced(under, nullptr, nullptr)) answer = false;
  }
  // Refusals are remembered as well, so a replacement that begins after the first question does
  // not change the answer while this entry exists.
  m_rpfUnderRigidity.emplace(key, answer);
  return answer;
}

bool ConfigureManager::IsFoundDataInSolver(const ConfigureFoundData& datum, bool& inSolver,
                                           bool& impure) {
  if (datum.GetType() == ConfigureFoundDataTypeVirtualVertex) {
    inSolver = false;
    return true;
  }
  inSolver = impure = datum.IsEffectivelyInSolver(m_solver);
  return true;
}

bool ConfigureManager::ShouldGenerateCantedRule(RefDefPair& pair) {
  // A refusal by the base class is final; the thickness test below can only withhold a rule, not
  // grant one.
  if (!ConfigureManagerBase::ShouldGenerateCantedRule(pair)) return false;
  if (m_pendingThicknessFaces.count(pair.first) == 0) return true;
  // A pending thickness face waits until every complex feature it depends on is handled.
  return EntityLevels(this).AreDependentFeaturesIn(pair.first, m_processedProceduralFeatures);
}

// An entity that is already fixed passes without a look at its rules. Otherwise a single
// do-not-move rule on one of its references refuses it, and an entity without references passes.
bool ConfigureManager::CanEntityBeFixed(int32_t entity) {
  const RefDefPair alone(entity, nullptr);
  if (m_fixedReferences.IsFixed(alone)) return true;
  const bool onListedPart = IsEntityOnListedPart(alone);
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(m_interaction, entity, references, false);
  for (Reference* reference : references) {
    // References through an instance matter only if the entity itself lies on a listed part.
    if (reference->GetInstance() != nullptr && !onListedPart) continue;
    std::vector<Rule*> rules;
    reference->GetRules(rules);
    for (Rule* rule : rules)
      if (rule != nullptr && rule->GetType() == ZEM::RuleTypeDoNotMove) return false;
  }
  return true;
}

// A vertex not yet created is judged by validity alone. A created one is usable unless foundCheck
// is set and the relation finder has already found it.
bool ConfigureManager::IsVirtualVertexUsable(VirtualVertex* vertex, bool foundCheck) {
  if (!IsVirtualVertexCreated(vertex)) return IsVirtualVertexValid(vertex);
  return !foundCheck || !m_interaction->GetRelationFinder().IsFoundVirtualVertex(vertex);
}

// Joins the entities in the fixed cache with those of the processed pairs; instances are dropped,
// so an entity processed through two instances appears once.
void ConfigureManager::CollectConfiguredEntities(std::set<int32_t>& out) {
  out.clear();
  std::set<int> entities;
  m_fixedReferences.GetEntitiesInFixedCache(entities);
  out.insert(entities.begin(), entities.end());
  for (const RefDefPair& pair : m_processedRefDefPairs) out.insert(pair.first);
}

void ConfigureManager::CollectNotFixedReferences(RefDefPairSet& out) {
  out.clear();
  for (const RefDefPair& pair : m_processedRefDefPairs)
    if (!IsFixedReference(pair)) out.insert(pair);
}

void ConfigureManager::CollectReferences(RefDefPairSet& out) {
  out.clear();
  const RefDefPairSet processed = m_processedRefDefPairs;
  // Unlike CollectNotFixedReferences, this leaves out pairs seen through an instance.
  for (const RefDefPair& pair : processed)
    if (pair.second == nullptr && !IsFixedReference(pair)) out.insert(pair);
}

void ConfigureManager::InsertPatternRedundantData(const std::vector<Pattern*>& patterns) {
  for (Pattern* pattern : patterns) {
    if (pattern == nullptr) continue;
    // Sparse support is asked for each pattern separately, while the results of all patterns build
    // up in the same three members.
    const bool sparse = m_interaction->IsStructureSupportedForSparseSolving(pattern);
    pattern->InsertRedundantData(sparse, m_redundantRuleFaces, m_impliedPatterns,
                                 m_patternRedundantData);
  }
}

// Appends the tags of the faces patterned with this one, leaving out the face itself. Tags are not
// made unique: a face that shares two patterns with it can be listed twice.
void ConfigureManager::GetPatternedFaces(int32_t face, std::vector<int32_t>& out) {
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(m_interaction, face, references, false);
  for (Reference* reference : references) {
    std::vector<Pattern*> patterns;
    reference->GetFilteredFacePatterns(patterns);
    for (Pattern* pattern : patterns) {
      std::vector<Reference*> patterned;
      int patternedPosition = -1;
      pattern->GetPatternedFaces(reference->GetEntityTag(), patternedPosition, patterned, false);
      for (Reference* other : patterned)
        if (other != nullptr && other->GetEntityTag() != face) out.push_back(other->GetEntityTag());
    }
  }
}

}  // namespace ZEMUNIT015
