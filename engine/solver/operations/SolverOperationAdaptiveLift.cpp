// The rigid group that carries the selection, and the adaptive lift: a line along each straight
// edge between a dragged planar face and its neighbour moves with the dragged body, the
// neighbour passes through it and through one fixed point, and so tips about that point.
#include <lithocore/lx.h>

#include <cstdio>

#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/operations/SolverOperation.h"

namespace ZEMUNIT015 {

// The answer tells only whether the rigid group was made; the outcome of the adaptive lift does
// not affect it.
bool SolverOperation::AddRigidGroupAndAdaptiveLift(Solver* solver) {
  if (m_interaction == nullptr || solver == nullptr) return false;
  // A copy: the filtered list is rebuilt when the selection changes.
  const std::vector<Reference*> references =
      m_interaction->GetSelectionManager().GetFilteredSelectedReferences();
  // The selection holds references only, so there are no further selected pairs.
  std::vector<RefDefBehaviourPair> records;
  Reference::GetRefDefBehaviourPairs(references, records);
  RigidGroup* group = solver->MakeRigidGroupFromRefDefPairs(m_interaction, records, nullptr);
  // Stored before the null test, so a failed make also replaces the group of an earlier call.
  SetRigidGroup(group);
  if (group == nullptr) return false;
  // The old tipping points and neighbours go first, or a second call would add to them. When the
  // mode holds through relation groups with an empty selection, this clearing still happens but
  // nothing is built here.
  if (UseAdaptiveLiftMode() && !m_interaction->HasProfiles()) {
    Interaction::ClearAdaptiveLiftTippingPoints(m_interaction);
    m_adaptiveLift.neighbours.clear();
    // A failed build leaves what it made; the drag goes on without the remaining tips.
    if (!m_interaction->IsSelectionEmpty()) BuildAdaptiveLiftConstructions(solver, group);
  }
  return true;
}

// Asked of possible neighbours and also of the faces around a candidate vertex: a selected face
// moves with the drag, so it can neither tip nor hold a point still.
bool SolverOperation::IsExcludedFromAdaptiveLift(int32_t entity) {
  if (m_interaction != nullptr &&
      m_interaction->GetSelectionManager().IsEntityInFilteredSelection(entity))
    return true;
  return m_excludedEntities.count(entity) != 0;
}

namespace {
// Both searches use the same depth, so a face counts as a blend or chamfer for the vertices
// exactly when it does for the edges.
constexpr int kUnderSearchDepth = 3;

// Exactly two under lists of one face each: the blend's or chamfer's two unders.
bool TwoSingleUnders(const std::vector<std::vector<int32_t>>& unders) {
  // Callers read unders[0][0] and unders[1][0] right after this test, so it also guards those
  // indexes: {{12}, {15}} passes, {{12, 13}, {15}} does not.
  return unders.size() == 2 && unders[0].size() == 1 && unders[1].size() == 1;
}

// The point and normal may be used only when this answers true.
bool PlaneOf(LXUtils& lx, int32_t face, Vec& point, Dir& normal) {
  return lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == LX_CLASS_plane;
}

// The line where the two unders' planes meet; false when either is no plane or they are parallel.
bool SharpEdgeOf(LXUtils& lx, int32_t under1, int32_t under2, Vec& point, Dir& direction) {
  // An under that is no plane is an ordinary case and answers false quietly; parallel planes go
  // through the assertion, whose result is returned.
  Vec p1, p2;
  Dir n1, n2;
  if (!PlaneOf(lx, under1, p1, n1) || !PlaneOf(lx, under2, p2, n2)) return false;
  return Assertions::Check(IntersectPlanes(p1, n1, p2, n2, &point, &direction),
                           "adaptive lift: the unders of a sharp edge are parallel");
}

}  // namespace

// Runs in two passes: the edge pass makes the moving lines and fills the map, then each neighbour
// in the map gets one fixed point or cylinder. Missing inputs answer true with nothing built.
bool SolverOperation::BuildAdaptiveLiftConstructions(Solver* solver, RigidGroup* group) {
  if (solver == nullptr || group == nullptr || m_interaction == nullptr) return true;
  ConstructionMap constructions;
  AddAdaptiveLiftEdgeConstructions(constructions, solver, group);
  for (const auto& [neighbour, lines] : constructions) {
    TippingCandidates candidates;
    BlendVertexMap blends;
    BlendUndersMap unders;
    // The edge pass has already tried to make this geometry, so it is only looked up. It may still
    // be null, and then AddAdaptiveLiftTippingPoint adds nothing for this neighbour.
    GeometryBase* neighbourGeometry = solver->FindGeometry(RefDefPair(neighbour, nullptr), false);
    if (CollectCandidateTippingPoints(neighbour, candidates, blends, unders))
      AddSharpEdgeTippingPoints(blends, unders, neighbour, neighbourGeometry, candidates);
    if (candidates.empty()) continue;
    // The farthest candidate from the lines; the first wins a tie.
    double best = 0.0;
    // The largest single distance decides, not a sum: with two lines, a candidate at distances 0
    // and 4 beats one at 3 and 3.
    std::size_t bestIndex = 0;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      for (GeometryBase* line : lines) {
        Vec location;
        Dir direction;
        if (!line->GetLocation(location, false)) continue;
        // A line that gives no direction is measured from its location, as if it were a point.
        const double distance =
            line->GetDirection(direction, false)
                ? DistancePointToLine(candidates[c].position, location, direction)
                : Vec::DistanceTo(candidates[c].position, location);
        if (distance > best) {
          best = distance;
          bestIndex = c;
        }
      }
    }
    // Zero means that no candidate was measured off the lines. A fixed point on the line would
    // leave the neighbour free to turn about it, so the build stops here and the neighbours after
    // this one get no tip.
    if (!(best > 0.0)) return false;
    AddAdaptiveLiftTippingPoint(candidates, bestIndex, neighbour, neighbourGeometry, solver);
  }
  return true;
}

// Handles two kinds of neighbour: a face that meets the dragged face directly, with a line for
// each straight common edge, and a face behind a blend or chamfer, with one line where the two
// unders would meet.
void SolverOperation::AddAdaptiveLiftEdgeConstructions(ConstructionMap& constructions,
                                                       Solver* solver, RigidGroup* group) {
  LXUtils& lx = m_interaction->GetLXUtils();
  for (const RefDefBehaviourPair& record : group->GetReferences()) {
    const int32_t dragged = record.first.first;
    if (m_interaction->TopolHasAssociatedNonVariationalComplexFeature(dragged)) continue;
    // The lines made for this face join this set, which is how they come to move with the dragged
    // body; without it the face is passed over.
    Set* bodyLevelSet = group->GetBodyLevelSet(record.first.second);
    if (!Assertions::Check(bodyLevelSet != nullptr, "adaptive lift: no body-level set"))
      continue;
    if (record.second == ZEM::ReferenceBehaviourPositioning || !lx.EntityIsFace(dragged) ||
        !lx.EntityIsPlanarFace(dragged))
      continue;
    std::vector<int32_t> adjacent;
    lx.FaceAskAdjacentFaces(dragged, adjacent);
    for (int32_t face : adjacent) {
      if (IsExcludedFromAdaptiveLift(face) ||
          m_interaction->TopolHasAssociatedNonVariationalComplexFeature(face))
        continue;
      std::vector<std::vector<int32_t>> unders;
      if (!m_interaction->FindTerminalUndersOfBlendOrChamfer(face, kUnderSearchDepth, unders)) {
        const int32_t kind = lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr);
        if (kind != LX_CLASS_plane && kind != LX_CLASS_line) continue;
        // Recorded before the edges are looked at, so a neighbour with only curved common edges is
        // still a seed, though it gets no line and no tipping point. The list may hold a face
        // twice when two dragged faces touch it.
        m_adaptiveLift.neighbours.emplace_back(face, nullptr);
        std::vector<int32_t> edges;
        lx.FaceFindEdgesCommon(face, dragged, edges);
        if (!Assertions::Check(!edges.empty(), "adaptive lift: a neighbour without common edge"))
          continue;
        for (int32_t edge : edges) {
          Vec point;
          Dir direction;
          if (lx.GetAnalyticData(edge, nullptr, nullptr, &point, &direction, nullptr, nullptr,
                                 nullptr, nullptr, nullptr) != LX_CLASS_line)
            continue;
          GLine* line = GLine::Create(solver->GetDimSys(), point, direction, nullptr, nullptr);
          if (line == nullptr) continue;
          char name[256];
          std::snprintf(name, sizeof name, "Adaptive Lift Construction (edge) %s",
                        DescribeEntity(edge).c_str());
          line->SetInfoString(name);
          AddAdaptiveLiftConstruction(line, face, bodyLevelSet, constructions, solver);
        }
        continue;
      }
      if (!TwoSingleUnders(unders)) continue;
      const int32_t under1 = unders[0][0], under2 = unders[1][0];
      // The dragged face must itself be one of the unders; otherwise the blend merely touches it
      // and its sharp edge does not lie on the dragged plane.
      if ((under1 != dragged && under2 != dragged) ||
          m_interaction->TopolHasAssociatedNonVariationalComplexFeature(under1) ||
          m_interaction->TopolHasAssociatedNonVariationalComplexFeature(under2))
        continue;
      GeometryBase* line = MakeSharpEdgeConstructionLine(dragged, under1, under2, solver);
      if (line == nullptr) continue;
      line->SetInfoString("Adaptive Lift Construction (blend/chamfer)");
      // The neighbour that tips is the far under, not the blend: with face 7 dragged and unders 7
      // and 9, it is 9.
      const int32_t other = under1 == dragged ? under2 : under1;
      AddAdaptiveLiftConstruction(line, other, bodyLevelSet, constructions, solver);
      m_adaptiveLift.neighbours.emplace_back(other, nullptr);
    }
  }
}

// May answer null even after the attempt to make the geometry, so callers must test it. The
// geometry is added to the QSM whether it was found or newly made.
GeometryBase* SolverOperation::FindOrMakeNeighbourGeometry(int32_t face, Solver* solver) {
  GeometryBase* geometry = solver->FindGeometry(RefDefPair(face, nullptr), false);
  // Outside a body's star the geometry is still made, on its own.
  if (geometry == nullptr) {
    solver->AddToBodyStarMap(m_interaction, face);
    geometry = solver->FindGeometry(RefDefPair(face, nullptr), false);
  }
  if (geometry != nullptr) geometry->AddToQSM();
  return geometry;
}

// Ties one line to both sides: the union with the body-level set makes it follow the drag, and the
// coincident bond keeps it in the neighbour, which must therefore follow as well.
void SolverOperation::AddAdaptiveLiftConstruction(GeometryBase* line, int32_t neighbour,
                                                  Set* bodyLevelSet,
                                                  ConstructionMap& constructions, Solver* solver) {
  m_adaptiveLift.constructionGeometries.insert(line);
  line->AddToQSM();
  solver->UnionGeometryWithSet(bodyLevelSet, line);
  GeometryBase* neighbourGeometry = FindOrMakeNeighbourGeometry(neighbour, solver);
  Interaction::AddAdaptiveLiftNeighbourEntity(m_interaction, neighbour, nullptr);
  // Entered before the geometry test, so a neighbour without geometry still reaches the second
  // pass, where no tip is added for it.
  constructions[neighbour].push_back(line);
  // A neighbour the solver cannot describe keeps its line but gets no bond.
  if (!Assertions::Check(neighbourGeometry != nullptr, "adaptive lift: a neighbour without geometry"))
    return;
  TypedBond* bond = TypedBond::Create(solver->GetDimSys(), DimSysDTypeCoincident, line,
                                      neighbourGeometry, 0.0, nullptr);
  if (bond == nullptr) return;
  bond->SetInfoString("Adaptive Lift construction coi");
  solver->AddBondToQSM(bond);
  m_adaptiveLift.constructionBonds.insert(bond);
}

// Null when either under is not planar or the two are parallel; the caller then skips the blend.
GeometryBase* SolverOperation::MakeSharpEdgeConstructionLine(int32_t, int32_t under1,
                                                             int32_t under2, Solver* solver) {
  Vec point;
  Dir direction;
  if (!SharpEdgeOf(m_interaction->GetLXUtils(), under1, under2, point, direction)) return nullptr;
  return GLine::Create(solver->GetDimSys(), point, direction, nullptr, nullptr);
}

// False only when the neighbour has no vertices. True with no candidates is normal: every vertex
// may touch a blend, and the filled blend maps then let AddSharpEdgeTippingPoints supply the
// points.
bool SolverOperation::CollectCandidateTippingPoints(int32_t neighbour,
                                                    TippingCandidates& candidates,
                                                    BlendVertexMap& blends,
                                                    BlendUndersMap& unders) {
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<int32_t> vertices;
  lx.FaceAskVertices(neighbour, vertices);
  if (!Assertions::Check(!vertices.empty(), "adaptive lift: a neighbour without vertices"))
    return false;
  for (int32_t vertex : vertices) {
    // Must start at 0 for each vertex, because the test writes it only when it finds a cylinder.
    int32_t cylinder = 0;
    if (!IsCandidateTippingVertex(vertex, neighbour, blends, unders, cylinder)) continue;
    Vec position;
    if (!Assertions::Check(lx.VertexAskPositionChecked(vertex, position),
                           "adaptive lift: a vertex without position"))
      continue;
    candidates.push_back({position, cylinder});
  }
  return true;
}

// A vertex is refused outright, accepted, or refused but noted under each blend or chamfer that
// touches it, so that a point on the sharp edge can stand in for it.
bool SolverOperation::IsCandidateTippingVertex(int32_t vertex, int32_t neighbour,
                                               BlendVertexMap& blends, BlendUndersMap& unders,
                                               int32_t& cylindricalFace) {
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<int32_t> faces;
  lx.VertexAskFaces(vertex, faces);
  // All faces are tested before anything is noted, so a vertex on a dragged face leaves no entry
  // in the blend maps.
  for (int32_t face : faces)
    if (IsExcludedFromAdaptiveLift(face) ||
        m_interaction->TopolHasAssociatedNonVariationalComplexFeature(face))
      return false;
  bool candidate = true;
  for (int32_t face : faces) {
    if (face == neighbour) continue;
    std::vector<std::vector<int32_t>> terminal;
    if (m_interaction->FindTerminalUndersOfBlendOrChamfer(face, kUnderSearchDepth, terminal)) {
      candidate = false;
      blends[face].insert(vertex);
      unders[face] = terminal;
      continue;
    }
    // A cylinder that runs smoothly into the neighbour is remembered so that it can be held
    // instead of the vertex; if several do, the last one counts.
    if (lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr) == LX_CLASS_cyl &&
        lx.VertexHasSmoothCommonEdge(vertex, neighbour, face))
      cylindricalFace = face;
  }
  return candidate;
}

void SolverOperation::AddSharpEdgeTippingPoints(BlendVertexMap& blends, BlendUndersMap& unders,
                                                int32_t neighbour,
                                                GeometryBase* neighbourGeometry,
                                                TippingCandidates& candidates) {
  LXUtils& lx = m_interaction->GetLXUtils();
  for (const auto& [blend, vertices] : blends) {
    auto found = unders.find(blend);
    if (found == unders.end() || !TwoSingleUnders(found->second)) continue;
    const int32_t under1 = found->second[0][0], under2 = found->second[1][0];
    if (IsExcludedFromAdaptiveLift(under1) || IsExcludedFromAdaptiveLift(under2)) continue;
    Vec point;
    Dir direction;
    if (!SharpEdgeOf(lx, under1, under2, point, direction)) continue;
    // When the neighbour is one of the unders, the sharp edge lies in its plane, so each noted
    // vertex moves onto that edge. With the edge along the x axis, a vertex at (5, 2, 0) gives (5,
    // 0, 0).
    if (neighbour == under1 || neighbour == under2) {
      for (int32_t vertex : vertices) {
        Vec position;
        if (!lx.VertexAskPositionChecked(vertex, position)) continue;
        Vec projected;
        ProjectPointOntoLine(projected, position, point, direction);
        candidates.push_back({projected, 0});
      }
      continue;
    }
    // Otherwise the blend only ends at the neighbour, and the point is where the sharp edge
    // pierces its plane: an edge parallel to z through (3, 4, 0) meets the plane z = 10 at (3, 4,
    // 10).
    Vec location;
    Dir normal;
    if (neighbourGeometry == nullptr || !neighbourGeometry->GetLocation(location, false) ||
        !neighbourGeometry->GetNormal(normal, false))
      continue;
    Vec meet;
    if (Assertions::Check(IntersectLineWithPlane(point, direction, location, normal, &meet),
                          "adaptive lift: a sharp edge parallel to its neighbour"))
      candidates.push_back({meet, 0});
  }
}

void SolverOperation::AddAdaptiveLiftTippingPoint(TippingCandidates& candidates,
                                                  std::size_t index, int32_t neighbour,
                                                  GeometryBase* neighbourGeometry,
                                                  Solver* solver) {
  if (neighbourGeometry == nullptr || index >= candidates.size()) return;
  const TippingCandidate& candidate = candidates[index];
  // Here the whole cylinder is fixed in place of a point; no tipping point or bond is made, and
  // the neighbour is not added to the potential tipping faces.
  if (candidate.cylindricalFace != 0) {
    GeometryBase* cylinder = FindOrMakeNeighbourGeometry(candidate.cylindricalFace, solver);
    if (cylinder == nullptr) return;
    cylinder->Fix(true);
    m_adaptiveLift.frozenGeometries.insert(cylinder);
    return;
  }
  // The session learns of the point before the solver's node is made, so it keeps the point even
  // if that creation fails.
  Interaction::AddAdaptiveLiftTippingPoint(m_interaction, candidate.position, nullptr);
  GPoint* point = GPoint::Create(solver->GetDimSys(), candidate.position, nullptr, nullptr);
  if (point == nullptr) return;
  m_adaptiveLift.tippingPointGeometries.insert(point);
  char name[256];
  std::snprintf(name, sizeof name, "Adaptive Lift tipping point (%lf, %lf, %lf)",
                candidate.position.x, candidate.position.y, candidate.position.z);
  point->SetInfoString(name);
  point->AddToQSM();
  // The fixed point and its bond make the neighbour pass through one still place while the line
  // moves, and together these set how far it tips. Without the fix the point could simply travel
  // along.
  point->Fix(true);
  TypedBond* bond = TypedBond::Create(solver->GetDimSys(), DimSysDTypeCoincident, point,
                                      neighbourGeometry, 0.0, nullptr);
  if (bond != nullptr) {
    bond->SetInfoString("Adaptive Lift tipping point coi");
    solver->AddBondToQSM(bond);
    m_adaptiveLift.tippingPointBonds.insert(bond);
  }
  // Reached even when the bond could not be created, so an entry here does not prove that the
  // neighbour is tied to its point.
  m_potentialTippingFaces.emplace(neighbour, nullptr);
}

}  // namespace ZEMUNIT015
