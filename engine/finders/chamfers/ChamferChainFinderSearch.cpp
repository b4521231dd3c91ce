// The three searches of the chain finder: every chain of a set of bodies, the best of them
// without conflicts, and chains grown outward from given entities by a work list that tests
// each entity at most once.
#include <zem/StaticData.h>

#include <algorithm>
#include <map>

#include "edits/ModelStageTimer.h"
#include "finders/chamfers/ChamferChainFinder.h"
#include "finders/chamfers/ChamferFinder.h"
#include "finders/chamfers/DebugCheckForLeakingGeometries.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/ZEMPart.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

void DeleteRecords(ChamferChainFinder::ChamferChains& chains) {
  for (auto& chain : chains)
    for (ChamferDataUnit* record : chain) delete record;
  chains.clear();
}

bool Known(const ChamferChainFinder::ChamferDataUnitPtrMap& a,
           const ChamferChainFinder::ChamferDataUnitPtrMap& b, const std::set<int32_t>& rejected,
           int32_t entity) {
  return a.count(entity) != 0 || b.count(entity) != 0 || rejected.count(entity) != 0;
}

}  // namespace

ChamferChainFinderThresholdOptions ChamferChainFinder::MakeThresholds(
    Interaction& session, const EntityIdentifyChamfersOptions* options) {
  ChamferChainFinderThresholdOptions thresholds(session);
  if (options != nullptr) {
    thresholds.SetOptionalThresholdUnderAngleRange(options->m_underAngleMin, options->m_underAngleMax);
    thresholds.SetOptionalThresholdOffsetRange(options->m_offsetMin, options->m_offsetMax);
    thresholds.SetMinUnderRatio(options->m_minUnderRatio);
  }
  return thresholds;
}

void ChamferChainFinder::CollectBodyEntities(Interaction& session, const ZEMBody& body,
                                             std::vector<int32_t>& entities,
                                             ZEM::ResultType& result) {
  const ZEM::Version version = session.GetInterfaceVersion();
  if (session.GetProfile(body, true) != nullptr)
    body.GetEdges(version, &entities);
  else if (body.IsOfType5601() || body.IsOfType5602())
    body.GetFaces(version, &entities);
  else
    result = ZEM::ResultTypeNotApplicable;
}

uint64_t ChamferChainFinder::FindAllChamferChains(Interaction& session,
                                                  EntityIdentifyChamfersOptions* options,
                                                  std::vector<ZEMBody>& bodies,
                                                  ZEM::ResultType& result) {
  ClearChains();
  return FindAllChamferChains(session, options, bodies, m_chains, result);
}

uint64_t ChamferChainFinder::FindAllChamferChains(Interaction& session,
                                                  EntityIdentifyChamfersOptions* options,
                                                  std::vector<ZEMBody>& bodies, ChamferChains& out,
                                                  ZEM::ResultType& result) {
  std::vector<std::pair<ZEMPart, std::vector<ZEMBody>>> parts;
  for (const ZEMBody& body : bodies) {
    const ZEMPart part(&session, body, true);
    auto found = std::find_if(parts.begin(), parts.end(),
                              [&](const auto& entry) { return entry.first == part; });
    if (found == parts.end())
      parts.emplace_back(part, std::vector<ZEMBody>{body});
    else
      found->second.push_back(body);
  }
  uint64_t appended = 0;
  for (auto& entry : parts) appended += FindAllChamferChainsInPart(session, options, entry.second, out, result);
  return appended;
}

uint64_t ChamferChainFinder::FindAllChamferChainsInPart(Interaction& session,
                                                        EntityIdentifyChamfersOptions* options,
                                                        std::vector<ZEMBody>& bodies,
                                                        ChamferChains& out,
                                                        ZEM::ResultType& result) {
  std::vector<int32_t> entities;
  for (const ZEMBody& body : bodies) {
    if (result != ZEM::ResultTypeSuccess) break;
    CollectBodyEntities(session, body, entities, result);
  }
  if (result != ZEM::ResultTypeSuccess || m_chamferFinder == nullptr || options == nullptr) return 0;
  ChamferChainFinderThresholdOptions thresholds = MakeThresholds(session, options);
  int32_t found = 0;
  {
    ModelStageTimer stage(&session, 299);
    found = m_chamferFinder->IdentifyChamfers(session, entities, options->m_offsetChamferType,
                                              ZEM::ChamferIdentifyTypeWithinEntities, {},
                                              options->m_findChamfersOnSheetMetal, result);
  }
  if (found < 1 || result != ZEM::ResultTypeSuccess) return 0;
  ChamferChain kept;
  for (ChamferChain& entry : m_chamferFinder->GetIdentifiedChamfers())
    if (entry.size() == 1 &&
        ApplyQualityThresholdsToCandidateChamfer(session.GetOperationsManager(), entry[0], thresholds))
      kept.push_back(entry[0]);
  ChamferChains local;
  BuildChainsFromCandidates(session, GetOrMakeTemporaryGeometricFinder(session), kept, local);
  const size_t before = out.size();
  CopyChainsFromLocal(local, out);
  return out.size() - before;
}

uint64_t ChamferChainFinder::FindBestChamferChains(Interaction& session,
                                                   EntityIdentifyChamfersOptions* options,
                                                   std::vector<ZEMBody>& bodies,
                                                   ZEM::ResultType& result) {
  ClearChains();
  for (const ZEMBody& body : bodies) {
    std::vector<int32_t> unused;
    CollectBodyEntities(session, body, unused, result);
  }
  DebugCheckForLeakingGeometries guard(&session);
  if (result == ZEM::ResultTypeSuccess) {
    ChamferChains local;
    FindAllChamferChains(session, options, bodies, local, result);
    if (result == ZEM::ResultTypeSuccess) {
      std::set<int32_t> rejected;
      FindBestChamferChainsInInput(session, options, local, &rejected);
    }
    DeleteRecords(local);
  }
  return m_chains.size();
}

uint64_t ChamferChainFinder::FindGeometricChamfersWithin(Interaction& session,
                                                         EntityIdentifyChamfersOptions* options,
                                                         const std::vector<int32_t>& entities,
                                                         ChamferChains& within,
                                                         ChamferChains& outside,
                                                         std::set<int32_t>& rejected,
                                                         ZEM::ResultType& result) {
  ClearChains();
  if (!session.GetProfiles().empty()) m_applyMinimumUnderLengthCheck = false;
  ChamferChains local;
  FindAllConnectedChamferChains(session, options, entities, local, rejected, result);
  if (result == ZEM::ResultTypeSuccess)
    FindBestChamferChainsInInput(session, options, local, &rejected);
  DeleteRecords(local);
  if (result != ZEM::ResultTypeSuccess || m_chains.empty()) return within.size();
  const std::set<int32_t> given(entities.begin(), entities.end());
  for (ChamferChain& chain : m_chains) {
    ChamferChain in, out;
    for (ChamferDataUnit* record : chain)
      (given.count(record->GetChamferEntity()) != 0 ? in : out).push_back(record);
    if (!in.empty()) within.push_back(in);
    if (!out.empty()) outside.push_back(out);
  }
  return within.size();
}

uint64_t ChamferChainFinder::FindAllConnectedChamferChains(Interaction& session,
                                                           EntityIdentifyChamfersOptions* options,
                                                           const std::vector<int32_t>& seeds,
                                                           ChamferChains& out,
                                                           std::set<int32_t>& rejected,
                                                           ZEM::ResultType& result) {
  ChamferChainFinderThresholdOptions thresholds = MakeThresholds(session, options);
  TemporaryGeometricFinder* finder = GetOrMakeTemporaryGeometricFinder(session);
  out.clear();
  const ZEM::ChamferType type =
      options != nullptr ? options->m_offsetChamferType : ZEM::ChamferTypeEdgeOffset;
  int count = 0;
  ChamferDataUnitPtrMap candidates, accepted;
  for (int32_t seed : seeds) {
    if (Known(candidates, accepted, rejected, seed)) continue;
    ChamferDataUnit* record = nullptr;
    if (EvaluateCandidateChamfer(session, seed, thresholds, type, rejected, record, count, result))
      candidates[record->GetChamferEntity()] = record;
  }
  for (uint64_t pass = 0; !candidates.empty(); ++pass) {
    if (result == ZEM::ResultTypeSuccess && pass % 1000 == 0) {
      bool abort = false;
      ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionChamferChainSearch, abort);
      if (abort) result = ZEM::ResultTypeAborted;
    }
    if (result != ZEM::ResultTypeSuccess) {
      ClearChamferDataUnitPtrMap(candidates);
      ClearChamferDataUnitPtrMap(accepted);
      return 0;
    }
    ChamferDataUnit* seed = candidates.begin()->second;
    const int32_t seedEntity = candidates.begin()->first;
    ChamferDataUnitPtrMap chain{{seedEntity, seed}};
    ExpandPossibleChain(session, finder, thresholds, type, accepted, candidates, chain, rejected,
                        count, result);
    ChamferDataUnitPtrMap newCandidates;
    ExpandChainByNeighbours(session, thresholds, type, accepted, candidates, chain, newCandidates,
                            rejected, count, result);
    candidates.erase(seedEntity);
    chain.erase(seedEntity);
    accepted[seedEntity] = seed;
    for (auto& entry : chain) candidates.emplace(entry.first, entry.second);
    for (auto& entry : newCandidates)
      if (!candidates.emplace(entry.first, entry.second).second) delete entry.second;
  }
  if (result != ZEM::ResultTypeSuccess) {
    ClearChamferDataUnitPtrMap(accepted);
    return 0;
  }
  if (!accepted.empty()) {
    ChamferChain records;
    for (auto& entry : accepted) records.push_back(entry.second);
    accepted.clear();
    ChamferChains built;
    BuildChainsFromCandidates(session, finder, records, built);
    // The chains hold some records; the rest (dropped from every seed group) die here.
    std::set<ChamferDataUnit*> used;
    for (const ChamferChain& chain : built) used.insert(chain.begin(), chain.end());
    for (ChamferDataUnit* record : records)
      if (used.count(record) == 0) delete record;
    out.insert(out.end(), built.begin(), built.end());
  }
  return out.size();
}

uint64_t ChamferChainFinder::GetChamfersWithinInputEntities(
    Interaction& session, ChamferChainFinderThresholdOptions& thresholds, ZEM::ChamferType type,
    const std::vector<int32_t>& entities, ChamferDataUnitPtrMap& out, std::set<int32_t>& rejected,
    int& count, ZEM::ResultType& result) {
  for (int32_t entity : entities) {
    ChamferDataUnit* record = nullptr;
    if (!EvaluateCandidateChamfer(session, entity, thresholds, type, rejected, record, count, result))
      continue;
    auto placed = out.emplace(record->GetChamferEntity(), record);
    if (!placed.second) delete record;
  }
  return out.size();
}

void ChamferChainFinder::ExpandPossibleChain(Interaction& session, TemporaryGeometricFinder* finder,
                                             ChamferChainFinderThresholdOptions& thresholds,
                                             ZEM::ChamferType type,
                                             const ChamferDataUnitPtrMap& accepted,
                                             const ChamferDataUnitPtrMap& candidates,
                                             ChamferDataUnitPtrMap& chain,
                                             std::set<int32_t>& rejected, int& count,
                                             ZEM::ResultType& result) {
  if (chain.size() != 1) return;
  const ChamferDataUnit* record = chain.begin()->second;
  const int32_t entity = record->GetChamferEntity();
  std::set<int32_t> gathered;
  GetNeighbouringEntities({entity}, gathered, &result);
  FindGeometricallyIdentical(finder, entity, record->GetChamferEntityType(), gathered, result);
  double distance = 0.0;
  FindGeometricOffsets(finder, entity, record->GetChamferEntityType(), gathered, distance, result);
  for (int32_t other : gathered) {
    if (Known(accepted, candidates, rejected, other) || chain.count(other) != 0) continue;
    ChamferDataUnit* found = nullptr;
    if (!EvaluateCandidateChamfer(session, other, thresholds, type, rejected, found, count, result))
      continue;
    if (!chain.emplace(found->GetChamferEntity(), found).second) delete found;
  }
}

void ChamferChainFinder::ExpandChainByNeighbours(
    Interaction& session, ChamferChainFinderThresholdOptions& thresholds, ZEM::ChamferType type,
    const ChamferDataUnitPtrMap& accepted, const ChamferDataUnitPtrMap& candidates,
    const ChamferDataUnitPtrMap& chain, ChamferDataUnitPtrMap& newCandidates,
    std::set<int32_t>& rejected, int& count, ZEM::ResultType& result) {
  if (chain.empty()) return;
  std::set<int32_t> entities;
  for (const auto& entry : chain) entities.insert(entry.first);
  std::set<int32_t> gathered;
  GetNeighbouringEntities(entities, gathered, &result);
  for (int32_t other : gathered) {
    if (Known(accepted, candidates, rejected, other) || chain.count(other) != 0 ||
        newCandidates.count(other) != 0)
      continue;
    ChamferDataUnit* found = nullptr;
    if (!EvaluateCandidateChamfer(session, other, thresholds, type, rejected, found, count, result))
      continue;
    if (!newCandidates.emplace(found->GetChamferEntity(), found).second) delete found;
  }
}

void ChamferChainFinder::GetNeighbouringEntities(const std::set<int32_t>& entities,
                                                 std::set<int32_t>& out, ZEM::ResultType*) {
  if (entities.empty()) return;
  LXUtils lx;
  const bool faces = lx.EntityIsFace(*entities.begin());
  for (int32_t entity : entities) {
    if (faces) {
      std::vector<int32_t> adjacent;
      lx.FaceAskAdjacentFaces(entity, adjacent);
      out.insert(adjacent.begin(), adjacent.end());
    } else {
      std::vector<int32_t> edges;
      lx.EdgeAskEdgesAtVertices(entity, edges, nullptr);
      out.insert(edges.begin(), edges.end());
    }
  }
  for (int32_t entity : entities) out.erase(entity);
}

bool ChamferChainFinder::EvaluateCandidateChamfer(Interaction& session, int32_t entity,
                                                  ChamferChainFinderThresholdOptions& thresholds,
                                                  ZEM::ChamferType type,
                                                  std::set<int32_t>& rejected,
                                                  ChamferDataUnit*& out, int& count,
                                                  ZEM::ResultType& result) {
  out = nullptr;
  auto reject = [&]() {
    rejected.insert(entity);
    return false;
  };
  if (m_chamferFinder == nullptr) return reject();
  ChamferFinder& finder = *m_chamferFinder;
  if (finder.IdentifyChamfers(session, {entity}, type, ZEM::ChamferIdentifyTypeWithinEntities, {},
                              false, result) != 1 ||
      result != ZEM::ResultTypeSuccess)
    return reject();
  ChamferChain records;
  bool vertexCase = false;
  const ChamferChains& first = finder.GetIdentifiedChamfers();
  if (first.size() == 1 && first[0].size() == 1 &&
      first[0][0]->GetChamferType() == ZEM::ChamferTypeVertex) {
    vertexCase = true;
    std::vector<int32_t> again;
    first[0][0]->GetFlatUnders(again);
    again.push_back(entity);
    if (finder.IdentifyChamfers(session, again, type, ZEM::ChamferIdentifyTypeWithinEntities, {},
                                false, result) != 4 ||
        result != ZEM::ResultTypeSuccess)
      return reject();
  }
  const ChamferChains& identified = finder.GetIdentifiedChamfers();
  if (vertexCase && identified.size() == 4) {
    for (const ChamferChain& list : identified) records.insert(records.end(), list.begin(), list.end());
  } else if (identified.size() == 1 && !identified[0].empty()) {
    records.push_back(identified[0][0]);
  } else {
    return reject();
  }
  const std::map<int32_t, double> distances = MakeEqualDistanceMap(records);
  OperationsManager* operations = session.GetOperationsManager();
  bool verdict = false;
  for (ChamferDataUnit* record : records) {
    double distance = 0.0;
    verdict = IsEqualDistanceChamfer(distances, record, distance) ||
              (operations != nullptr &&
               operations->IsEntityBeingEditedAsChamfer(record->GetChamferEntity()));
  }
  if (!verdict) return reject();
  std::set<int32_t> keptEntities;
  ChamferDataUnit* candidate = nullptr;
  for (ChamferDataUnit* record : records)
    if (ApplyQualityThresholdsToCandidateChamfer(operations, record, thresholds)) {
      keptEntities.insert(record->GetChamferEntity());
      if (record->GetChamferEntity() == entity) candidate = record;
    }
  if (candidate == nullptr) return reject();
  if (vertexCase) {
    std::vector<int32_t> unders;
    candidate->GetFlatUnders(unders);
    for (int32_t under : unders)
      if (keptEntities.count(under) == 0) return reject();
  }
  ++count;
  out = new ChamferDataUnit(*candidate);
  return true;
}

}  // namespace ZEMUNIT015
