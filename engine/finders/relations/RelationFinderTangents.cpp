// How a wanted tangent between two adjacent faces A and B is held: by fixing the one further
// face C that B is tangent to, or by fixing a virtual vertex at the pivot of the edge A-B when B
// is tangent to nothing else; and the ortho-lock test of planar faces.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <vector>

#include "configure/base/ConfigureOptions.h"
#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderClusterData.h"
#include "finders/relations/RelationFinderInfo.h"
#include "finders/relations/RelationFinderInputData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "session/Interaction.h"
#include "solver/constructions/PivotVertexData.h"
#include "solver/constructions/VirtualVertexFoundation.h"

namespace ZEMUNIT015 {

namespace {

bool IsAxialClass(int32_t surfaceClass) {
  return surfaceClass == LX_CLASS_cyl || surfaceClass == LX_CLASS_cone;
}

// Geometry a fixed virtual vertex can be held by: analytic surfaces, lines and circles.
bool IsFixableDefiningClass(int32_t geometryClass) {
  // The first test is a numeric range, so it depends on the kernel numbering its analytic surface
  // classes without a gap of another kind between plane and torus.
  return (geometryClass >= LX_CLASS_plane && geometryClass <= LX_CLASS_torus) ||
         geometryClass == LX_CLASS_line || geometryClass == LX_CLASS_circle;
}

}  // namespace

// Goes through the wanted tangents between adjacent faces and hands each one that still needs
// holding to ProcessAdjacentTangent. Faces fixed for one record are marked in run, so later
// records that touch them are skipped by the IsFixed tests below.
ZEM::ResultType RelationFinder::ProcessAdjacentTangents(RelationFinderInfo& run,
                                                        FoundRelationDataArray& found) {
  // A second run for the searches around a single face. It takes over the plain entities, options
  // and level of run, leaving the fixed pairs out of its processed data, so that its vary data can
  // be changed without touching run.
  RelationFinderInfo local(m_interaction, nullptr);
  local.GetEnvironmentData().AddPlainEntitiesExcept(run.GetEnvironmentData(), {});
  RelationFinderInfo::RefDefPairSet fixed;
  run.GetFixedRefDefPairs(fixed);
  local.GetProcessedData().AddPlainEntitiesExcept(run.GetProcessedData(), fixed);
  local.GetFindRelationsOptions() = run.GetFindRelationsOptions();
  local.SetLevel(run.GetLevel());

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // By index: the analysis of one record may add records to found.
  for (int p = 0; p < found.GetSize() && result == ZEM::ResultTypeSuccess; ++p) {
    bool abort = false;
    ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionRelationFinderLoop3, abort);
    if (abort) {
      result = ZEM::ResultTypeAborted;
      break;
    }
    // A copy, because found may grow while this record is being worked on.
    const FoundRelationData record = found.GetAt(p);
    if (!record.IsTangentBetweenAdjacentFaces() || !record.IsWanted()) continue;
    FoundRelationData probe = record;
    if (run.IsRelaxedByConfigure(probe)) continue;
    const int32_t a = record.GetFromEntity();
    const int32_t b = record.GetToEntity();
    // Ortho locking counts only when no configure manager is present.
    if (run.GetConfigureManager() == nullptr && IsOrthoLockedFace(b)) continue;
    if (run.IsFixed(a) || run.IsFixed(b) || m_interaction->TopolHasRigidFeature(b)) continue;
    result = ProcessAdjacentTangent(a, b, found, local, run);
  }
  return result;
}

// Collects the tangents that could carry B in chain, reduces them to distinct surfaces and acts on
// the number left: none leads to a pivot vertex, one to fixing that face, several to nothing.
// Success therefore also covers the cases where nothing was fixed.
ZEM::ResultType RelationFinder::ProcessAdjacentTangent(int faceA, int faceB,
                                                       FoundRelationDataArray& found,
                                                       RelationFinderInfo& local,
                                                       RelationFinderInfo& run) {
  FoundRelationDataArray chain(m_interaction);
  int32_t pivotFace = faceA;
  // A propagated face A is looked through: if it has exactly one tangent of its own, the face at
  // the other end becomes the pivot and the tangent A-B is the only link in chain, so B itself
  // takes the part of C below. With no such tangent, or several, chain stays empty and the pivot
  // vertex is tried between A and B.
  if (run.GetConfigureManager() != nullptr && run.IsPropagatedEntity(faceA)) {
    FoundRelationDataArray tangents(m_interaction);
    run.GetFoundRelations().AddTangentsToAdjacentFaces(faceA, 0, tangents);
    if (tangents.GetSize() == 1) {
      chain.Add(FoundRelationData(m_interaction, run.GetLevel(), ZEM::RelationTypeTangent, nullptr,
                                  faceA, nullptr, faceB, nullptr, 0),
                true);
      const FoundRelationData& single = tangents.At(0);
      pivotFace = single.GetFromEntity() != faceA ? single.GetFromEntity() : single.GetToEntity();
    }
  } else {
    found.AddTangentsToAdjacentFaces(faceB, faceA, chain);
    run.GetFoundRelations().AddTangentsToAdjacentFaces(faceB, faceA, chain);
    // Two known tangents already settle the matter, which saves the search below.
    if (chain.GetSize() >= 2) return ZEM::ResultTypeSuccess;
    if (SetTangentAtEdgeFindOptionsForLevel(run.GetLevel())) {
      // local is shared by all records of the loop, so the face varied for the previous one has to
      // be cleared first.
      local.GetVaryData().ClearData();
      local.GetVaryData().AddEntity(nullptr, faceB);
      if (FindWithVary(local, chain) != ZEM::ResultTypeSuccess) return ZEM::ResultTypeSuccess;
    }
  }

  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t pivotSurface = lx.TopolAskGeometry(pivotFace);
  FoundRelationDataArray collected(m_interaction);
  std::vector<int32_t> collectedSurfaces;
  for (int p = 0; p < chain.GetSize(); ++p) {
    FoundRelationData& e = chain.At(p);
    if (!e.IsTangentBetweenAdjacentFaces()) continue;
    if (!e.IsWanted() && IsStoppingBlend(e, run)) continue;
    const int32_t t = e.GetToEntity();
    if (run.IsChamfer(t) || run.HasChamferInCluster(t)) continue;
    const int32_t surface = lx.TopolAskGeometry(t);
    // Counts surfaces, not faces. If B is tangent to two faces on one cylinder, the second is
    // coincident with the first and only one is collected, so that face can still be fixed. A face
    // on the pivot's own surface is not counted at all.
    bool coincident = lx.GeomIsCoincident(surface, pivotSurface);
    for (int32_t other : collectedSurfaces)
      coincident = coincident || lx.GeomIsCoincident(surface, other);
    if (coincident) continue;
    // B is carried by something rigid: the tangency needs nothing of its own.
    if (e.IsBetweenRigidEntities(run)) return ZEM::ResultTypeSuccess;
    collected.Add(e, true);
    collectedSurfaces.push_back(surface);
  }

  // Nothing else carries B, so a vertex at the pivot is the remaining means, and it is made only
  // if the find options allow relations to be created.
  if (collected.GetSize() == 0) {
    GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
    if (options != nullptr && options->GetCreateRelations())
      return CreatePivotVirtualVertex(pivotFace, faceB, found, run);
    return ZEM::ResultTypeSuccess;
  }
  if (collected.GetSize() > 1) return ZEM::ResultTypeSuccess;

  FoundRelationData x = collected.GetAt(0);
  const int32_t faceC = x.GetToEntity();
  const int32_t a = lx.TopolAskGeometryClass(pivotFace);
  const int32_t b = lx.TopolAskGeometryClass(faceB);
  const int32_t c = lx.TopolAskGeometryClass(faceC);
  // Fixing C holds the tangency only for certain shapes. Two planes A and C fit whatever B is.
  // With one plane and one cylinder or cone, B must be a cylinder or cone with its axis parallel
  // to the axial one: for A a plane and C a cylinder, the axes of B and C are compared. If both
  // are axial, their own axes must be parallel. Other classes, such as a sphere, do not fit.
  bool fits = false;
  if (c == LX_CLASS_plane && a == LX_CLASS_plane)
    fits = true;
  else if (c == LX_CLASS_plane && IsAxialClass(a))
    fits = IsAxialClass(b) && AreAxesParallel(pivotFace, faceB);
  else if (IsAxialClass(c) && a == LX_CLASS_plane)
    fits = IsAxialClass(b) && AreAxesParallel(faceB, faceC);
  else if (IsAxialClass(c) && IsAxialClass(a))
    fits = AreAxesParallel(pivotFace, faceC);
  if (!fits) return ZEM::ResultTypeSuccess;
  if (run.IsRelaxedByConfigure(x)) return ZEM::ResultTypeSuccess;
  if (!run.GetClusterData().IsWantedRelation(x, nullptr, true, true, true, true))
    return ZEM::ResultTypeSuccess;

  // The relation may already be listed in found or in run. The listed record is then changed in
  // place, and found is searched first; otherwise the local copy x is used and added to found only
  // after it has accepted the wanted flag, so that the added record carries it.
  int position = -1;
  FoundRelationData* target = &x;
  bool listed = true;
  if (found.Find(x, position)) {
    target = &found.At(position);
  } else if (run.GetFoundRelations().Find(x, position)) {
    target = &run.GetFoundRelations().At(position);
  } else {
    listed = false;
  }
  if (target->SetWanted(true, true)) {
    if (!listed) found.Add(x, true);
    FixEntity(faceC, found, run);
  }
  return ZEM::ResultTypeSuccess;
}

// Both faces must have an axis; the callers test for cylinder or cone before asking.
bool RelationFinder::AreAxesParallel(int face1, int face2) {
  LXUtils& lx = m_interaction->GetLXUtils();
  Dir first;
  Dir second;
  lx.GetAnalyticData(face1, nullptr, nullptr, nullptr, &first, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  lx.GetAnalyticData(face2, nullptr, nullptr, nullptr, &second, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  return Dir::IsParallel(first, second);
}

// Takes the first pivot on the first edge shared by the two faces, finds or makes a vertex there
// and fixes it. Apart from an abort, the result is success, even when no pivot exists or the
// vertex cannot be fixed.
ZEM::ResultType RelationFinder::CreatePivotVirtualVertex(int faceP, int faceB,
                                                         FoundRelationDataArray& found,
                                                         RelationFinderInfo& run) {
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t edge = lx.FaceFindFirstCommonEdge(faceP, faceB);
  std::vector<PivotVertexData> pivots;
  const bool ok = VirtualVertexFoundation::s_findPivotPoints(m_interaction, edge, faceB, pivots);
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionPivotSetUp, abort);
  if (abort) return ZEM::ResultTypeAborted;
  if (!ok || pivots.empty()) return ZEM::ResultTypeSuccess;
  const PivotVertexData& pivot = pivots.front();

  int32_t vertexTag = 0;
  // The pivot may coincide with a vertex of the model, which is then used directly and needs
  // neither references nor a virtual vertex.
  if (!pivot.IsNewPointNeeded()) {
    vertexTag = pivot.GetVertex();
  } else {
    std::vector<Reference*> references;
    std::vector<Reference*> madeHere;
    for (int32_t entity : pivot.GetEntities()) {
      bool existed = false;
      Reference* reference = Reference::Create(m_interaction, entity, nullptr, nullptr, &existed);
      if (reference == nullptr) continue;
      references.push_back(reference);
      // Only references that did not exist before this call are noted, since the others may be in
      // use elsewhere and must survive a failed creation.
      if (!existed) madeHere.push_back(reference);
    }
    const std::vector<ReferenceBase*> bases(references.begin(), references.end());
    const Vec& position = pivot.GetPosition();
    // A virtual vertex with the same references and position is reused, so repeated runs do not
    // pile up duplicates. A new one is entered as both created and found, a reused one only as
    // found.
    VirtualVertex* vertex = m_interaction->FindExistingVirtualVertex(bases, &position);
    if (vertex == nullptr) {
      const double at[3] = {position.x, position.y, position.z};
      ZEM::ResultType created = ZEM::ResultTypeSuccess;
      vertex = VirtualVertex::Create(m_interaction, references, at, created);
      if (vertex != nullptr) {
        AddCreatedVirtualVertex(vertex);
      } else {
        // References made for a vertex that was not made would be owned by nobody.
        for (Reference* reference : madeHere)
          if (reference->GetObjectCount() == 0) reference->Destroy();
      }
    }
    if (vertex != nullptr) {
      vertexTag = vertex->GetVirtualPointEntityTag();
      AddFoundVirtualVertex(vertex);
    }
  }

  // Each defining entity must be of a fixable class, and a single other one is enough to stop. The
  // virtual vertex stays in the found list even then; it is just not fixed.
  if (vertexTag == 0 || pivot.GetEntities().empty()) return ZEM::ResultTypeSuccess;
  for (int32_t entity : pivot.GetEntities())
    if (!IsFixableDefiningClass(lx.TopolAskGeometryClass(entity))) return ZEM::ResultTypeSuccess;
  FixEntity(vertexTag, found, run);
  return ZEM::ResultTypeSuccess;
}

// Returns true only if a fixed record was added to found. False covers an entity already fixed, a
// record that refused the wanted flag, and the configure case, where the tag is merely queued in
// run for fixing and nothing is marked.
bool RelationFinder::FixEntity(int tag, FoundRelationDataArray& found, RelationFinderInfo& run) {
  if (run.IsFixed(tag)) return false;
  std::vector<int> clusterFaces;
  run.GetClusterData().GetClusterFaces(tag, clusterFaces);
  if (run.GetConfigureManager() != nullptr) {
    run.AddEntityToFix(tag);
    return false;
  }
  FoundRelationData record(m_interaction, run.GetLevel(), ZEM::RelationTypeFixed, nullptr, tag,
                           nullptr, 0, nullptr, 0);
  if (!record.SetWanted(true, true)) return false;
  found.Add(record, true);
  run.MarkFixed(tag);
  // The whole cluster moves with its entity, so its faces are marked too: fixing face 40 with
  // cluster faces 41 and 42 adds one record but marks three faces.
  for (int face : clusterFaces) run.MarkFixed(face);
  return true;
}

// A planar face is locked if its normal is perpendicular to one of the mode's directions, that is,
// if the face runs parallel to that direction. In the local XYZ mode a normal of (0.6, 0.8, 0) is
// perpendicular to Z and locks the face, while one with equal x, y and z parts does not.
bool RelationFinder::IsOrthoLockedFace(int face) {
  ConfigureOptions* options = m_interaction->GetConfigureOptions();
  if (options == nullptr) return false;
  const ZEM::OrthoLockingMode mode = options->GetOrthoLockingMode();
  if (mode == ZEM::OrthoLockingModeOff) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  if (lx.TopolAskGeometryClass(face) != LX_CLASS_plane) return false;
  const Dir normal = lx.PlaneAskOrientedNormal(face);
  std::vector<Dir> directions;
  if (mode == ZEM::OrthoLockingModeLocalXYZ) {
    directions = {Dir(0, 0, 1), Dir(1, 0, 0), Dir(0, 1, 0)};
  } else if (mode == ZEM::OrthoLockingModePrinciplePlanes) {
    const ZEMBody body = m_interaction->EntityGetParentBody(face);
    for (Reference* reference : options->GetPrinciplePlanes()) {
      // Only planes referenced outside any instance and lying in the face's own body supply
      // directions. If none remains, the list is empty and the face is not locked.
      if (reference == nullptr || reference->GetInstance() != nullptr) continue;
      const int32_t entity = reference->GetEntityTag();
      if (!(m_interaction->EntityGetParentBody(entity) == body)) continue;
      // The reference may name a face or a bare plane; a face is first turned into its surface,
      // which is what the normal is asked of.
      const int32_t plane = lx.EntityIsFace(entity) ? lx.TopolAskGeometry(entity) : entity;
      directions.push_back(lx.PlaneAskNormal(plane));
    }
  }
  for (const Dir& direction : directions)
    if (Dir::IsPerpendicular(normal, direction)) return true;
  return false;
}

}  // namespace ZEMUNIT015
