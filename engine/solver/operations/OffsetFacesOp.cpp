/*
 * Turns faces, profile edges or bodies into the offset pairs and edge directions that one offset
 * construction needs, and answers the solver's questions about them. The constructor does the
 * reading: it collects offset records from the faces, or from one face of each plate, and then
 * works out the edge directions. AddSolverData gives these to a new construction, and
 * SetupForSolve hands it the value that SetNewValue stored, so a value set later waits for the
 * next setup. The non-blend faces are computed on first request and kept until a reset.
 */
#include "solver/operations/OffsetFacesOp.h"

#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <set>

#include "configure/base/OffsetData.h"
#include "edits/OffsetFacesOptions.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/identify/OffsetDirectionDataUnit.h"
#include "finders/identify/ZEMOffsetData.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "model/structure/CSysAttribData.h"
#include "model/structure/CoordinateSystem.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"
#include "solver/constructions/OffsetConstruction.h"
#include "session/FeatureProperties.h"
#include "solver/core/Solver.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The constraining type of a coordinate system that a sheet-metal thickness change carries.
constexpr int kThicknessChangeCSysKind = 2;

// The unit tangent of the edge at a position on it, along the edge's own direction.
bool EdgeTangentAt(LXUtils& lx, int32_t edge, const Vec& position, Dir& tangent) {
  bool sense = true;
  const int32_t curve = lx.TopolAskOrientedGeometry(edge, sense);
  double parameter = 0.0;
  std::vector<Vec> values;
  // The evaluation must give at least two vectors, since values[1] is the first derivative. A zero
  // derivative is refused because it has no direction to normalise.
  if (curve == 0 || !lx.CurveParameteriseVector(curve, position, &parameter, nullptr) ||
      !lx.CurveEval(curve, parameter, 1, values) || values.size() < 2 || Vec::IsZero(values[1]))
    return false;
  // When sense is false the curve runs against the edge, so the derivative is turned round to keep
  // the tangent along the edge.
  tangent = Dir::FromVec(sense ? values[1] : -values[1]);
  return true;
}

}  // namespace

OffsetFacesOp::OffsetFacesOp(Interaction* session, const std::vector<int32_t>& entities,
                             OffsetFacesOptions* options, OffsetType type)
    : SolverEvaluate(session), m_entities(entities), m_options(options), m_offsetType(type) {
  if (m_options != nullptr) m_kwmOffsetOptions = m_options->GetKWMOffsetOptions();
  // Without a session no record or direction can be read, so both stay empty and only the options
  // have been taken over.
  if (session == nullptr) return;
  SetAdaptiveLiftAllowed(!session->HasProfiles());
  std::vector<int32_t> faces;
  if (m_offsetType == OffsetTypeSheetMetalThickness) {
    std::vector<int32_t> plates;
    for (int32_t body : m_entities)
      ZEMBody(body).FindPlatesById(session->GetVersion(), 0, &plates);
    // One side-1 face per plate is enough, because ReadOffsetData takes the faces of both sides
    // from the record it finds, not from this list.
    for (int32_t plate : plates) {
      std::vector<int32_t> side1, side2;
      KWMUtils::PlateAskLayerFacesBySide(session->GetVersion(), plate, &side1, &side2, nullptr);
      // A plate without a side-1 face has nothing to read.
      if (!side1.empty()) faces.push_back(side1.front());
    }
  } else {
    faces = m_entities;
  }
  ReadOffsetData(faces);
  if (m_options != nullptr) CalculateOffsetDirections(m_options->GetOffsetDirectionData());
}

void OffsetFacesOp::ReadOffsetData(const std::vector<int32_t>& faces) {
  for (int32_t face : faces) {
    std::vector<ZEMOffsetData> records;
    if (!m_interaction->FaceGetOffsetData(face, records)) continue;
    for (const ZEMOffsetData& record : records) {
      const int32_t alignment = KWMUtils::OffsetTypeToKWM(record.GetAllignmentType());
      // Several faces can lead to the same pair. If the record read from face 5 also holds face 6,
      // face 6 finds that pair already stored under the same alignment and adds nothing. A record
      // with another alignment is still added.
      if (m_offsetData.GetOffsetDataOfType(face, alignment) != nullptr) continue;
      std::vector<int32_t> side1, side2;
      record.GetFaces(face, side1, side2);
      m_offsetData.AddOffsetData(OffsetData(side1, side2, record.GetThickness(), alignment),
                                 nullptr);
    }
  }
}

OffsetDataArray& OffsetFacesOp::GetOffsetData() { return m_offsetData; }

// Plain face offsets are built from the entities and their directions, the other types from the
// offset records and the dominant plate sides. The maps are passed by address. The new
// construction belongs to the solver, so this class keeps only a plain pointer and never deletes
// it.
void OffsetFacesOp::AddSolverData(Solver* solver, bool) {
  if (m_offsetType == OffsetTypeFaces)
    m_construction = new OffsetConstruction(solver, m_entities, &m_offsetDirections);
  else
    m_construction = new OffsetConstruction(solver, m_offsetData, m_offsetType, m_interaction,
                                            &m_dominantPlateSides);
  // The base class is given false whatever the caller passed.
  SolverEvaluate::AddSolverData(solver, false);
}

// No blends are reported, so that set comes back empty. The unders are added to whatever the
// caller's set already holds.
void OffsetFacesOp::GetBlendData(std::set<int32_t>& blends, std::set<int32_t>& unders) {
  blends.clear();
  std::vector<int32_t> nonBlends;
  GetNonBlendFaces(nonBlends);
  unders.insert(nonBlends.begin(), nonBlends.end());
}

// Names the faces that must stay put so that the thickness change goes to the other side. A
// one-sided shell holds side 2. A plate holds side 1, which is its dominant side because
// CalculateDominantPlateSides exchanges the sides of a record decided for side 2. A plate left
// undecided has had its flag cleared there and holds neither side, so that method must run first.
void OffsetFacesOp::GetRefDefPairsToFix(std::vector<RefDefPair>& pairs) {
  if (m_offsetType != OffsetTypeShellOneSide && m_offsetType != OffsetTypeSheetMetalThickness)
    return;
  std::vector<const OffsetData*> records;
  m_offsetData.GetOffsetDataArray(&records);
  for (const OffsetData* record : records) {
    if (m_offsetType == OffsetTypeShellOneSide) {
      for (int32_t face : record->GetSide2Faces()) pairs.emplace_back(face, nullptr);
    } else if (record->FixDominantSide()) {
      for (int32_t face : record->GetSide1Faces()) pairs.emplace_back(face, nullptr);
    }
  }
}

void OffsetFacesOp::GetRDPsWithOperationRigidity(std::set<RefDefPair, RefDefPairLessThan>& pairs) {
  if (m_offsetType != OffsetTypeSheetMetalThickness || m_interaction == nullptr) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<int32_t> faces;
  m_offsetData.GetAllOffsetFaces(faces);
  for (int32_t face : faces)
    if (lx.EntityAskGeometryClass(face) == LX_CLASS_plane) pairs.emplace(face, nullptr);
}

void OffsetFacesOp::SetupForSolve(Solver* solver) {
  // Without a configure there is no construction to carry the value.
  if (m_construction != nullptr) m_construction->SetValue(m_newValue);
  SolverEvaluate::SetupForSolve(solver);
}

ZEM::ResultType OffsetFacesOp::SetNewValue(double value) {
  m_newValue = value;
  // Shell types store a change, not a thickness. With a recorded thickness of 2 and a value of 5,
  // one moving side gets 3 and two moving sides get 1.5 each. Only the first record's thickness is
  // read, so the same change applies to all pairs. The record itself is left alone, so repeated
  // calls do not add up. The other types keep the value as given.
  if (m_offsetType == OffsetTypeShellOneSide || m_offsetType == OffsetTypeShellBothSides) {
    std::vector<const OffsetData*> records;
    // Without a record the value is kept as given.
    if (m_offsetData.GetOffsetDataArray(&records) > 0) {
      const double change = value - records.front()->GetThickness();
      m_newValue = m_offsetType == OffsetTypeShellOneSide ? change : change * 0.5;
    }
  }
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType OffsetFacesOp::GetNewValue(double& value) {
  // For shells with a record this is the change per moving side, not the thickness passed to
  // SetNewValue.
  value = m_newValue;
  return ZEM::ResultTypeSuccess;
}

void OffsetFacesOp::GetSeedData(std::vector<RefDefPair>& seeds) {
  // Only entities without an offset record are seeded here. An entity that has one is seeded by
  // the loop below, together with the other faces of its pair.
  if (m_offsetType == OffsetTypeFaces)
    for (int32_t entity : m_entities)
      if (!m_offsetData.GetOffsetDataConst(entity, nullptr)) seeds.emplace_back(entity, nullptr);
  std::vector<const OffsetData*> records;
  m_offsetData.GetOffsetDataArray(&records);
  for (const OffsetData* record : records) {
    std::vector<int32_t> faces;
    record->GetAllFaces(faces);
    for (int32_t face : faces) seeds.emplace_back(face, nullptr);
  }
  SolverEvaluate::GetSeedData(seeds);
}

// Drops what configure built, and the next AddSolverData makes a new construction. The pointer is
// only cleared, as the solver owns the object. The value, offset records, dominant sides and edge
// directions survive.
void OffsetFacesOp::ResetConfigure() {
  m_nonBlendFaces.clear();
  m_nonBlendFacesValid = false;
  m_construction = nullptr;
  SolverEvaluate::ResetConfigure();
}

bool OffsetFacesOp::Reset() {
  m_nonBlendFaces.clear();
  m_nonBlendFacesValid = false;
  ResetConfigure();
  return true;
}

bool OffsetFacesOp::GetOperationFaces(std::vector<int32_t>& faces) {
  faces.insert(faces.end(), m_entities.begin(), m_entities.end());
  return true;
}

void OffsetFacesOp::GetBodies(std::set<ZEMBody>& bodies) {
  if (m_offsetType != OffsetTypeSheetMetalThickness) {
    SolverOperation::GetBodies(bodies);
    return;
  }
  // For this type the entities are the bodies themselves.
  for (int32_t body : m_entities) bodies.insert(ZEMBody(body));
}

// Matters only for plate thickness; other types answer true and add nothing. Rigid features
// without a coordinate system are offered through their representative, while one whose coordinate
// system cannot be read or is of another kind makes the answer false and ends the search.
// Representatives gathered before that point are still appended, so a caller must look at the
// answer before using the list.
bool OffsetFacesOp::GetReplacementData(std::vector<int32_t>& features, std::vector<int32_t>&,
                                       std::vector<std::pair<int32_t, ZEMBody>>&) {
  if (m_offsetType != OffsetTypeSheetMetalThickness || m_interaction == nullptr) return true;
  const ZEM::Version version = m_interaction->GetVersion();
  bool answer = true;
  std::set<int32_t> canonical;
  for (size_t b = 0; b < m_entities.size() && answer; ++b) {
    const ZEMBody body(m_entities[b]);
    FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(body);
    std::vector<int32_t> rigid;
    // A body without parameters or without rigid features is passed over and does not make the
    // answer false.
    if (params == nullptr ||
        !body.FindFeaturesOfType(version, 0, KWM_feat_rigid_c, *params, rigid))
      continue;
    for (int32_t feature : rigid) {
      const FeatureProperties properties(KWMUtils::FeaturePropertiesAttDefOf(*params), version,
                                         feature);
      if (properties.GetAttribute() == 0) continue;
      const int32_t attribute = CoordinateSystem::FindTagFromAttribute(m_interaction, feature);
      if (attribute == 0) {
        // Features that share a representative collapse into one entry of the set.
        canonical.insert(KWMUtils::FeatAskRepresentative(*params, feature));
        continue;
      }
      // A sheet-metal feature's frame must be one the thickness change can carry.
      CSysAttribData data(attribute, m_interaction);
      if (!data.ReadAttributeData() || data.constrainingType != kThicknessChangeCSysKind) {
        answer = false;
        break;
      }
    }
  }
  features.insert(features.end(), canonical.begin(), canonical.end());
  return answer;
}

ZEM::OperationType OffsetFacesOp::GetType() const {
  switch (m_offsetType) {
    case OffsetTypeSheetMetalThickness:
      return ZEM::OperationTypeOffsetFacesPlateThickness;
    case OffsetTypeShellOneSide:
    case OffsetTypeShellBothSides:
      return ZEM::OperationTypeOffsetFacesShellThickness;
    default:
      return ZEM::OperationTypeOffsetFaces;
  }
}

void OffsetFacesOp::GetNonBlendFaces(std::vector<int32_t>& faces) {
  if (!m_nonBlendFacesValid) ComputeNonBlendFaces();
  faces = m_nonBlendFaces;
}

void OffsetFacesOp::ComputeNonBlendFaces() {
  std::set<int32_t> kept;
  if (m_offsetType == OffsetTypeFaces && m_interaction != nullptr) {
    ModelDataCache cache(m_interaction);
    LXUtils& lx = m_interaction->GetLXUtils();
    for (int32_t entity : m_entities) {
      std::vector<int32_t> unders;
      // A blend is kept only when all of its unders are offset too. If blend 7 lies on faces 3 and
      // 4, the entities {3, 7} drop 7, while {3, 4, 7} keep it.
      if (cache.EntityGetBlendUnders(entity, unders) &&
          !std::all_of(unders.begin(), unders.end(), [this](int32_t under) {
            return std::find(m_entities.begin(), m_entities.end(), under) != m_entities.end();
          }))
        continue;
      kept.insert(entity);
      std::vector<int32_t> coincident;
      if (lx.EntityIsFace(entity) &&
          KWMUtils::FaceFindCoincidentFaces(m_interaction->GetVersion(), entity, coincident,
                                            true, true))
        kept.insert(coincident.begin(), coincident.end());
    }
  }
  // The faces of the offset records are added for every type, and for shells and plates they are
  // the whole result. A blend passed over above still enters the list if a record holds it.
  std::vector<int32_t> offsetFaces;
  m_offsetData.GetAllOffsetFaces(offsetFaces);
  kept.insert(offsetFaces.begin(), offsetFaces.end());
  m_nonBlendFaces.assign(kept.begin(), kept.end());
  m_nonBlendFacesValid = true;
}

ZEM::ResultType OffsetFacesOp::GetKWMOffsetType(int32_t& type) const {
  type = m_kwmOffsetOptions[3];
  return ZEM::ResultTypeSuccess;
}

// Each unit gives a start edge, a point on it and a wanted direction. That direction is reduced to
// one side of the start edge within the profile plane, and the side is carried to the connected
// edges. A failing unit ends the work with false and leaves earlier directions in the map. True
// does not promise full cover: an edge connected to no start edge has no entry.
bool OffsetFacesOp::CalculateOffsetDirections(const std::vector<OffsetDirectionDataUnit>& units) {
  m_offsetDirections.clear();
  if (units.empty() || m_interaction == nullptr) return true;
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<int32_t> edges;
  for (int32_t entity : m_entities)
    if (lx.EntityIsEdge(entity)) edges.push_back(entity);
  bool result = true;
  for (std::size_t u = 0; u < units.size() && result; ++u) {
    const OffsetDirectionDataUnit& unit = units[u];
    const int32_t start = unit.GetEntityTag();
    Profile* profile = nullptr;
    // Directions lie in the plane of the profile holding the edge.
    if (!m_interaction->IsProfileWireEntity(start, &profile) || profile == nullptr) {
      result = false;
      break;
    }
    const Dir normal = profile->GetPlaneNormal();
    std::vector<std::pair<int32_t, int32_t>> connected;
    lx.EdgeAskConnectedEdges(start, connected);
    const std::map<int32_t, int32_t> chain(connected.begin(), connected.end());
    Dir tangent;
    if (!EdgeTangentAt(lx, start, unit.GetPosition(), tangent)) {
      result = false;
      break;
    }
    // Only the sign is used: positive means the wanted direction lies on the side of the unit
    // normal, and zero is treated like negative.
    const double side = Vec::Dot(Dir::UnitNormal(tangent, normal), unit.GetDirection());
    for (int32_t edge : edges) {
      if (!result || m_offsetDirections.size() == edges.size()) break;
      auto link = chain.find(edge);
      if (m_offsetDirections.count(edge) != 0 || link == chain.end()) continue;
      // The link tells whether the edge runs with the start edge (1) or against it (-1). If side
      // is negative, a link of 1 becomes -1 and the normal is turned round below. A link of -1
      // becomes 1 and the normal stays, since that edge's own tangent is already reversed.
      const int32_t sense = side > 0 ? link->second : -link->second;
      Vec middle;
      lx.EdgeEvalAtParameter(edge, middle);
      Dir along;
      result = EdgeTangentAt(lx, edge, middle, along);
      Dir outward = Dir::UnitNormal(along, normal);
      if (sense == -1) outward = -outward;
      m_offsetDirections[edge] = {middle, outward};
    }
    if (m_offsetDirections.size() == edges.size()) break;
  }
  return result;
}

bool OffsetFacesOp::GetOffsetDirection(int32_t edge, Vec& position, Dir& direction) const {
  auto found = m_offsetDirections.find(edge);
  // An edge that was never reached fails the check, and position and direction are left untouched.
  if (!Assertions::Check(found != m_offsetDirections.end(), "offset faces: an edge without a direction"))
    return false;
  position = found->second.first;
  direction = found->second.second;
  return true;
}

void OffsetFacesOp::GetAllOffsetFaces(std::vector<int32_t>& faces) const {
  faces.clear();
  m_offsetData.GetAllOffsetFaces(faces);
}

bool OffsetFacesOp::GetOffsetDataForFace(int32_t face,
                                         std::vector<const OffsetData*>& records) const {
  return m_offsetData.GetOffsetDataConst(face, &records);
}

double OffsetFacesOp::GetFaceThickness(int32_t face) const {
  std::vector<const OffsetData*> records;
  if (!m_offsetData.GetOffsetDataConst(face, &records) || records.size() != 1) return 0.0;
  return records.front()->GetThickness();
}

// After CalculateDominantPlateSides, side 1 of a plate decided for side 2 is the toolkit's side 2,
// because the record was exchanged.
void OffsetFacesOp::GetSide1Faces(std::vector<int32_t>& faces) const {
  faces.clear();
  std::vector<const OffsetData*> records;
  m_offsetData.GetOffsetDataArray(&records);
  for (const OffsetData* record : records)
    faces.insert(faces.end(), record->GetSide1Faces().begin(), record->GetSide1Faces().end());
}

// Appends without clearing, unlike GetSide1Faces. A record with side 1 {5, 6} and side 2 {8, 9}
// gives (8, 5) and (9, 5), so face 6 appears in no pair.
void OffsetFacesOp::GetSide2ToSide1FacePairs(std::vector<std::pair<int32_t, int32_t>>& pairs) const {
  std::vector<const OffsetData*> records;
  m_offsetData.GetOffsetDataArray(&records);
  for (const OffsetData* record : records) {
    if (record->GetSide1Faces().empty()) continue;
    for (int32_t face : record->GetSide2Faces())
      pairs.emplace_back(face, record->GetSide1Faces().front());
  }
}

}  // namespace ZEMUNIT015
