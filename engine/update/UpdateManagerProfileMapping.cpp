// Profile entities and their swept counterparts while profiles are swept for an update: the
// queries that translate between the two, and what builds on them.
#include <cmath>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ReblendChain.h"
#include "configure/base/ReblendChainArray.h"
#include "edits/ModelStageTimer.h"
#include "foundation/NotBuilt.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Looks up tags in the mapping data owned by m_profileSweepManager, where a zero counterpart means
// that the tag has none. The EntityIs queries report a counterpart through an optional pointer,
// while the MapTo functions overwrite the tag they are given, and the vector and chain overloads
// build on the single-tag ones. Before a mapping exists, the profile edge and vertex queries fall
// back to the session's wire test, but the MapTo functions leave their input as it is.
// DuplicateSweptEntities and the vertex ambiguity test are built on these lookups, and
// TestPrepareProfilesForUpdate passes its work on to the sweep manager.
constexpr int kDuplicateSweptEntitiesStage = 278;

// The counterpart out when asked for; true for a key with a non-zero counterpart.
bool Answer(int32_t counterpart, int32_t* out) {
  if (out != nullptr) *out = counterpart;
  return counterpart != 0;
}

// A tag without a counterpart keeps its value, so callers can go on using it whatever is returned.
bool Replace(int32_t counterpart, int32_t& tag) {
  if (counterpart == 0) return false;
  tag = counterpart;
  return true;
}

}  // namespace

const ProfileMappingData& UpdateManager::GetProfileMappingData() const {
  return m_profileSweepManager.GetProfileMappingData();
}

// Serves as the fallback while the mapping is empty. The class test comes first because the
// session's wire test is not told whether an edge or a vertex is wanted.
bool UpdateManager::EntityIsProfileEntityOfClass(int32_t entity, bool edge) const {
  if (m_profilesOfBodies.empty()) return false;
  LXUtils& lx = m_session->GetLXUtils();
  if (edge ? !lx.EntityIsEdge(entity) : !lx.EntityIsVertex(entity)) return false;
  return m_session->IsProfileWireEntity(entity, nullptr);
}

// True does not promise a swept face: with an empty mapping a profile edge gives true while
// sweptFace stays 0. Once the mapping has entries, it alone decides, and an edge missing from it
// gives false.
bool UpdateManager::EntityIsProfileEdge(int32_t entity, int32_t* sweptFace) const {
  if (sweptFace != nullptr) *sweptFace = 0;
  const ProfileMappingData& mapping = GetProfileMappingData();
  if (mapping.IsEmpty()) return EntityIsProfileEntityOfClass(entity, true);
  return Answer(mapping.SweptFaceOf(entity), sweptFace);
}

// Follows the same two stages as EntityIsProfileEdge, so a true answer may come with sweptEdge at
// 0.
bool UpdateManager::EntityIsProfileVertex(int32_t entity, int32_t* sweptEdge) const {
  if (sweptEdge != nullptr) *sweptEdge = 0;
  const ProfileMappingData& mapping = GetProfileMappingData();
  if (mapping.IsEmpty()) return EntityIsProfileEntityOfClass(entity, false);
  return Answer(mapping.SweptEdgeOf(entity), sweptEdge);
}

// Swept faces are known only through the mapping, so an empty one gives false and there is no wire
// test to fall back on.
bool UpdateManager::EntityIsProfileSweptFace(int32_t face, int32_t* profileEdge) const {
  if (profileEdge != nullptr) *profileEdge = 0;
  const ProfileMappingData& mapping = GetProfileMappingData();
  return !mapping.IsEmpty() && Answer(mapping.ProfileEdgeOf(face), profileEdge);
}

bool UpdateManager::EntityIsProfileSweptEdge(int32_t edge, int32_t* profileVertex) const {
  if (profileVertex != nullptr) *profileVertex = 0;
  const ProfileMappingData& mapping = GetProfileMappingData();
  return !mapping.IsEmpty() && Answer(mapping.ProfileVertexOf(edge), profileVertex);
}

// The vertex query runs only after the edge query has failed, and it resets swept to 0 first, so
// nothing is left over from the first attempt.
bool UpdateManager::EntityIsProfileEdgeOrVertex(int32_t entity, int32_t* swept) const {
  return EntityIsProfileEdge(entity, swept) || EntityIsProfileVertex(entity, swept);
}

bool UpdateManager::EntityIsProfileSweptFaceOrEdge(int32_t entity, int32_t* profile) const {
  return EntityIsProfileSweptFace(entity, profile) || EntityIsProfileSweptEdge(entity, profile);
}

// Unlike EntityIsProfileEdge, this returns false for a genuine profile edge while the mapping is
// empty, as there is no face to put in its place.
bool UpdateManager::MapToSweptFaceIfEntityIsProfileEdge(int32_t& tag) const {
  const ProfileMappingData& mapping = GetProfileMappingData();
  return !mapping.IsEmpty() && Replace(mapping.SweptFaceOf(tag), tag);
}

bool UpdateManager::MapToSweptEdgeIfEntityIsProfileVertex(int32_t& tag) const {
  const ProfileMappingData& mapping = GetProfileMappingData();
  return !mapping.IsEmpty() && Replace(mapping.SweptEdgeOf(tag), tag);
}

bool UpdateManager::MapToProfileEdgeIfEntityIsSweptFace(int32_t& tag) const {
  const ProfileMappingData& mapping = GetProfileMappingData();
  return !mapping.IsEmpty() && Replace(mapping.ProfileEdgeOf(tag), tag);
}

bool UpdateManager::MapToProfileVertexIfEntityIsSweptEdge(int32_t& tag) const {
  const ProfileMappingData& mapping = GetProfileMappingData();
  return !mapping.IsEmpty() && Replace(mapping.ProfileVertexOf(tag), tag);
}

// Works element by element, keeping size and order, so indices into the vector stay valid. If only
// 11 has a swept face, 50, then {10, 11, 12} becomes {10, 50, 12} and the result is true. One
// mapped tag is enough for true.
bool UpdateManager::MapToSweptFacesIfEntitiesAreProfileEdges(std::vector<int32_t>& tags) const {
  bool mapped = false;
  for (int32_t& tag : tags)
    if (MapToSweptFaceIfEntityIsProfileEdge(tag)) mapped = true;
  return mapped;
}

bool UpdateManager::MapToProfileEdgesIfEntitiesAreSweptFaces(std::vector<int32_t>& tags) const {
  bool mapped = false;
  for (int32_t& tag : tags)
    if (MapToProfileEdgeIfEntityIsSweptFace(tag)) mapped = true;
  return mapped;
}

// With a mapping present, out is rebuilt from the radius and the blend faces alone. It is reset
// before the radius is read from in, so in and out must be different objects.
bool UpdateManager::MapToSweptFacesIfEntitiesAreProfileEdges(const ReblendChain& in,
                                                             ReblendChain& out) const {
  if (GetProfileMappingData().IsEmpty()) {
    out = in;
    return false;
  }
  std::vector<int32_t> faces;
  in.GetBlendFaces(&faces);
  const bool mapped = MapToSweptFacesIfEntitiesAreProfileEdges(faces);
  out = ReblendChain();
  out.SetRadius(in.GetRadius());
  out.SetFaceArray(faces);
  return mapped;
}

// Adds to out without clearing it, and adds nothing while the mapping is empty. The return value
// speaks only of the entities that dependent chains lie under, not of the independent chains
// copied first.
bool UpdateManager::MapToSweptFacesIfEntitiesAreProfileEdges(const ReblendChainArray& in,
                                                             ConfigureConnectionArray& out) const {
  if (GetProfileMappingData().IsEmpty()) return false;
  for (const ReblendChain* chain : in.GetChains()) {
    if (chain == nullptr) continue;
    ReblendChain mapped;
    MapToSweptFacesIfEntitiesAreProfileEdges(*chain, mapped);
    std::vector<int32_t> added;
    out.AddReblendChain(mapped, added);
  }
  bool result = false;
  const std::vector<ReblendChain*>& dependents = in.GetDependentChains();
  for (const auto& [entity, positions] : in.GetDependentChainsByUnder()) {
    // The map key cannot be changed, so a copy is mapped. If it has no swept face, it still holds
    // the original entity for the call that adds the dependent chain.
    int32_t under = entity;
    const bool swept = MapToSweptFaceIfEntityIsProfileEdge(under);
    if (swept) result = true;
    for (int position : positions) {
      // Positions index the dependent chain array. One that is out of range or leads to a null
      // chain is passed over, and the others for the same entity are still added.
      if (position < 0 || static_cast<size_t>(position) >= dependents.size() ||
          dependents[position] == nullptr)
        continue;
      std::vector<int32_t> faces;
      // The faces of a dependent chain are mapped only when the entity it lies under was mapped
      // too; otherwise they are handed on unchanged.
      if (swept) {
        ReblendChain mapped;
        MapToSweptFacesIfEntitiesAreProfileEdges(*dependents[position], mapped);
        mapped.GetBlendFaces(&faces);
      } else {
        dependents[position]->GetBlendFaces(&faces);
      }
      out.AddDependentReblendChain(under, faces);
    }
  }
  return result;
}

bool UpdateManager::MapToSweptFacesAndEdgesIfEntitiesAreProfileEdgesAndVertices(
    EntityChanges& changes) {
  return changes.ReplaceProfileEntitiesWithSweptEntities(this);
}

// The tag is a by-value copy, so the mapping rewrites only that copy, and a tag that is no swept
// face comes back as given.
int32_t UpdateManager::MapSweptFaceToProfileEdgeOrSelf(int32_t tag) const {
  MapToProfileEdgeIfEntityIsSweptFace(tag);
  return tag;
}

// An ordinary entity is returned as itself. A profile edge or vertex gives its swept counterpart,
// or false with out at 0 when the mapping is still empty and there is nothing to apply a face
// change to.
bool UpdateManager::GetEntityForFaceChange(int32_t entity, int32_t& out) const {
  if (!EntityIsProfileEdge(entity, &out) && !EntityIsProfileVertex(entity, &out)) {
    out = entity;
    return true;
  }
  return out != 0;
}

// The blend chains are read from m_configureConnections and their swept versions are added to the
// argument. The three other kinds of connection are then duplicated within the argument itself.
void UpdateManager::DuplicateSweptEntities(ConfigureConnectionArray& connections) {
  ModelStageTimer stage(m_session, kDuplicateSweptEntitiesStage);
  MapToSweptFacesIfEntitiesAreProfileEdges(m_configureConnections.GetReblendChainArray(),
                                           connections);
  connections.DuplicateSweptDependentChamferConnections(this);
  connections.DuplicateSweptIdenticalECConnections(this);
  connections.DuplicateSweptOffsetRelationConnections(this);
}

// Asks whether the two profile edges at the vertex, with their pending changes applied, fail to
// fix its position by themselves. Any number of profile edges other than two gives false, and a
// bcurve at either side gives true without looking at the changes.
bool UpdateManager::VertexPositionIsAmbiguousAfterEdgeTransform(
    int32_t vertex, const std::map<int32_t, ChangedGeomData>* changes, bool mapToSwept) const {
  LXUtils& lx = m_session->GetLXUtils();
  std::vector<int32_t> all;
  lx.VertexAskEdges(vertex, all, nullptr);
  std::vector<int32_t> edges;
  for (int32_t edge : all)
    if (EntityIsProfileEdge(edge, nullptr)) edges.push_back(edge);
  if (edges.size() != 2) return false;
  const int32_t classes[2] = {lx.TopolAskGeometryClass(edges[0]),
                              lx.TopolAskGeometryClass(edges[1])};
  if (classes[0] == LX_CLASS_bcurve || classes[1] == LX_CLASS_bcurve) return true;

  const std::map<int32_t, ChangedGeomData>& map =
      changes != nullptr ? *changes : m_changedGeomDataMap;
  // keys and edges stay parallel: keys[i] finds the recorded change, which may be filed under the
  // swept face, while the geometry is always read from edges[i].
  std::vector<int32_t> keys = edges;
  if (mapToSwept) MapToSweptFacesIfEntitiesAreProfileEdges(keys);
  Vec positions[2];
  Dir directions[2];
  double radii[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    Xform transform;
    double radiusChange = 0;
    if (const auto found = map.find(keys[i]); found != map.end()) {
      const ChangedGeomData& change = found->second;
      if (change.GetChange() & ChangedGeomData::kTransform) {
        double matrix[4][4];
        change.GetTransform(matrix);
        Xform::SetFromMatrix4x4(transform, &matrix[0][0]);
      }
      if (change.GetChange() & ChangedGeomData::kRadius) radiusChange = change.GetRadius();
    }
    lx.GetAnalyticData(edges[i], nullptr, &transform, &positions[i], &directions[i], &radii[i],
                       nullptr, nullptr, nullptr, nullptr);
    // The recorded radius is a difference, not a new value: a circle of radius 5 with a recorded 1
    // is tested as 6.
    radii[i] += radiusChange;
  }
  // Coincident lines share more than one point and so do not settle the vertex. Two different
  // lines give false.
  if (classes[0] == LX_CLASS_line && classes[1] == LX_CLASS_line)
    return AreLinesCoincident(positions[0], directions[0], positions[1], directions[1]);
  const bool firstIsLine = classes[0] == LX_CLASS_line && classes[1] == LX_CLASS_circle;
  const bool secondIsLine = classes[1] == LX_CLASS_line && classes[0] == LX_CLASS_circle;
  if (firstIsLine || secondIsLine) {
    const int line = firstIsLine ? 0 : 1;
    const int circle = 1 - line;
    const double distance =
        DistancePointToLine(positions[circle], positions[line], directions[line]);
    // Only tangency gives a single point. With radius 5, a line at distance 5 from the centre
    // gives false, while one at distance 3 cuts the circle twice and gives true.
    return !DoubleEqual(distance, radii[circle], LooseTolerance);
  }
  const Vec between(positions[0].x - positions[1].x, positions[0].y - positions[1].y,
                    positions[0].z - positions[1].z);
  // For radii 5 and 2, a distance of 3 touches inside and 7 touches outside, and both give false.
  // A distance of 4 gives two crossings and therefore true.
  const double distance = std::sqrt(Vec::Dot(between, between));
  // Touching inside is told apart whichever circle is the larger.
  return !DoubleEqual(distance, std::fabs(radii[0] - radii[1]), LooseTolerance) &&
         !DoubleEqual(distance, radii[0] + radii[1], LooseTolerance);
}

bool UpdateManager::TestPrepareProfilesForUpdate(const std::set<int32_t>& entities,
                                                 ZEM::ResultType& result) {
  // Tells the sweep manager not to reuse during a snap update or while the solver takes its update
  // in steps.
  const bool noReuse =
      m_snapUpdateInProgress || (m_solver != nullptr && m_solver->IsDoingSteppedUpdate());
  return m_profileSweepManager.PrepareProfilesForUpdate(entities, noReuse, result);
}

}  // namespace ZEMUNIT015
