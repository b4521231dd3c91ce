/*
 * Computes a closure over the model: starting from seed pairs, it pops a pair, records it, asks
 * what the pair is tied to and queues the answers until nothing new turns up. The geometric
 * neighbours of a pair (coincident faces, rigid features, plate sides) are remembered between
 * builds, while the neighbours reached through its owners are worked out again in each build. The
 * handlers share one output vector and may append duplicates or the face itself, because the
 * excluded set filters them when they are popped. Seeds, general-corner data, callback objects and
 * the mirror manager must be set before the first query after a rebuild request.
 */
#include "finders/support/OrtholockFaceExcluder.h"

#include <lithocore/lx.h>

#include <algorithm>

#include "finders/patterns/Slotdog.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Assertions.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

void AppendWithInstance(const std::vector<int32_t>& tags, Instance* instance,
                        std::vector<RefDefPair>& out) {
  for (int32_t tag : tags) out.emplace_back(tag, instance);
}

}  // namespace

// The session passed in serves only to record the build time; the walk itself uses m_interaction.
bool OrtholockFaceExcluder::IsExcluded(const RefDefPair& face, Interaction* session) {
  if (!m_built) BuildExcludedList(session);
  return m_excluded.count(face) != 0;
}

// The processed-object and per-face guards must be emptied together with the list. A guard left
// over would make the next walk skip an owner whose pairs are no longer in the list. The
// equivalence-class cache goes too, while the neighbour, coordinate-system, rigid-pattern and
// bend-border caches survive.
void OrtholockFaceExcluder::RequestRebuildAndClearExcludedList() {
  m_excluded.clear();
  m_processedObjects.clear();
  m_patternFaceTags.clear();
  m_processedPlateConstructionFaces.clear();
  m_processedContourFlangeFaces.clear();
  m_equivalenceClassCache.clear();
  m_built = false;
}

// After a build, new seeds have no effect on IsExcluded until a rebuild is requested, since
// m_built stays true.
void OrtholockFaceExcluder::SetInitialSeeds(const std::vector<RefDefPair>& seeds) {
  m_seeds.assign(seeds.begin(), seeds.end());
}

// Tags accumulate over calls; a rebuild request does not remove them. HandleRelation consults them
// for perpendicular relations.
void OrtholockFaceExcluder::AddConstructionCallbackObjects(const ZEM::Array<int>& tags) {
  for (int i = 0; i < tags.GetSize(); ++i) m_callbackObjectTags.insert(tags[i]);
}

// Both maps are replaced together because HandleGeneralCorners looks up each row of the first in
// the second.
void OrtholockFaceExcluder::SetGeneralCornerData(const GeneralCornerPlateRows& plateRows,
                                                 const GeneralCornerRowPlates& rowPlates) {
  m_plateRows = plateRows;
  m_rowPlates = rowPlates;
}

void OrtholockFaceExcluder::BuildExcludedList(Interaction* session) {
  double timer = 0.0;
  Timer::Start(timer);
  // The walk consumes a copy, so m_seeds is still there for the next rebuild.
  std::deque<RefDefPair> queue(m_seeds.begin(), m_seeds.end());
  Pairs output;
  while (!queue.empty()) {
    const RefDefPair front = queue.front();
    queue.pop_front();
    // A pair can be queued many times but is expanded once. This is what ends the walk on cyclic
    // structures.
    if (!m_excluded.insert(front).second) continue;
    output.clear();
    ExpandFace(front, output);
    queue.insert(queue.end(), output.begin(), output.end());
  }
  if (session != nullptr)
    session->GetInfoCollector().IncrementBuildOrthoFaceExcluderTime(Timer::ElapsedSeconds(timer));
  m_built = true;
}

// The output must be empty on entry, because its whole content is stored as the neighbours of this
// face.
void OrtholockFaceExcluder::ExpandFace(const RefDefPair& face, Pairs& out) {
  auto cached = m_faceNeighbours.find(face);
  if (cached != m_faceNeighbours.end()) {
    out.insert(out.end(), cached->second.begin(), cached->second.end());
  } else {
    if (m_interaction->GetLXUtils().EntityAskClass(face.first) == LX_CLASS_face) {
      std::vector<int32_t> faces;
      if (KWMUtils::FaceFindCoincidentFaces(m_interaction->GetVersion(), face.first, faces, true,
                                            true))
        AppendWithInstance(faces, face.second, out);
      HandleRigidFeatures(face, out);
      HandlePlate(face, out);
    }
    // Stored before the owners are walked, since their results depend on guards that hold for one
    // build. An entity that is not a face gets an empty set, so its class is not asked again.
    m_faceNeighbours[face] = RefDefPairSet(out.begin(), out.end());
  }
  ExpandFaceThroughOwners(face, out);
}

void OrtholockFaceExcluder::HandleGeneralCorners(const RefDefPair& face, Pairs& out) {
  if (m_plateRows.empty() || !m_interaction->FaceIsLayerFace(face.first)) return;
  const int32_t plate = m_interaction->FaceGetPlate(face.first);
  auto rows = m_plateRows.find(plate);
  if (rows == m_plateRows.end()) return;
  for (const GeneralCornerPlateRow& entry : rows->second) {
    auto plates = m_rowPlates.find({entry.corner, entry.row});
    if (!Assertions::Check(plates != m_rowPlates.end(), "every general-corner row has its plates"))
      continue;
    // With plates (12, 15), plate 12 leads to 15 and plate 15 leads to 12.
    const int32_t other =
        plates->second.first == plate ? plates->second.second : plates->second.first;
    std::vector<int32_t> layerFaces;
    KWMUtils::PlateAskLayerFaces(m_interaction->GetVersion(), other, layerFaces, nullptr);
    AppendWithInstance(layerFaces, nullptr, out);
  }
}

// The faces are added with a null instance, whatever instance the queried face has.
void OrtholockFaceExcluder::HandleSlotdogs(const RefDefPair& face, Pairs& out) {
  std::vector<Slotdog> slotdogs;
  m_interaction->FaceFindSlotdogs(face.first, slotdogs);
  for (const Slotdog& slotdog : slotdogs) {
    std::vector<int32_t> faces;
    slotdog.GetAllFaces(faces);
    AppendWithInstance(faces, nullptr, out);
  }
}

void OrtholockFaceExcluder::HandleSelfSymmetricRelationships(const RefDefPair& face, Pairs& out) {
  const GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  if (options == nullptr ||
      options->GetSelfSymmetricBehaviour() != ZEM::SelfSymmetricBehaviourTypeAutomatic ||
      options->GetGeometricFindAlgorithm() != ZEM::GeometricFindAlgorithmEquivalenceClassBased)
    return;
  std::vector<FoundRelationship*> found;
  m_interaction->GetRelationshipFinder().GetFoundRelationships(face, found, nullptr);
  for (const FoundRelationship* relationship : found) {
    if (relationship == nullptr ||
        relationship->GetType() != ZEM::GeometricFindRelationshipTypeSymmetric ||
        !relationship->IsSelfSymmetry() || relationship->IsRedundant())
      continue;
    Pairs members;
    relationship->GetMembers(members);
    // A member that orders neither before nor after the face is the face itself and is left out.
    RefDefPairLessThan less;
    for (const RefDefPair& member : members)
      if (less(member, face) || less(face, member)) out.push_back(member);
  }
}

void OrtholockFaceExcluder::HandleRigidFeatures(const RefDefPair& face, Pairs& out) {
  std::vector<int32_t> features;
  const int32_t owning = m_interaction->TopolGetRigidFeature(face.first);
  if (owning != 0) features.push_back(owning);
  m_interaction->EntityGetDependentRigidFeatures(face.first, features);
  for (int32_t feature : features) {
    FeatureMultipleBodyParameters* params =
        m_interaction->GetFeatureMultipleBodyParameters(feature);
    // Without parameters the topology queries are skipped, but the feature's coordinate system is
    // still followed.
    if (params != nullptr) {
      std::vector<int32_t> topols, values, unders;
      if (KWMUtils::FeatAskTopols(feature, *params, topols, values))
        AppendWithInstance(topols, face.second, out);
      if (KWMUtils::FeatAskUnders(feature, *params, unders, nullptr))
        AppendWithInstance(unders, face.second, out);
    }
    HandleCoordinateSystem(m_interaction->FindCoordinateSystem(feature, nullptr), out);
  }
}

void OrtholockFaceExcluder::HandlePlate(const RefDefPair& face, Pairs& out) {
  const ZEM::Version version = m_interaction->GetVersion();
  // A thickness face leads to the border faces of its dependent bends and stops there; the layer
  // faces below are not added for it.
  if (m_interaction->FaceIsThicknessFace(face.first)) {
    std::vector<int32_t> features;
    if (!m_interaction->EntityGetDependentComplexFeatures(face.first, features)) return;
    for (int32_t feature : features) {
      std::vector<int32_t> borders;
      GetBendBorderFaces(feature, face.first, borders);
      AppendWithInstance(borders, face.second, out);
    }
    return;
  }
  const int32_t plate = m_interaction->FaceGetPlate(face.first);
  if (plate == 0) return;
  std::vector<int32_t> side1, side2;
  KWMUtils::PlateAskLayerFacesBySide(version, plate, &side1, &side2, nullptr);
  AppendWithInstance(side1, face.second, out);
  AppendWithInstance(side2, face.second, out);
  // The faces adjacent to both sides join them.
  std::vector<int32_t> adjacent1, adjacent2;
  KWMUtils::FacesCollectAdjacentFaces(side1, adjacent1);
  KWMUtils::FacesCollectAdjacentFaces(side2, adjacent2);
  // Sorted for the binary search. If side 1 touches 7, 3, 9 and side 2 touches 9, 4, 3, then 9 and
  // 3 are added.
  std::sort(adjacent1.begin(), adjacent1.end());
  for (int32_t joining : adjacent2)
    if (std::binary_search(adjacent1.begin(), adjacent1.end(), joining))
      out.emplace_back(joining, face.second);
  if (PlateConstruction* construction = m_interaction->FindPlateConstruction(plate)) {
    std::vector<Reference*> healPlanes;
    construction->GetHealPlanes(healPlanes);
    // Heal planes carry their own instance, unlike the other faces here, which take that of the
    // queried face.
    for (Reference* healPlane : healPlanes)
      if (healPlane != nullptr) out.push_back(healPlane->GetRefDefPair());
  }
}

void OrtholockFaceExcluder::GetBendBorderFaces(int32_t feature, int32_t bendFace,
                                               std::vector<int32_t>& out) {
  auto cached = m_bendBorderFaces.find(feature);
  if (cached == m_bendBorderFaces.end()) {
    std::multimap<int32_t, int32_t> mapping;
    if (FeatureMultipleBodyParameters* params =
            m_interaction->GetFeatureMultipleBodyParameters(feature))
      KWMUtils::FeatBorderFaceMappings(m_interaction->GetVersion(), feature, *params, mapping);
    // An empty mapping is cached as well, so a feature without parameters is not looked up again.
    cached = m_bendBorderFaces.emplace(feature, std::move(mapping)).first;
  }
  // One bend face may map to several borders: with (20, 31), (20, 32) and (21, 40), face 20 yields
  // 31 and 32.
  auto range = cached->second.equal_range(bendFace);
  for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
}

}  // namespace ZEMUNIT015
