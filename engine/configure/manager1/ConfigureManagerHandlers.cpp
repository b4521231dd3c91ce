// The propagation handlers other than topology, relations, procedural features and plates: the
// offset, coincident-control and coincident-face handlers, and the dependent-blend,
// dependent-chamfer and laminar-edge handlers, whose queries run for every pair.
#include <kwm/kwm.h>
#include <zem/StaticData.h>

#include <algorithm>

#include "configure/base/CoincidentControlData.h"
#include "configure/base/DependentChamferConnection.h"
#include "configure/base/OffsetData.h"
#include "configure/base/ReblendChain.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/LaminarEdgeControlDataUnit.h"
#include "finders/identify/ZEMOffsetData.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// Gathers the faces grouped with the entity by their coincident unders and treats them as one
// unit. The group goes into m_dependentChains and the found data as one vector, then each member,
// the starting entity included, joins the work list and the relation seeds. The unnamed bool is
// not used.
void ConfigureManager::AddCoincidentFaceData(int level, int32_t entity,
                                             std::vector<RefDefPair>& workList,
                                             std::vector<RefDefPair>& relationSeeds, bool) {
  std::set<int> group;
  CollectFacesWithCoincidentUnders(entity, group);
  // An empty group or a group of one ties the entity to nothing else, so no chain is recorded.
  if (group.size() <= 1) return;
  const std::vector<int> faces(group.begin(), group.end());
  m_dependentChains.push_back(faces);
  m_foundData.AddData(
      ConfigureFoundData(ConfigureFoundDataTypeCoincidentFeatureUnders, faces, false, level));
  for (int face : faces) {
    CollectRefDefPairsForEntity(RefDefPair(face, nullptr), workList, true);
    AddEntityToRelationSeeds(face, nullptr, relationSeeds);
  }
}

// Records the offsets a face takes part in and pushes the faces on both sides, so that the
// propagation carries on across the offset. A face already marked in m_processedOffsetFaces
// returns at once. Marking happens per member further down, so reaching one side of a recorded
// offset also settles the other side.
void ConfigureManager::AddOffsetData(int level, const RefDefPair& pair,
                                     std::vector<RefDefPair>& workList,
                                     std::vector<RefDefPair>& relationSeeds, bool purityFlag) {
  const int32_t face = pair.first;
  LXUtils& lx = m_interaction->GetLXUtils();
  if (!lx.EntityIsFace(face) || m_processedOffsetFaces.count(face) != 0) return;
  std::vector<ZEMOffsetData> records;
  m_interaction->FaceGetOffsetData(face, records);
  if (records.empty()) return;
  // Zero stands for "no plate" here. The plate is looked up only for a thickness face and is
  // handed to the purity test below.
  const int32_t plate =
      m_interaction->FaceIsThicknessFace(face) ? m_interaction->FaceGetPlate(face) : 0;
  // A layer face's offsets belong to its plate.
  const bool layerFace = m_interaction->FaceIsLayerFace(face);
  for (const ZEMOffsetData& record : records) {
    std::vector<int32_t> side1, side2;
    record.GetFaces(face, side1, side2);
    const OffsetData offset(side1, side2, record.GetThickness(),
                            KWMUtils::OffsetTypeToKWM(record.GetAllignmentType()));
    bool impure = false;
    // Purity is judged on the first face of side one, which stands for the whole record. An empty
    // side, or a first entry that is not a face, leaves the offset counted as pure.
    if (!side1.empty() && lx.EntityIsFace(side1.front())) {
      std::set<int> impureEntities;
      IsPureWithCoincidentFaces(side1.front(), impureEntities, false, purityFlag, true, true,
                                true, nullptr, plate);
      // Two impure entities are enough to make a candidate; a single one counts only when the
      // front face also coincides with an operation's non-blend face. With one impure entity and
      // no such face, impure stays false and the datum is stored with its last argument true.
      const bool candidate =
          impureEntities.size() >= 2 ||
          (impureEntities.size() == 1 && IsCoincidentWithOperationNonBlendFace(side1.front()));
      if (candidate) {
        std::vector<RefDefPair> references;
        for (const std::vector<int32_t>* side : {&side1, &side2})
          for (int32_t member : *side) references.emplace_back(member, nullptr);
        // A candidate is impure only when the references of both sides together fail the rigidity
        // test, so an offset whose sides are rigid to each other adds no relation seeds.
        impure = !AreReferencesRigid(references, true);
      }
    }
    // The layer test comes first, so TestAddFoundData is not called for a layer face. Either way
    // of leaving here skips the connection, the marking and the pushing for this record.
    if (layerFace ||
        !TestAddFoundData(
            ConfigureFoundData(ConfigureFoundDataTypeOffset, offset, false, level, !impure)))
      continue;
    m_connections->AddOffsetData(offset);
    for (int32_t member : side1) {
      m_processedOffsetFaces.insert(member);
      // The face being handled is marked with its side but not pushed, since the propagation is
      // already standing on it.
      if (member == face) continue;
      CollectRefDefPairsForEntity(RefDefPair(member, nullptr), workList, true);
      if (impure) AddEntityToRelationSeeds(member, nullptr, relationSeeds);
    }
    for (int32_t member : side2) {
      m_processedOffsetFaces.insert(member);
      CollectRefDefPairsForEntity(RefDefPair(member, nullptr), workList, true);
      if (impure) AddEntityToRelationSeeds(member, nullptr, relationSeeds);
    }
  }
}

// Handles the coincident control a face belongs to. A non-face, an already handled face or a face
// without a control gives success; a control whose faces fail validation gives
// ResultTypeFacesNotValid, and then nothing is pushed or marked as handled.
ZEM::ResultType ConfigureManager::AddCoincidentControlData(int level, const RefDefPair& pair,
                                                           std::vector<RefDefPair>& workList,
                                                           std::vector<RefDefPair>& relationSeeds,
                                                           bool purityFlag) {
  const int32_t face = pair.first;
  if (!m_interaction->GetLXUtils().EntityIsFace(face) ||
      m_handledCoincidentControlFaces.count(face) != 0)
    return ZEM::ResultTypeSuccess;
  std::vector<int32_t> faces;
  m_interaction->FaceGetCoiControlFaces(face, faces);
  if (faces.empty()) return ZEM::ResultTypeSuccess;
  CoincidentControlData control(faces);
  m_connections->AddCoincidentControlData(control);
  // The control stays registered: the propagation stops with the code.
  if (!control.AreFacesValidForConfigure(m_interaction)) return ZEM::ResultTypeFacesNotValid;
  const int32_t plate =
      m_interaction->FaceIsThicknessFace(face) ? m_interaction->FaceGetPlate(face) : 0;
  std::set<int> impureEntities;
  // The first face decides for the whole control: this one answer sets the flag on the datum and
  // whether the other faces become relation seeds.
  const bool impure = IsRequiredInSolver(faces.front(), impureEntities, purityFlag, true, plate);
  // The return value is not used, so the faces are marked and pushed whatever TestAddFoundData
  // answers.
  TestAddFoundData(
      ConfigureFoundData(ConfigureFoundDataTypeCoincidentControl, control, false, level, !impure));
  // Marking the whole control at once means that reaching another of its faces later returns early
  // instead of registering the same control again.
  m_handledCoincidentControlFaces.insert(faces.begin(), faces.end());
  for (int32_t other : faces) {
    if (other == face) continue;
    CollectRefDefPairsForEntity(RefDefPair(other, nullptr), workList, true);
    if (impure) AddEntityToRelationSeeds(other, nullptr, relationSeeds);
  }
  return ZEM::ResultTypeSuccess;
}

// Looks up the blend chain through a face, registers it with its radius and passes it to
// AddReblendData. The force flag bypasses the processed check, which lets a known chain be walked
// again; blends that AddReblendData neither followed nor held the first time then get another
// chance, because they are not in m_handledReblendChainFaces.
void ConfigureManager::AddBlendChainData(int level, const RefDefPair& pair,
                                         std::vector<RefDefPair>& workList,
                                         std::vector<RefDefPair>& relationSeeds, bool purityFlag,
                                         bool force) {
  const int32_t face = pair.first;
  if (m_processedReblendFaces.count(face) != 0 && !force) return;
  double radius = 0.0;
  if (!IsReblend(face, &radius, nullptr)) {
    // A face that is no reblend is marked too, so an unforced call does not repeat the test.
    m_processedReblendFaces.insert(face);
    return;
  }
  std::vector<int32_t> chain;
  m_interaction->EntityGetBlendExcChainWithMutuallyDependent(face, chain);
  std::vector<int32_t> added;
  m_connections->AddReblendChain(ReblendChain(chain, radius), added);
  // The whole chain is marked, so reaching another blend of it does not look the chain up a second
  // time unless forced.
  m_processedReblendFaces.insert(chain.begin(), chain.end());
  AddReblendData(level, face, chain, radius, workList, relationSeeds, purityFlag);
}

// Decides for each blend of the chain whether to follow it to its unders, hold it through the
// operation that edits it, or leave it alone. The reached face is the one the propagation came
// from; it can become a relation seed but is not pushed again.
void ConfigureManager::AddReblendData(int level, int32_t reached,
                                      const std::vector<int32_t>& chain, double radius,
                                      std::vector<RefDefPair>& workList,
                                      std::vector<RefDefPair>& relationSeeds, bool purityFlag) {
  for (int32_t blend : chain) {
    if (m_handledReblendChainFaces.count(blend) != 0) continue;
    const bool seed = IsInitialSeedEntity(blend);
    const bool edited = IsOperationBlendFace(blend);
    const bool pure = IsPureZEMEntity(blend, purityFlag, nullptr, true, 0, true, false);
    // An unedited blend is followed when it is a seed, even if pure, or when it is impure. An
    // edited blend is held when impure. A pure blend that is edited, or that is neither edited nor
    // a seed, matches neither case and stays unmarked, so a later walk tests it again.
    const bool follow = !edited && (seed || !pure);
    const bool hold = edited && !pure;
    if (!follow && !hold) continue;
    // The mark is set before the exits below, so a blend that is being replaced, or whose unders
    // are all filtered out, is not tried again.
    m_handledReblendChainFaces.insert(blend);
    ZEM::BlendRadiusChangeBehaviourType behaviour = ZEM::BlendRadiusChangeBehaviourTypeNone;
    IsPartOfBlendRadiusChangeControl(blend, &behaviour, nullptr);
    // Under a radius change control the unders become relation seeds as well as the blend, in both
    // the hold and the follow case.
    const bool controlled = behaviour != ZEM::BlendRadiusChangeBehaviourTypeNone;
    const RefDefPair own(blend, nullptr);
    if (hold) {
      std::vector<int32_t> unders;
      std::vector<int32_t> fixed;
      m_operationsManager->AddBlendRadiusOpDataForBlend(GetSolver(), blend, unders, fixed);
      // The unders returned as fixed are entered in the fixed references; handlers that test
      // IsFixed, such as the dependent-blend one, then leave them alone.
      for (int32_t under : fixed) m_fixedReferences.AddFixedByConfigure(RefDefPair(under, nullptr));
      AddEntityToRelationSeeds(blend, nullptr, relationSeeds);
      if (blend != reached) CollectRefDefPairsForEntity(own, workList, true);
      for (int32_t under : unders) {
        CollectRefDefPairsForEntity(RefDefPair(under, nullptr), workList, true);
        if (controlled) AddEntityToRelationSeeds(under, nullptr, relationSeeds);
      }
      // Patterned copies of a held blend that are reblends themselves are marked as handled, so
      // the check at the top of this loop skips them when their turn comes.
      if (!m_interaction->GetPatterns().empty()) {
        std::vector<int32_t> patterned;
        GetPatternedFaces(blend, patterned);
        for (int32_t face : patterned)
          if (IsReblend(face, nullptr, nullptr)) m_handledReblendChainFaces.insert(face);
      }
      continue;
    }
    if (UpdateManager::IsBeingReplaced(GetSolver(), blend)) continue;
    std::vector<int32_t> unders;
    m_interaction->EntityGetBlendUnders(blend, unders);
    std::set<int32_t> notPushed;
    // The filter shortens the unders and fills notPushed. An under in notPushed stays in the
    // ReblendData and can still become a relation seed, but it is not put on the work list.
    FilterReblendUnders(blend, seed, unders, notPushed);
    if (unders.empty()) continue;
    AddEntityToRelationSeeds(blend, nullptr, relationSeeds);
    if (blend != reached) CollectRefDefPairsForEntity(own, workList, true);
    for (int32_t under : unders) {
      if (notPushed.count(under) == 0)
        CollectRefDefPairsForEntity(RefDefPair(under, nullptr), workList, true);
      if (controlled) AddEntityToRelationSeeds(under, nullptr, relationSeeds);
    }
    m_foundData.AddData(ConfigureFoundData(
        ConfigureFoundDataTypeReblend,
        ReblendData(blend, unders, radius,
                    !m_entitiesWithImpliedRadius.IsRadiusConstrained(blend, nullptr)),
        false, level));
  }
}

// Narrows a blend's unders in two ways: some are erased from the list, others stay but are entered
// in notPushed. The feature-dependent unders are settled first, then those sharing a rigid group
// or a plate with what the features rest on.
void ConfigureManager::FilterReblendUnders(int32_t blend, bool seed, std::vector<int32_t>& unders,
                                           std::set<int32_t>& notPushed) {
  std::vector<std::pair<int32_t, int32_t>> dependent;
  std::vector<int32_t> features;
  RemoveRPFFaces(blend, unders, dependent, features);
  if (unders.empty()) return;
  for (const auto& [under, feature] : dependent) {
    // A dependent under is dropped only when its feature has been handled and can define the
    // under's rigidity. Otherwise it stays listed but is not pushed.
    if (m_handledRPFUnderFeatures.count(feature) != 0 &&
        CanDefineRPFUnderRigidity(under, feature, true, false))
      unders.erase(std::remove(unders.begin(), unders.end(), under), unders.end());
    else
      notPushed.insert(under);
  }
  if (unders.empty()) return;
  std::set<int32_t> featureUnders;
  if (!features.empty()) {
    // One parameter object, built from the parent body of the first feature, serves the queries
    // for all the features.
    FeatureMultipleBodyParameters params(m_interaction->EntityGetParentBody(features.front()),
                                         m_interaction->GetVersion(), 0, false, true);
    for (int32_t feature : features) {
      std::vector<int32_t> found;
      KWMUtils::FeatAskUnders(feature, params, found, nullptr);
      featureUnders.insert(found.begin(), found.end());
    }
  }
  const bool inRigidGroup =
      m_operationsManager != nullptr && m_operationsManager->IsEntityInOperationRigidGroup(blend);
  // With no feature unders and no rigid group around the blend, the loop below has nothing to work
  // from, so the list is left as it is.
  if (featureUnders.empty() && !inRigidGroup) return;
  const ZEM::Version version = m_interaction->GetVersion();
  std::vector<int32_t> kept;
  for (int32_t under : unders) {
    // A seed blend that moves rigidly with an under needs no relation to it, so that under is left
    // out of the kept list.
    if (seed && m_operationsManager != nullptr &&
        m_operationsManager->AreEntitiesInSameOperationRigidGroup(under, blend))
      continue;
    // The under is kept before the layer test, because that test can only stop it from being
    // pushed, not remove it.
    kept.push_back(under);
    if (notPushed.count(under) != 0 || !KWMUtils::FaceIsLayerFace(version, under, nullptr))
      continue;
    const int32_t plate = KWMUtils::FaceAskPlate(version, under, nullptr);
    if (plate == 0) continue;
    std::vector<int32_t> layers;
    KWMUtils::PlateAskLayerFaces(version, plate, layers, nullptr);
    // One shared layer face is enough. If a plate has layers 70 and 71 and a feature rests on 71,
    // an under 70 stays in the list but goes into notPushed.
    for (int32_t layer : layers)
      if (featureUnders.count(layer) != 0) {
        notPushed.insert(under);
        break;
      }
  }
  unders.swap(kept);
}

// True only when the face is pure, the coincidence query finds no face for it, and it does not
// support a feature of the other kind: a chamfer must not be a blend under, and a blend must not
// be a chamfer under. The dependent handlers push the faces that fail this.
bool ConfigureManager::IsPureAndIsolated(int32_t face, bool purityFlag, bool chamfer) {
  std::set<int> impure;
  if (!IsPureWithCoincidentFaces(face, impure, true, purityFlag, true, true, false, nullptr, 0))
    return false;
  std::set<int> coincident;
  GetCoincidentFaces(face, coincident);
  if (!coincident.empty()) return false;
  return chamfer ? !m_interaction->EntityIsBlendUnder(face)
                 : !m_interaction->FaceIsChamferUnder(face, nullptr);
}

// Adds to the set without clearing it; an entity that is not a face leaves it unchanged.
void ConfigureManager::GetCoincidentFaces(int32_t face, std::set<int>& out) {
  if (!m_interaction->GetLXUtils().EntityIsFace(face)) return;
  std::vector<int32_t> faces;
  KWMUtils::FaceFindCoincidentFaces(m_interaction->GetVersion(), face, faces, true, true);
  out.insert(faces.begin(), faces.end());
}

// Visits the blends that depend on a face and pushes those that are not pure and isolated. A fixed
// face returns success without being marked, so it is tested again on a later call.
ZEM::ResultType ConfigureManager::AddDependentBlendData(const RefDefPair& pair,
                                                        std::vector<RefDefPair>& workList,
                                                        bool purityFlag) {
  const int32_t face = pair.first;
  if (!m_interaction->GetLXUtils().EntityIsFace(face) ||
      m_processedDependentBlendFaces.count(face) != 0 ||
      m_fixedReferences.IsFixed(RefDefPair(face, nullptr)))
    return ZEM::ResultTypeSuccess;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<int32_t> blends;
  m_interaction->EntityGetDependentBlends(face, blends);
  for (int32_t blend : blends) {
    bool abort = false;
    // Each blend is an abort point. An abort ends the loop before this blend is examined, and
    // blends pushed earlier stay on the work list.
    ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionDependentBlend, abort);
    if (abort) {
      result = ZEM::ResultTypeAborted;
      break;
    }
    const RefDefPair reached(blend, nullptr);
    // Done before the purity test, so a pure blend that is not pushed still contributes its
    // laminar edge controls.
    AddLaminarEdgeControlData(reached, workList, purityFlag);
    if (!IsPureAndIsolated(blend, purityFlag, false))
      CollectRefDefPairsForEntity(reached, workList, true);
  }
  // The face's dependent chain is registered even after an abort.
  if (!blends.empty()) m_connections->AddDependentReblendChain(face, blends);
  // The face is marked after an abort too, so another call for it returns success without visiting
  // its blends.
  m_processedDependentBlendFaces.insert(face);
  return result;
}

// The chamfer counterpart of AddDependentBlendData, with no abort point and no result code.
// Besides pushing chamfers it registers a connection for the pure ones.
void ConfigureManager::AddDependentChamferData(const RefDefPair& pair,
                                               std::vector<RefDefPair>& workList,
                                               bool purityFlag) {
  const int32_t face = pair.first;
  if (!m_interaction->GetLXUtils().EntityIsFace(face) ||
      m_processedDependentChamferFaces.count(face) != 0 ||
      m_fixedReferences.IsFixed(RefDefPair(face, nullptr)))
    return;
  EntityIdentifyChamfersOptions options = m_interaction->GetDefaultEntityIdentifyChamfersOptions();
  std::vector<std::vector<ChamferDataUnit>> chains;
  m_interaction->EntityIdentifyChamfers({face}, ZEM::ChamferIdentifyTypeDependants, options,
                                        nullptr, &chains, nullptr);
  for (const std::vector<ChamferDataUnit>& chain : chains)
    for (const ChamferDataUnit& chamfer : chain) {
      const int32_t chamferFace = chamfer.GetChamferEntity();
      if (m_interaction->TopolHasComplexFeature(chamferFace)) continue;
      const RefDefPair reached(chamferFace, nullptr);
      AddLaminarEdgeControlData(reached, workList, purityFlag);
      std::set<int> impure;
      // At most one connection is made per chamfer face, since the lookup must come back null
      // first. The new object is handed to m_connections and not deleted here.
      if (IsPureWithCoincidentFaces(chamferFace, impure, true, purityFlag, true, true, false,
                                    nullptr, 0) &&
          m_connections->GetDependentChamferConnectionOfChamferEntity(chamferFace) == nullptr)
        m_connections->AddDependentChamferConnection(new DependentChamferConnection(chamfer));
      // This test is stricter than the one above. A pure chamfer with a coincident face passes the
      // first and fails this one, so it gets a connection and is pushed as well.
      if (!IsPureAndIsolated(chamferFace, purityFlag, true))
        CollectRefDefPairsForEntity(reached, workList, true);
    }
  m_processedDependentChamferFaces.insert(face);
}

void ConfigureManager::AddLaminarEdgeControlData(const RefDefPair& pair, std::vector<RefDefPair>&,
                                                 bool) {
  const int32_t face = pair.first;
  // The insert tests and marks in one step. Because it runs before the query, a face without
  // controls is not queried again when both the blend and the chamfer handler reach it.
  if (!m_interaction->GetLXUtils().EntityIsFace(face) ||
      !m_processedLaminarEdgeFaces.insert(face).second)
    return;
  std::vector<LaminarEdgeControlDataUnit> controls;
  if (!m_interaction->EntityGetLaminarEdgeControls(face, controls)) return;
  for (const LaminarEdgeControlDataUnit& control : controls) m_laminarEdgeControlData.Add(control);
}

}  // namespace ZEMUNIT015
