/*
 * Turns profile wires into swept sheets for an update and back into wires afterwards.
 * PrepareProfilesForUpdate either jumps back to a recorded swept state or sweeps afresh,
 * collecting entities, saving circle orientations and sweeping body by body. Each sweep feeds
 * m_mapping, which RevertSweptProfiles later reads to find the bodies to undo. The partition
 * marks, the request and the backup mapping belong together: they outlast a revert and go only
 * with Clear.
 */
#include "update/ProfileSweepManager.h"

#include <algorithm>
#include <map>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/DependentChamferConnection.h"
#include "edits/EntityHandle.h"
#include "foundation/PartTransmit.h"
#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {
constexpr double kSweepDistance = 0.1;
// The entity handle linking a wire body and the edges split off it.
constexpr int32_t kSplitHandleType = 999;
constexpr int32_t kSplitHandleIdentifier = 1;
constexpr const char* kMainDiagnosticFile = "main.q_t";
constexpr const char* kSplitDiagnosticFile = "split.q_t";

}  // namespace

// The marks are owned, so they have to be deleted before their tags are lost with the list.
ProfileSweepManager::~ProfileSweepManager() { Clear(); }

void ProfileSweepManager::Clear() {
  m_mapping.Clear();
  m_sweptRequest.clear();
  m_backup.Clear();
  LXUtils lx;
  for (int32_t mark : m_sweptPMarks) lx.PmarkDelete(mark);
  m_circularEdges.clear();
  m_sweptPMarks.clear();
  Interaction::ClearSweptProfileEdges(m_session);
}

// Reuse needs recorded marks and a request contained in the recorded one. With {3, 5, 8} recorded,
// {3, 8} jumps back to the marks while {3, 9} sweeps again. The size test merely spares the
// includes walk when the new request is larger.
bool ProfileSweepManager::PrepareProfilesForUpdate(const std::set<int32_t>& entities, bool noReuse,
                                                   ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  if (!m_session->HasProfiles()) return true;
  if (!noReuse && !m_sweptPMarks.empty() && entities.size() <= m_sweptRequest.size() &&
      std::includes(m_sweptRequest.begin(), m_sweptRequest.end(), entities.begin(),
                    entities.end())) {
    LXUtils lx;
    for (int32_t mark : m_sweptPMarks)
      if (lx.PmarkGoto(mark, nullptr, nullptr, nullptr) == 0) return false;
    // The last revert emptied m_mapping, so the copy taken when the marks were made is put back.
    // The saved circle data was never cleared and still fits this state.
    m_mapping = m_backup;
    return true;
  }
  return ResweepProfiles(entities, !noReuse, result);
}

// Starts from an empty state, so marks of an earlier sweep never survive beside a new mapping. A
// body that fails to sweep ends the run before any mark is made.
bool ProfileSweepManager::ResweepProfiles(const std::set<int32_t>& entities, bool recordMarks,
                                          ZEM::ResultType& result) {
  Clear();
  m_sweptRequest = entities;
  const bool selfCrossing = m_session->GetAllowSelfIntersectingProfileBodies();
  std::set<int32_t> collected;
  std::set<int32_t> chamferFaces;
  CollectEntitiesToSweep(selfCrossing, entities, collected, &chamferFaces);
  // Has to precede the sweeps: ReorientCircularEdges compares against the circles as they are now.
  SaveCircularEdgeOrientationData(collected);

  LXUtils& lx = m_session->GetLXUtils();
  // An empty list stands for the whole body.
  std::map<ZEMBody, std::vector<int32_t>> bodies;
  for (int32_t tag : collected) {
    if (!lx.EntityIsEdge(tag)) continue;
    const ZEMBody body = m_session->EntityGetParentBody(tag);
    if (m_session->GetProfile(body, true) == nullptr) continue;
    // The lookup itself creates the entry, even if no edge is then added. Edges 11 and 12 of one
    // body give the list {11, 12} when self-crossing profiles are allowed, and otherwise an empty
    // list.
    std::vector<int32_t>& edges = bodies[body];
    if (selfCrossing) edges.push_back(tag);
  }
  for (const auto& [body, edges] : bodies) {
    EntityPairs splitPairs;
    EntityPairs sweepPairs;
    const bool swept = SweepWirebodyEdges(body, edges, splitPairs, sweepPairs, result);
    // Added before the failure test, so a body whose sweep failed is also listed among the swept
    // bodies.
    m_mapping.AddSweptBody(body, splitPairs, sweepPairs);
    if (!swept) {
      result = ZEM::ResultTypeFailure;
      return false;
    }
  }
  // Without marks IsEmpty stays true, and the next PrepareProfilesForUpdate is bound to sweep
  // again.
  if (!recordMarks) return true;
  // Several bodies can share a partition; the set gives each partition a single mark.
  std::set<int32_t> partitions;
  for (const auto& entry : bodies) partitions.insert(GetEntityPartition(entry.first.GetTag()));
  for (int32_t partition : partitions) {
    const int32_t mark =
        lx.PartitionMakePmark(partition, nullptr, nullptr, nullptr, false, false, false);
    if (mark == 0) {
      // Marks of only some partitions would reuse a half-swept state: record none.
      for (int32_t made : m_sweptPMarks) lx.PmarkDelete(made);
      m_sweptPMarks.clear();
      break;
    }
    m_sweptPMarks.push_back(mark);
  }
  // Also copied when the marks were dropped above. That does no harm, because reuse tests the
  // marks before it looks at the backup.
  m_backup = m_mapping;
  Interaction::AddSweptProfileEdges(m_session, m_mapping.GetWireEdges());
  return true;
}

// Widens the request to what has to be swept with it. The steps build on each other: seeds,
// entities tied by relations, configured connections, chamfers, then adjoining edges.
void ProfileSweepManager::CollectEntitiesToSweep(bool selfCrossing,
                                                 const std::set<int32_t>& requested,
                                                 std::set<int32_t>& collected,
                                                 std::set<int32_t>* chamferFaces) {
  collected = requested;
  if (OperationsManager* operations = m_session->GetOperationsManager()) {
    std::vector<RefDefPair> seeds;
    operations->GetSeedData(seeds);
    for (const RefDefPair& seed : seeds) collected.insert(seed.first);
  }
  // Whole bodies are swept in this case, so neighbouring edges need no collecting.
  if (!selfCrossing) return;
  CollectConnectedProfileEntities(requested, collected);
  const ConfigureConnectionArray& connections =
      m_session->GetUpdateManager()->GetConfigureConnections();
  collected = connections.GetAllConnectedEntities(collected, m_session, nullptr);

  LXUtils& lx = m_session->GetLXUtils();
  // Kept apart from collected, so that entities found here are not themselves searched for
  // chamfers by the running loop.
  std::vector<int32_t> extra;
  for (int32_t entity : collected) {
    ConfigureConnectionArray::ConnectionList chamfers;
    connections.GetDependentObjectsOfType(entity, ConfigureConnectionTypeDependentChamfer,
                                          &chamfers);
    for (const ConfigureConnection* connection : chamfers) {
      const ChamferDataUnit& chamfer =
          static_cast<const DependentChamferConnection*>(connection)->GetChamferData();
      extra.push_back(chamfer.GetChamferEntity());
      if (chamferFaces != nullptr) chamferFaces->insert(chamfer.GetChamferEntity());
      ChamferDataUnit::OffsetChamferConfigurationType type =
          ChamferDataUnit::OffsetChamferConfigurationNone;
      int32_t configuration = 0;
      chamfer.GetOffsetChamferConfigurationData(type, configuration, nullptr);
      // Only for the second configuration is the value used as an edge, which then brings along
      // the edges at its vertices.
      if (type != ChamferDataUnit::OffsetChamferConfigurationSecond) continue;
      extra.push_back(configuration);
      std::vector<int32_t> edges;
      lx.EdgeAskEdgesAtVertices(configuration, edges, nullptr);
      extra.insert(extra.end(), edges.begin(), edges.end());
    }
  }
  collected.insert(extra.begin(), extra.end());

  // The copy limits the widening to one step. In a chain of edges a, b, c with only a collected, b
  // is added through the shared vertex but c is not.
  const std::vector<int32_t> snapshot(collected.begin(), collected.end());
  for (int32_t entity : snapshot) {
    std::vector<int32_t> edges;
    if (lx.EntityIsEdge(entity))
      lx.EdgeAskEdgesAtVertices(entity, edges, nullptr);
    else if (lx.EntityIsVertex(entity))
      lx.VertexAskEdges(entity, edges, nullptr);
    collected.insert(edges.begin(), edges.end());
  }
}

// Walks outwards in waves from the seeds, the collected entities and the request, following
// symmetric and offset relations and equivalence classes. The walk ends because a wave holds only
// pairs that no earlier wave held.
void ProfileSweepManager::CollectConnectedProfileEntities(const std::set<int32_t>& requested,
                                                          std::set<int32_t>& collected) {
  if (!m_session->HasProfiles()) return;
  std::vector<RefDefPair> work;
  if (OperationsManager* operations = m_session->GetOperationsManager())
    operations->GetSeedData(work);
  for (int32_t entity : collected) work.emplace_back(entity, nullptr);
  for (int32_t entity : requested) work.emplace_back(entity, nullptr);
  std::set<RefDefPair, RefDefPairLessThan> visited;
  std::set<EquivalenceClass*> visitedClasses;
  LXUtils& lx = m_session->GetLXUtils();

  while (!work.empty()) {
    // The whole wave is marked before any of it is expanded, so its members cannot queue one
    // another again.
    visited.insert(work.begin(), work.end());
    std::vector<RefDefPair> next;
    auto candidate = [&](const RefDefPair& pair) {
      if (pair.first == 0 || visited.count(pair) != 0) return;
      collected.insert(pair.first);
      next.push_back(pair);
    };
    for (const RefDefPair& pair : work) {
      const int32_t edge = pair.first;
      // Other entities may be collected as partners, but the walk does not continue through them.
      if (!lx.EntityIsEdge(edge) || !m_session->IsProfileWireEntity(edge, nullptr)) continue;
      Reference* reference = m_session->FindInReferenceMap(pair, false);
      if (reference == nullptr) continue;
      std::vector<Relation*> relations;
      reference->GetRelations(relations);
      EquivalenceClass* equivalenceClass = reference->GetEquivalenceClass(0);
      if (equivalenceClass != nullptr) equivalenceClass->FindRelations(relations);
      for (Relation* relation : relations) {
        if (relation->GetType() != ZEM::RelationTypeSymmetric &&
            relation->GetType() != ZEM::RelationTypeOffset)
          continue;
        int count = 0;
        std::vector<RefDefPair> firsts;
        std::vector<RefDefPair> seconds;
        relation->GetPairsThatSatisfyRelation(count, firsts, seconds);
        // The edge can stand on either side of a pair. For edge 5, the pairs (5, 9) and (2, 5)
        // propose 9 and 2.
        for (size_t i = 0; i < firsts.size() && i < seconds.size(); ++i) {
          if (firsts[i].first == edge) candidate(seconds[i]);
          if (seconds[i].first == edge) candidate(firsts[i]);
        }
      }
      // The order of the tests matters: a relaxed member stops before the insert, so the class is
      // not marked as visited and another member can still open it. Once opened, a class is not
      // walked again.
      if (equivalenceClass != nullptr &&
          !FoundDataMember::IsMembershipRelaxed(reference, equivalenceClass) &&
          visitedClasses.insert(equivalenceClass).second) {
        for (Object* member : equivalenceClass->GetMembers())
          if (auto* memberReference = dynamic_cast<Reference*>(member))
            candidate(memberReference->GetRefDefPair());
      }
    }
    work.swap(next);
  }
}

// Records sense, centre and axis of each entity lying on a circle and skips the rest. The list is
// appended to, and relies on the Clear at the start of ResweepProfiles to begin empty.
void ProfileSweepManager::SaveCircularEdgeOrientationData(const std::set<int32_t>& entities) {
  LXUtils& lx = m_session->GetLXUtils();
  for (int32_t tag : entities) {
    if (lx.TopolAskGeometryClass(tag) != LX_CLASS_circle) continue;
    CircularEdgeOrientationData record;
    record.edge = tag;
    record.sense = lx.TopolIsReversed(tag) ? 1 : -1;
    Vec axis;
    Vec reference;
    double centre[3] = {};
    double radius = 0;
    lx.CircleAsk(lx.EntityAskGeometry(tag), axis, reference, centre, radius);
    record.centre = Vec(centre[0], centre[1], centre[2]);
    record.axis = Dir(axis);
    m_circularEdges.push_back(record);
  }
}

// Compares the circular edges with their saved records and replaces circles that differ. Edges
// that no longer exist or have no geometry are passed over without counting as failures; the first
// refused replacement ends the loop.
bool ProfileSweepManager::ReorientCircularEdges() {
  LXUtils& lx = m_session->GetLXUtils();
  bool ok = true;
  for (size_t i = 0; ok && i < m_circularEdges.size(); ++i) {
    const CircularEdgeOrientationData& record = m_circularEdges[i];
    if (!lx.EntityIs(record.edge)) continue;
    const int32_t circle = lx.EntityAskGeometry(record.edge);
    if (circle == 0) continue;
    Vec axis;
    Vec reference;
    double centre[3] = {};
    double radius = 0;
    lx.CircleAsk(circle, axis, reference, centre, radius);
    const int32_t sense = lx.TopolIsReversed(record.edge) ? 1 : -1;
    // An edge saved with sense -1 that now reads as reversed gives 1, and so gets a new circle
    // even if centre and axis agree.
    if (sense == record.sense &&
        Vec::IsCoincident(Vec(centre[0], centre[1], centre[2]), record.centre) &&
        Vec::IsCoincident(axis, record.axis))
      continue;
    const Dir referenceDirection(reference);
    // Radius and reference direction come from the circle now on the edge, not from the record,
    // which holds neither.
    const int32_t replacement = lx.CreateGeometry(
        LX_CLASS_circle, lx.EntityAskPartition(record.edge), nullptr, &record.centre, &record.axis,
        &radius, nullptr, nullptr, &referenceDirection);
    if (replacement != 0) ok = lx.EdgeReplaceCircle(record.edge, replacement, record.sense);
  }
  return ok;
}

// Sweeps a wire body along its profile's plane normal, either whole or only the listed edges after
// splitting them off. splitPairs is filled only by a split, sweepPairs by the sweep itself.
bool ProfileSweepManager::SweepWirebodyEdges(const ZEMBody& body, const std::vector<int32_t>& edges,
                                             EntityPairs& splitPairs, EntityPairs& sweepPairs,
                                             ZEM::ResultType& result) {
  if (!body.IsOfType5604()) return false;
  Profile* profile = m_session->GetProfile(body, true);
  if (profile == nullptr) {
    result = ZEM::ResultTypeFailure;
    return false;
  }
  const Dir normal = profile->GetPlaneNormal();
  const ZEM::Version version = m_session->GetVersion();
  ZEMBody toSweep = body;
  // Only a true part of the body is split off. For a body of 6 edges, a list of 2 splits, while an
  // empty list or all 6 sweeps the body itself.
  if (!edges.empty() && static_cast<int32_t>(edges.size()) != body.GetEdges(version, nullptr)) {
    std::vector<ZEMBody> remaining;
    std::vector<ZEMBody> removed;
    if (!m_session->GetLXUtils().EdgeRemoveToBodies(version, edges, true, remaining, removed,
                                                    splitPairs,
                                                    m_session->GetReferenceAttDefTag()) ||
        removed.empty()) {
      // A failure already reported by result is kept rather than overwritten.
      if (result == ZEM::ResultTypeSuccess) result = ZEM::ResultTypeFailure;
      return false;
    }
    toSweep = removed.front();
    // RevertSweptProfiles finds the split-off body again through this construction link, and
    // expects exactly one per body.
    result = body.AddConstruction(version, toSweep.GetTag());
    if (result != ZEM::ResultTypeSuccess) {
      // Both bodies kept for diagnosis, in the temporary folder.
      TransmitBodyToFile(version, body.GetTag(), GetTempFilePath(kMainDiagnosticFile));
      TransmitBodyToFile(version, toSweep.GetTag(), GetTempFilePath(kSplitDiagnosticFile));
      return false;
    }
    // The handle ties the two bodies for later lookups; a refused handle does not stop the sweep.
    ZEM::ResultType linked = ZEM::ResultTypeSuccess;
    EntityHandle::DoMakeEntityHandle(version, {body.GetFirstEdge(), toSweep.GetFirstEdge()},
                                     kSplitHandleType, kSplitHandleIdentifier, &linked);
  }
  const bool swept = SweepWireBodyToSheet(m_session, toSweep, normal, kSweepDistance, sweepPairs);
  if (!swept && result == ZEM::ResultTypeSuccess) result = ZEM::ResultTypeFailure;
  return swept;
}

// Undoes the sweeps body by body, rejoins split-off parts and then corrects the circles. The first
// failure stops the loop, leaving the later bodies as they are. Marks, backup and circle data are
// kept, so the recorded state can be used again.
bool ProfileSweepManager::RevertSweptProfiles() {
  const ZEM::Version version = m_session->GetVersion();
  LXUtils& lx = m_session->GetLXUtils();
  bool ok = true;
  // The loop holds references into m_mapping, which is why the mapping is cleared only after it.
  for (const auto& [body, splitPairs] : m_mapping.GetSweptBodies()) {
    ZEMBody swept = body;
    // A body still of type 5604 is taken as the wire left behind by a split, so the sheet to
    // revert is its construction. Any other body was swept itself.
    if (body.IsOfType5604()) {
      const std::vector<int32_t> constructions = body.GetConstructions(version);
      if (constructions.size() != 1) {
        ok = false;
        break;
      }
      swept = ZEMBody(constructions.front());
    }
    if (!RevertSweptBodyToWire(m_session, swept)) {
      ok = false;
      break;
    }
    // A body swept whole has nothing to be joined to.
    if (swept == body) continue;
    ZEM::ResultType detached = ZEM::ResultTypeSuccess;
    body.DetachConstructions(version, true, &detached);
    EntityPairs live;
    // The update may have removed entities, and a pair is usable only while both sides exist. Of
    // (11, 21) and (12, 22), losing 22 leaves the first pair to knit. With no pair left, the
    // bodies are combined without knitting.
    for (const auto& pair : splitPairs)
      if (lx.EntityIs(pair.first) && lx.EntityIs(pair.second)) live.push_back(pair);
    ok = !live.empty() ? lx.BodyKnit(body.GetTag(), live)
                       : body.CombineRegions(version, swept.GetTag());
    if (!ok) break;
  }
  if (!ok) {
    m_mapping.Clear();
    return false;
  }
  // Runs once all bodies are wires again, since reverting is what can turn a circle over.
  ok = ReorientCircularEdges();
  m_mapping.Clear();
  return ok;
}

// Also true when no marks are recorded.
bool ProfileSweepManager::TestCheckPMarks() {
  LXUtils lx;
  for (int32_t mark : m_sweptPMarks)
    if (!lx.PmarkIs(mark)) return false;
  return true;
}

// Performs a real sweep but drops both pair lists. m_mapping does not learn of it, so
// RevertSweptProfiles will not undo it.
bool ProfileSweepManager::TestSweepWirebodyEdges(const ZEMBody& body,
                                                 const std::vector<int32_t>& edges) {
  EntityPairs splitPairs;
  EntityPairs sweepPairs;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  return SweepWirebodyEdges(body, edges, splitPairs, sweepPairs, result);
}

}  // namespace ZEMUNIT015
