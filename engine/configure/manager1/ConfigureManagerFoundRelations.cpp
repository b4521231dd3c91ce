// The relations one level's relation finding found, turned into found data: the seeds' classes,
// each relation's datum, the pairs they reach, the purity of what they touch, and the plates
// reached through layer faces.
#include <zem/StaticData.h>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/manager1/ConfigureManager.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Gives the host a chance to stop the run; it is polled before each seed and each relation.
bool AbortRequested() {
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionSeedPair,
                                                   abort);
  return abort;
}

}  // namespace

// Works in a fixed order: seeds' classes, relations, purity of the touched entities, then vertices
// and plates for the pairs gathered so far. An abort sets the result and returns at once, leaving
// data already added in place and skipping the later steps.
void ConfigureManager::AddFoundRelations(int level, std::vector<RefDefPair>& seeds,
                                         std::vector<Relation*>& relations,
                                         std::vector<RefDefPair>& workList,
                                         std::vector<RefDefPair>& relationSeeds) {
  RefDefPairSet handledSeeds;
  std::set<int> touched;
  for (const RefDefPair& seed : seeds) {
    if (AbortRequested()) {
      SetConfigureResult(ZEM::ResultTypeAborted);
      return;
    }
    if (!handledSeeds.insert(seed).second) continue;
    std::vector<RefDefPair> reached;
    // Relation seeds from the classes go to a local list, so here they only mark entities as
    // touched and do not reach the caller's relationSeeds.
    AddReferenceEquivalenceClasses(level, seed, workList, reached, true);
    for (const RefDefPair& pair : reached) touched.insert(pair.first);
  }
  for (Relation* relation : relations) {
    if (AbortRequested()) {
      SetConfigureResult(ZEM::ResultTypeAborted);
      return;
    }
    if (relation == nullptr) continue;
    std::vector<RefDefPair> unused, reached;
    // Only a relation whose datum went in reaches and touches anything.
    if (!AddRelationData(level, relation, 0, unused, reached, true)) continue;
    for (const RefDefPair& pair : reached) {
      // A seed's classes were handled in the first loop, so a relation leading back to a seed adds
      // no work.
      if (handledSeeds.count(pair) != 0) continue;
      workList.push_back(pair);
      std::vector<RefDefPair> further;
      AddReferenceEquivalenceClasses(level, pair, workList, further, true);
    }
    for (Reference* reference : relation->GetReferences())
      if (reference != nullptr) touched.insert(reference->GetEntityTag());
  }

  std::deque<ConfigureFoundData>& data = m_foundData.GetDataVector();
  // A touched entity is involved in a relation, so offset and coincident-control data that mention
  // it stop being pure. An offset face may have several data, a controlled face has one.
  for (int tag : touched) {
    std::vector<int32_t> offsetFaces;
    if (m_connections->GetOffsetDataArray().GetOffsetsFaces(tag, offsetFaces)) {
      const auto entry = m_foundData.GetOffsetFaceIndex().find(tag);
      if (entry != m_foundData.GetOffsetFaceIndex().end())
        for (int position : entry->second) data[static_cast<size_t>(position)].SetIsPure(false);
    }
    if (m_connections->CoincidentControlContainsFace(tag, nullptr)) {
      const auto entry = m_foundData.GetCoincidentControlIndex().find(tag);
      if (entry != m_foundData.GetCoincidentControlIndex().end())
        data[static_cast<size_t>(entry->second)].SetIsPure(false);
    }
    if (m_processedReblendFaces.count(tag) != 0) {
      std::vector<RefDefPair> scratch;
      // The pairs this call gathers go to a scratch list and are dropped; they are not propagated
      // from here.
      AddBlendChainData(level, RefDefPair(tag, nullptr), scratch, scratch, true, true);
    }
    m_relationSeedEntities.insert(tag);
  }

  // Pairs that the tipping and virtual-vertex steps append are left to the next level.
  const size_t count = workList.size();
  for (size_t i = 0; i < count; ++i) {
    // The pair is copied because AddVirtualVertexData may append to workList, and a reallocation
    // would leave a reference dangling.
    const RefDefPair pair = workList[i];
    if (m_processedRefDefPairs.count(pair) == 0) continue;
    AddFixedVertexTippingPoints(level, pair, true);
    std::vector<RefDefPair> scratch;
    AddVirtualVertexData(level, pair, workList, scratch, true);
  }
  for (size_t i = 0; i < count; ++i) {
    const RefDefPair pair = workList[i];
    const int32_t face = pair.first;
    if (!m_interaction->GetLXUtils().EntityIsFace(face) || m_interaction->FaceIsThicknessFace(face))
      continue;
    const int32_t plate = m_interaction->FaceGetPlate(face);
    if (plate == 0 || !m_interaction->FaceIsLayerFace(face)) continue;
    int position = -1;
    if (!m_potentialFixedPlates.FindPlate(plate, &position)) continue;
    std::pair<int, int> entry;
    const int listed = m_potentialFixedPlates.GetEntry(position, &entry) ? entry.first : 0;
    // The plate leaves the potential list before its data is added, except while complex features
    // are being handled, when it stays listed.
    if (!m_handlingComplexFeatures) m_potentialFixedPlates.RemovePlate(listed);
    AddPlateFoundDataFromLayerFace(listed, true, level, workList, relationSeeds, pair);
  }
}

}  // namespace ZEMUNIT015
