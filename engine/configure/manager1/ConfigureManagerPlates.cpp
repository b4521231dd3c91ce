// Sheet-metal plates in the propagation: the plate handler, the potential fixed plate list and
// the joint neighbours put on it, the plate found data made from a layer face or a thickness face,
// the plates' dependency records, connectors and the coordinate-system handler.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <map>

#include "configure/manager1/ConfigureManager.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// ---- Dependency records ----

ConfigureManager::FeatureDependencyRecord& ConfigureManager::DependencyRecordOf(int32_t plate,
                                                                               int level) {
  // Returns the plate's record, creating it on first use. An existing record keeps its own level
  // and pass, and the level passed in is then ignored.
  auto record = m_featureDependencyRecords.find(plate);
  if (record != m_featureDependencyRecords.end()) return record->second;
  FeatureDependencyRecord made;
  const auto origin = m_featureDependencyOrigins.find(plate);
  // A known origin wins over the caller's values. If the origin holds level 2 and pass 1, a call
  // with level 5 in pass 3 still makes a record with level 2 and pass 1; without an origin it
  // would be 5 and 3.
  made.level = origin != m_featureDependencyOrigins.end() ? origin->second.first : level;
  made.pass =
      origin != m_featureDependencyOrigins.end() ? origin->second.second : m_propagationPassCount;
  return m_featureDependencyRecords.emplace(plate, made).first->second;
}

// Sets the flag that IsPlateWhollyDependent reads. It is separate from the set of faces: setting
// it adds no face, and adding faces does not set it.
void ConfigureManager::RecordWholePlateDependency(int32_t plate, int level) {
  DependencyRecordOf(plate, level).wholePlate = true;
}

void ConfigureManager::RecordPlateFaceDependency(int32_t plate, int32_t face, int level) {
  DependencyRecordOf(plate, level).faces.insert(face);
}

// Creates the record even when the list of faces is empty, and AddPlateData takes the presence of
// a record as a sign that the plate was met before.
void ConfigureManager::RecordPlateFacesDependency(int32_t plate, const std::vector<int>& faces,
                                                  int level) {
  DependencyRecordOf(plate, level).faces.insert(faces.begin(), faces.end());
}

// Looks the record up directly instead of through DependencyRecordOf, so that asking does not
// create one. A plate without a record is not dependent.
bool ConfigureManager::IsPlateWhollyDependent(int32_t plate) const {
  const auto record = m_featureDependencyRecords.find(plate);
  return record != m_featureDependencyRecords.end() && record->second.wholePlate;
}

// Looks at the face set alone. A plate flagged as wholly dependent still answers false for a face
// that was not recorded.
bool ConfigureManager::IsPlateFaceDependent(int32_t plate, int32_t face) const {
  const auto record = m_featureDependencyRecords.find(plate);
  return record != m_featureDependencyRecords.end() && record->second.faces.count(face) != 0;
}

// Stops at the first fixed layer face on either side. A plate for which the query gives no layer
// faces answers false.
bool ConfigureManager::HasFixedLayerFace(int32_t plate) {
  std::vector<int32_t> side1, side2;
  KWMUtils::PlateAskLayerFacesBySide(m_interaction->GetVersion(), plate, &side1, &side2, nullptr);
  for (const std::vector<int32_t>* side : {&side1, &side2})
    for (int32_t face : *side)
      if (m_fixedReferences.IsFixed(RefDefPair(face, nullptr))) return true;
  return false;
}

// ---- Plate found data ----

void ConfigureManager::PushPlateLayerFaces(int32_t plate, Instance* instance,
                                           std::vector<RefDefPair>& workList,
                                           std::vector<RefDefPair>& relationSeeds) {
  // Both sides are pushed, side one first. The work list entries carry no instance, while the
  // relation seeds carry the one passed in.
  std::vector<int32_t> side1, side2;
  KWMUtils::PlateAskLayerFacesBySide(m_interaction->GetVersion(), plate, &side1, &side2, nullptr);
  for (const std::vector<int32_t>* side : {&side1, &side2})
    for (int32_t face : *side) {
      CollectRefDefPairsForEntity(RefDefPair(face, nullptr), workList, true);
      AddEntityToRelationSeeds(face, instance, relationSeeds);
    }
}

// Handles a plate as a whole: border faces not yet dependent become non-rigid thickness faces, the
// layer faces on both sides are pushed, the joints are followed and the plate is flagged as wholly
// dependent. The code returned is that of the border face query; the later steps run whatever it
// is.
ZEM::ResultType ConfigureManager::AddPlateFoundDataFromLayerFace(
    int32_t plate, bool purityFlag, int level, std::vector<RefDefPair>& workList,
    std::vector<RefDefPair>& relationSeeds, const RefDefPair& pair) {
  const ZEM::Version version = m_interaction->GetVersion();
  ConfigureFoundData datum(ConfigureFoundDataTypePlate, plate, false, level);
  PlateFoundData& data = datum.GetPlateData();
  data.SetWasFoundViaLayerFace(true);
  std::vector<int32_t> borders;
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskBorderFaces(version, plate, &borders, &code);
  for (int32_t face : borders) {
    // A face recorded earlier has already been reported and is not added to this datum. The check
    // works only because the borders are recorded after the loop; recording them first would make
    // each one look dependent.
    if (IsPlateFaceDependent(plate, face)) continue;
    data.AddNonRigidPlateThicknessFace(face);
    Interaction::AddNonRigidThicknessFace(m_interaction, face);
    CollectRefDefPairsForEntity(RefDefPair(face, nullptr), workList, true);
    AddEntityToRelationSeeds(face, pair.second, relationSeeds);
    m_pendingThicknessFaces.emplace(face, level);
  }
  RecordPlateFacesDependency(plate, borders, level);
  m_foundData.AddData(datum);
  PushPlateLayerFaces(plate, pair.second, workList, relationSeeds);
  std::vector<int32_t> joints;
  KWMUtils::PlateAskJoints(version, plate, &joints, nullptr);
  for (int32_t joint : joints)
    AddConnectorData(level, joint, workList, relationSeeds, purityFlag, plate, nullptr);
  // From here on, the take step in AddPlateData does nothing for this plate, which keeps it from
  // being expanded a second time.
  RecordWholePlateDependency(plate, level);
  return code;
}

// Takes a plate off the potential fixed list and expands it. When the index gives no entry, or an
// entry whose plate is zero, the plate passed in is used and the list is left alone.
ZEM::ResultType ConfigureManager::TakePotentialFixedPlate(int index, bool purityFlag, int level,
                                                          std::vector<RefDefPair>& workList,
                                                          std::vector<RefDefPair>& relationSeeds,
                                                          const RefDefPair& pair, int32_t plate) {
  std::pair<int, int> entry;
  if (m_potentialFixedPlates.GetEntry(index, &entry) && entry.first != 0) {
    plate = entry.first;
    RemoveFromPotentialFixedPlates(plate);
  }
  return AddPlateFoundDataFromLayerFace(plate, purityFlag, level, workList, relationSeeds, pair);
}

void ConfigureManager::RemoveFromPotentialFixedPlates(int32_t plate) {
  // While complex features are being handled the list is not shortened, so a plate that has been
  // taken stays on it.
  if (!m_handlingComplexFeatures) m_potentialFixedPlates.RemovePlate(plate);
}

// Makes the plate datum when the plate is reached by something other than a layer face. The border
// faces are reported and pushed, but the layer faces are not; the plate goes on the potential
// fixed list instead, where a later visit can take it.
ZEM::ResultType ConfigureManager::AddPlateFoundDataFromThicknessFace(
    int32_t plate, std::vector<RefDefPair>& workList, std::vector<RefDefPair>& relationSeeds,
    const RefDefPair& pair, int level) {
  ConfigureFoundData datum(ConfigureFoundDataTypePlate, plate, false, level);
  PlateFoundData& data = datum.GetPlateData();
  std::vector<int32_t> borders;
  KWMUtils::PlateAskBorderFaces(m_interaction->GetVersion(), plate, &borders, nullptr);
  // Unlike the layer face route, this loop does not skip faces that are already dependent.
  for (int32_t face : borders) {
    data.AddNonRigidPlateThicknessFace(face);
    Interaction::AddNonRigidThicknessFace(m_interaction, face);
    m_pendingThicknessFaces.emplace(face, level);
  }
  std::vector<int> rigid;
  data.GetRigidPlateThicknessFaces(&rigid);
  m_foundData.AddData(datum);
  for (int32_t face : borders) {
    CollectRefDefPairsForEntity(RefDefPair(face, nullptr), workList, true);
    AddEntityToRelationSeeds(face, pair.second, relationSeeds);
  }
  // A wholly dependent plate has already been expanded, so it is not offered as a potential fixed
  // plate again.
  if (!IsPlateWhollyDependent(plate))
    AddToPotentialFixList(plate, level, "AddPlateFoundDataFromThicknessFace");
  RecordPlateFacesDependency(plate, borders, level);
  // The thickness faces the datum reports as rigid are recorded next to the borders, so
  // IsPlateFaceDependent answers true for both.
  RecordPlateFacesDependency(plate, rigid, level);
  return ZEM::ResultTypeSuccess;
}

// ---- The potential fixed plate list ----

void ConfigureManager::AddToPotentialFixList(int32_t plate, int level, const char*) {
  // Plates that are already fixed, or whose features are deferred, are kept off the list.
  // AddPlateData therefore cannot assume that a plate is on the list after calling this. The label
  // argument is not used.
  if (m_fixedPlates.count(plate) != 0 || m_deferredFeaturePlates.count(plate) != 0) return;
  m_potentialFixedPlates.AddPlate(plate, level);
}

// Applies the single-plate version to a range, so its exclusions hold for each plate.
void ConfigureManager::AddToPotentialFixList(std::set<int>::const_iterator first,
                                             std::set<int>::const_iterator last, int level,
                                             const char* label) {
  for (; first != last; ++first) AddToPotentialFixList(*first, level, label);
}

// Collects the plates at the other end of this plate's joints, adding to the set without clearing
// it. Wholly dependent plates are left out. Two joints to the same neighbour give one entry.
void ConfigureManager::GetJointNeighbourPlates(int32_t plate, std::set<int>& out,
                                               bool skipIdentifiedJoints) {
  const ZEM::Version version = m_interaction->GetVersion();
  std::vector<int32_t> joints;
  KWMUtils::PlateAskJoints(version, plate, &joints, nullptr);
  for (int32_t joint : joints) {
    // Zero marks an end without a plate. For plate 10, a joint between 10 and 12 adds 12 only, and
    // a joint that names just plate 10 adds nothing.
    int32_t plates[2] = {0, 0};
    KWMUtils::JointAskPlates(version, joint, plates[0], &plates[1], nullptr);
    // On request, a joint is passed over when its two plates have a non-zero joint identifier.
    if (skipIdentifiedJoints &&
        KWMUtils::PlatesJointIdentifier(version, plates[0], plates[1], nullptr) != 0)
      continue;
    for (int32_t other : plates)
      if (other != 0 && other != plate && !IsPlateWhollyDependent(other)) out.insert(other);
  }
}

// Offers nearby plates to the potential fixed list. Candidates come from the joints and from the
// unders of complex features that depend on the starting faces. Face zero means the whole plate:
// the starting faces are its layer faces, and its joint neighbours are offered without further
// test.
void ConfigureManager::AddUnprocessedPlateNeighboursOntoPotentialFixList(int32_t plate, int level,
                                                                         int32_t face) {
  const ZEM::Version version = m_interaction->GetVersion();
  std::set<int> neighbours;
  GetJointNeighbourPlates(plate, neighbours, true);
  // For a single face this starts empty, so a joint neighbour is offered only if a feature
  // depending on that face also rests on it.
  std::set<int> joined = face == 0 ? neighbours : std::set<int>();
  std::set<int> others;
  std::vector<int32_t> faces;
  if (face != 0) {
    faces.push_back(face);
  } else {
    std::vector<int32_t> side1, side2;
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    KWMUtils::PlateAskLayerFacesBySide(version, plate, &side1, &side2, &code);
    // If the query fails, the starting faces stay empty and no features are found, which leaves
    // just the joint neighbours to be offered.
    if (code == ZEM::ResultTypeSuccess) {
      faces = side1;
      faces.insert(faces.end(), side2.begin(), side2.end());
    }
  }
  std::set<int32_t> features;
  for (int32_t from : faces) m_interaction->EntityGetDependentComplexFeatures(from, features);
  std::set<int32_t> unders;
  for (int32_t feature : features) {
    FeatureMultipleBodyParameters* params =
        m_interaction->GetFeatureMultipleBodyParameters(feature);
    std::vector<int32_t> found;
    // A feature without parameters, or whose unders cannot be read, is passed over and does not
    // stop the search.
    if (params != nullptr && KWMUtils::FeatAskUnders(feature, *params, found, nullptr))
      unders.insert(found.begin(), found.end());
  }
  // Each plate of an under, marked when one of its unders is a layer face.
  std::map<int32_t, bool> underPlates;
  for (int32_t under : unders) {
    const int32_t other = m_interaction->FaceGetPlate(under);
    if (other == 0 || other == plate) continue;
    // The map entry starts as false and turns true as soon as one under is a layer face; later
    // unders cannot reset it. A plate reached only through other faces stays in the map unmarked.
    bool& marked = underPlates[other];
    marked = marked || m_interaction->FaceIsLayerFace(under);
  }
  // Suppose 12 is a joint neighbour and features rest on a layer face of 12 and of 15. Then 12
  // goes to the joined set, and 15 goes to the others if it is not wholly dependent and has no
  // joint identifier with this plate. An unmarked plate that is no neighbour is dropped.
  for (const auto& [other, marked] : underPlates) {
    if (neighbours.count(other) != 0)
      joined.insert(other);
    else if (marked && !IsPlateWhollyDependent(other) &&
             KWMUtils::PlatesJointIdentifier(version, plate, other, nullptr) == 0)
      others.insert(other);
  }
  const char* label = "AddUnprocessedPlateNeighboursOntoPotentialFixList";
  // The joined plates are offered before the others, each set in ascending order.
  AddToPotentialFixList(joined.cbegin(), joined.cend(), level, label);
  AddToPotentialFixList(others.cbegin(), others.cend(), level, label);
}

// ---- The plate handler ----

ZEM::ResultType ConfigureManager::AddPlateData(int level, const RefDefPair& pair,
                                               std::vector<RefDefPair>& workList,
                                               std::vector<RefDefPair>& relationSeeds,
                                               bool purityFlag) {
  const int32_t entity = pair.first;
  // A fixed entity is normally skipped. When an operation offsets plate thickness it is still
  // handled, because this early return then does not apply.
  if (!m_operationsManager->HasOperationsOfType(ZEM::OperationTypeOffsetFacesPlateThickness) &&
      m_fixedReferences.IsFixed(RefDefPair(entity, nullptr)))
    return ZEM::ResultTypeSuccess;
  const ZEM::Version version = m_interaction->GetVersion();
  LXUtils& lx = m_interaction->GetLXUtils();
  const bool isFace = lx.EntityIsFace(entity);
  // The entity may be a plate itself or a face of one. A face without a plate, and an item that is
  // not a plate, return success with nothing done.
  int32_t plate = entity;
  if (isFace) {
    plate = m_interaction->FaceGetPlate(entity);
    if (plate == 0) return ZEM::ResultTypeSuccess;
    std::vector<int32_t> layers;
    KWMUtils::PlateAskLayerFaces(version, plate, layers, nullptr);
    // Only plates whose layers are planar are handled.
    if (!layers.empty() && lx.GetAnalyticData(layers.front(), nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr,
                                              nullptr) != LX_CLASS_plane)
      return ZEM::ResultTypeNotApplicable;
  } else if (!KWMUtils::ItemIsPlate(version, entity)) {
    return ZEM::ResultTypeSuccess;
  }
  // A plate without a dependency record is being met for the first time, so it is offered to the
  // list before the search below looks for it.
  if (m_featureDependencyRecords.count(plate) == 0) AddToPotentialFixList(plate, level, "AddPlateData");
  const bool layer = isFace && m_interaction->FaceIsLayerFace(entity);
  // A negative index stands for "not on the list" in the tests below.
  int index = -1;
  m_potentialFixedPlates.FindPlate(plate, &index);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Expands the plate unless that has been done already, in which case the result keeps its value.
  // The lambda captures by reference, so it uses the index found above and writes to the outer
  // result.
  const auto take = [&] {
    if (!IsPlateWhollyDependent(plate))
      result = TakePotentialFixedPlate(index, purityFlag, level, workList, relationSeeds, pair,
                                       plate);
  };
  // The plate is neither fixed nor on the list, for instance because its features are deferred or
  // because an earlier visit took it off.
  if (m_fixedPlates.count(plate) == 0 && index < 0) {
    take();
    // This has to follow the take step, which records the plate's border faces. A thickness face
    // among them is then already dependent and is not reported a second time.
    if (!layer && !IsPlateFaceDependent(plate, entity))
      result = AddPlateFoundDataFromThicknessFace(plate, workList, relationSeeds, pair, level);
  } else if (!layer) {
    // For a plate that is fixed or still on the list, only the entity reached becomes non-rigid.
    // The plate is not expanded and stays where it is. An entity recorded before adds nothing.
    if (!IsPlateFaceDependent(plate, entity)) {
      ConfigureFoundData datum(ConfigureFoundDataTypePlate, plate, false, level);
      datum.GetPlateData().AddNonRigidPlateThicknessFace(entity);
      Interaction::AddNonRigidThicknessFace(m_interaction, entity);
      m_pendingThicknessFaces.emplace(entity, level);
      RecordPlateFaceDependency(plate, entity, level);
      m_foundData.AddData(datum);
      result = ZEM::ResultTypeSuccess;
    }
  } else {
    // Reaching a layer face of a fixed or listed plate expands the whole plate, unless it is
    // already wholly dependent.
    take();
  }
  // A layer face is passed as zero so that the search covers the whole plate; otherwise it starts
  // from the entity itself. It runs whatever the steps above returned.
  AddUnprocessedPlateNeighboursOntoPotentialFixList(plate, level, layer ? 0 : entity);
  return result;
}

// ---- Connectors and coordinate systems ----

bool ConfigureManager::AddConnectorData(int level, int32_t connector,
                                        std::vector<RefDefPair>& workList,
                                        std::vector<RefDefPair>& relationSeeds, bool,
                                        int32_t leftOutPlate, CoordinateSystem* system) {
  // False means that the connector was handled before; true means that it was recorded by this
  // call.
  if (m_processedConnectors.count(connector) != 0) return false;
  // Callers that already hold the coordinate system pass it in, and the others pass null and have
  // it looked up. If none is found, the connector still gets its datum, but no references or
  // plates are followed.
  if (system == nullptr) system = m_interaction->FindCoordinateSystem(connector, nullptr);
  ConfigureFoundData datum(ConfigureFoundDataTypeConnector, connector, false, level);
  datum.SetZEMObject(system);
  m_foundData.AddData(datum);
  // Marked before anything is pushed, so two plates sharing a joint record it once, whichever is
  // expanded first.
  m_processedConnectors.insert(connector);
  if (system == nullptr) return true;
  // The connector depends on its origin and its X axis; either may be null and is then passed
  // over.
  for (Reference* reference : {system->GetOrigin(), system->GetXAxis()}) {
    if (reference == nullptr) continue;
    CollectRefDefPairsForEntity(reference->GetRefDefPair(), workList, true);
    AddEntityToRelationSeeds(reference->GetEntityTag(), reference->GetInstance(), relationSeeds);
  }
  const ZEM::Version version = m_interaction->GetVersion();
  int32_t plates[2] = {0, 0};
  // Only a joint has plates to follow. For another kind of connector, or when the query fails,
  // both entries are zero and the loop below does nothing.
  if (KWMUtils::ItemIsOfClass(version, connector, KWM_CLASS_joint)) {
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    KWMUtils::JointAskPlates(version, connector, plates[0], &plates[1], &code);
    if (code != ZEM::ResultTypeSuccess) plates[0] = plates[1] = 0;
  }
  const bool pure = IsPureCoordinateSystemObjectCheck(system);
  for (int32_t plate : plates) {
    if (plate == 0 || plate == leftOutPlate) continue;
    // With a pure coordinate system the joint's plates are only offered as potential fixed plates.
    // Otherwise their layer faces are pushed at once. If the joint links 10 and 12 and 10 is left
    // out, just 12 is treated this way.
    if (pure)
      AddToPotentialFixList(plate, level, "AddConnectorData");
    else
      PushPlateLayerFaces(plate, nullptr, workList, relationSeeds);
  }
  return true;
}

// Follows the coordinate systems that use a reference. Axis-locking ones are handled as
// connectors, ones rigid to the NCS go to the procedural feature handler, and other kinds are
// ignored.
void ConfigureManager::AddCoordinateSystemData(int level, const RefDefPair& pair,
                                               std::vector<RefDefPair>& workList,
                                               std::vector<RefDefPair>& relationSeeds,
                                               bool purityFlag) {
  // The test uses the full pair with its instance, unlike the plate handler, which tests the
  // entity with a null instance.
  if (m_fixedReferences.IsFixed(pair)) return;
  Reference* reference = SingleReference(pair);
  if (reference == nullptr) return;
  std::vector<CoordinateSystem*> systems;
  reference->GetCoordinateSystems(systems);
  for (CoordinateSystem* system : systems) {
    // Axis locking is the starting value, so a system whose update leaves the variable untouched
    // is handled as a connector.
    int kind = ZEM::CoordinateSystemConstrainingTypeAxisLocking;
    system->GetUpdatedConstrainingData(kind);
    if (kind == ZEM::CoordinateSystemConstrainingTypeAxisLocking)
      AddConnectorData(level, system->GetCoordinateSystemEntity(), workList, relationSeeds,
                       purityFlag, 0, system);
    else if (kind == ZEM::CoordinateSystemConstrainingTypeRigidToNCS)
      AddProceduralFeatureData(level, pair, workList, relationSeeds, purityFlag, nullptr);
  }
}

}  // namespace ZEMUNIT015
