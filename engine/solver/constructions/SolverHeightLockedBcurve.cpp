/*
 * Represents the ends of one B-curve edge by construction nodes: a control point for an end
 * vertex, a chord line once two points exist, and tangent lines made on request. Points and
 * tangent lines are kept in maps keyed by resolved vertex, so repeated requests share one node.
 * AddNode makes the construction a user of its nodes, which lets AddSupports and
 * AddDirectConditions pass questions about them on to the edge. After a solve,
 * SetupChangedGeomData turns the motion of these nodes into end displacements and tangent
 * directions, while the status comes from the bonds in m_bonds.
 */
#include "solver/constructions/SolverHeightLockedBcurve.h"

#include <lithocore/lx.h>

#include "foundation/ProcessUtilities.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

// The solved rigid motion of a node, with its change kind.
int32_t SolvedTransform(Solver* solver, GNode* node, Xform& transform) {
  ChangedGeomData read;
  const int32_t change = solver->GetDimSysTransform(node, &read);
  double matrix[4][4];
  read.GetTransform(matrix);
  // With a change of 0 the matrix read above is ignored and a default Xform is returned.
  transform = change != 0 ? Xform::FromMatrix4x4(&matrix[0][0]) : Xform();
  return change;
}

}  // namespace

// A vertex of 0 means that end gets no control point. When both vertices yield a point, the second
// call also makes the chord. A failure to make a point is not reported; the construction is
// returned all the same.
SolverHeightLockedBcurve* SolverHeightLockedBcurve::Create(Solver* solver, int edge,
                                                           int firstVertex, int secondVertex, int,
                                                           int) {
  auto* made = new SolverHeightLockedBcurve(solver, edge);
  if (firstVertex != 0) made->GetOrMakeVertexControlPointGeom(firstVertex);
  if (secondVertex != 0) made->GetOrMakeVertexControlPointGeom(secondVertex);
  return made;
}

bool SolverHeightLockedBcurve::AddSupports(GNode* node) {
  // Nodes that are not its own need nothing from this construction, which counts as success. For
  // its own nodes the edge's supports stand in, whichever node was asked about.
  if (m_nodes.count(node) == 0) return true;
  return m_solver->AddSupports(RefDefPair(m_edge, nullptr));
}

bool SolverHeightLockedBcurve::AddDirectConditions(GNode* node) {
  if (m_nodes.count(node) == 0) return true;
  return m_solver->AddDirectConditions(RefDefPair(m_edge, nullptr));
}

// Maps a vertex to the matching one on the edge, with its end index. A vertex at neither end gives
// 0 and index -1; a tag that is not a vertex comes back unchanged, also with index -1. The index,
// not the returned tag, therefore tells whether an end was found.
int SolverHeightLockedBcurve::ResolveVertex(int vertex, int* endIndex) const {
  if (endIndex != nullptr) *endIndex = -1;
  LXUtils lx;
  if (!lx.EntityIsVertex(vertex)) return vertex;
  int32_t index = -1;
  const int32_t resolved = lx.VertexFindOnEdge(vertex, m_edge, &index);
  if (endIndex != nullptr) *endIndex = resolved != 0 ? index : -1;
  return resolved;
}

bool SolverHeightLockedBcurve::FindTangentAtVertexPosition(int vertex, Vec& tangent,
                                                           int& resolvedVertex,
                                                           int* endIndex) const {
  int index = -1;
  resolvedVertex = ResolveVertex(vertex, &index);
  if (endIndex != nullptr) *endIndex = index;
  if (index == -1) return false;
  LXUtils lx;
  Dir along;
  if (!lx.EdgeAskEndTangents(m_edge, resolvedVertex, along, nullptr)) return false;
  // Into the edge at both ends.
  tangent = index == 1 ? -along : static_cast<Vec>(along);
  return true;
}

// The index is returned even when the tangent query fails, so a value other than -1 does not prove
// that tangent was written.
int SolverHeightLockedBcurve::TestFindTangentAtVertexPosition(int vertex, Dir& tangent) const {
  Vec found;
  int resolved = 0;
  int index = -1;
  if (FindTangentAtVertexPosition(vertex, found, resolved, &index)) tangent = Dir(found);
  return index;
}

void SolverHeightLockedBcurve::AddNode(Node* node) {
  // The insertion doubles as the duplicate test, so the construction registers as a user of a node
  // once at most.
  if (node == nullptr || !m_nodes.insert(node).second) return;
  if (auto* geometry = dynamic_cast<GNode*>(node)) geometry->AddUser(this);
}

Bond* SolverHeightLockedBcurve::MakeCoincidentBond(GeometryBase* a, GeometryBase* b,
                                                   const std::string& text) {
  // Callers pass on nodes that may not have been made; a null at either side just means no bond.
  if (a == nullptr || b == nullptr) return nullptr;
  TypedBond* bond =
      TypedBond::Create(m_solver->GetDimSys(), DimSysDTypeCoincident, a, b, 0.0, nullptr);
  if (bond == nullptr) return nullptr;
  bond->SetInfoString(text);
  m_solver->AddBondToQSM(bond);
  // Bonds listed here are the ones ComputeSolveStatus judges.
  m_bonds.push_back(bond);
  return bond;
}

GeometryBase* SolverHeightLockedBcurve::GetOrMakeVertexControlPointGeom(int vertex) {
  auto known = m_controlPoints.find(vertex);
  if (known != m_controlPoints.end()) return known->second;
  const int resolved = ResolveVertex(vertex, nullptr);
  // A vertex at neither end has no control point.
  if (resolved == 0) return nullptr;
  // Second lookup, now by resolved tag: the caller's vertex may differ from the edge's own while
  // meaning the same end, and without this check that end would get two points.
  known = m_controlPoints.find(resolved);
  if (known != m_controlPoints.end()) return known->second;
  LXUtils lx;
  Vec position;
  if (!lx.VertexAskPositionChecked(resolved, position)) return nullptr;
  Geometry* vertexNode = m_solver->GetOrMakeGeometry(RefDefPair(resolved, nullptr), true, false);
  GeometryBase* point = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_point, position, Dir(1, 0, 0), 0.0, 0.0, 0.0, true, nullptr);
  if (point == nullptr) return nullptr;
  point->SetInfoString(FormatString("End point for vertex %s of B-curve edge %s",
                                    DescribeEntity(resolved).c_str(),
                                    DescribeEntity(m_edge).c_str()));
  MakeCoincidentBond(vertexNode, point,
                     FormatString("COI bond for B-curve end at vertex %s",
                                  DescribeEntity(resolved).c_str()));
  // Stored before the chord is made, because MakeChord reads both ends from this map.
  m_controlPoints[resolved] = point;
  AddNode(point);
  if (m_controlPoints.size() == 2 && m_chord == nullptr) MakeChord();
  return point;
}

void SolverHeightLockedBcurve::MakeChord() {
  // The map is ordered by tag, so the chord runs from the lower vertex tag to the higher, whatever
  // order the points were made in: vertices 40 and 25 give a line from 25 to 40.
  auto entry = m_controlPoints.begin();
  const int firstVertex = entry->first;
  GeometryBase* a = entry->second;
  ++entry;
  const int secondVertex = entry->first;
  GeometryBase* b = entry->second;
  Vec from;
  Vec to;
  if (!a->GetLocation(from, true) || !b->GetLocation(to, true)) return;
  m_chord = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_line, from, Dir(to - from), 0.0, 0.0, 0.0, true, nullptr);
  if (m_chord == nullptr) return;
  m_chord->SetInfoString(
      FormatString("Construction line for B-curve edge %s", DescribeEntity(m_edge).c_str()));
  AddNode(m_chord);
  // Both end points are bonded to the line, so it has to pass through them as they move.
  for (const auto& [vertex, point] : {std::pair{firstVertex, a}, std::pair{secondVertex, b}})
    MakeCoincidentBond(point, m_chord,
                       FormatString("COI bond between B-curve end at vertex %s and construction "
                                    "line",
                                    DescribeEntity(vertex).c_str()));
}

// Follows the same two-step lookup as the control points, but works just for an edge that is a
// wire of a profile; otherwise it returns null. The line starts at the vertex, points into the
// edge, and is bonded to the profile plane and to the control point.
GeometryBase* SolverHeightLockedBcurve::GetOrMakeTangentGeomAtVertexPosition(int vertex) {
  auto known = m_tangentLines.find(vertex);
  if (known != m_tangentLines.end()) return known->second;
  Vec tangent;
  int resolved = 0;
  if (!FindTangentAtVertexPosition(vertex, tangent, resolved, nullptr)) return nullptr;
  known = m_tangentLines.find(resolved);
  if (known != m_tangentLines.end()) return known->second;
  Interaction* interaction = m_solver->GetInteraction();
  Profile* profile = nullptr;
  if (interaction == nullptr || !interaction->IsProfileWireEntity(m_edge, &profile) ||
      profile == nullptr)
    return nullptr;
  LXUtils lx;
  Vec position;
  if (!lx.VertexAskPositionChecked(resolved, position)) return nullptr;
  GeometryBase* line = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_line, position, Dir(tangent), 0.0, 0.0, 0.0, true, nullptr);
  if (line == nullptr) return nullptr;
  line->SetInfoString(FormatString("Tangent line (plane) at vertex %s of B-curve edge %s",
                                   DescribeEntity(resolved).c_str(),
                                   DescribeEntity(m_edge).c_str()));
  m_solver->AddBcurveTangentNode(line);
  m_tangentLines[resolved] = line;
  AddNode(line);
  // Kept in the profile's plane; the profile holds that bond.
  GeometryBase* plane = m_solver->FindOrMakeProfilePlane(profile);
  if (plane != nullptr && plane->DoesQSMNodeExist()) {
    TypedBond* bond =
        TypedBond::Create(m_solver->GetDimSys(), DimSysDTypeCoincident, plane, line, 0.0, nullptr);
    if (bond != nullptr) {
      bond->SetInfoString(FormatString("Bond between B-curve tangent geom and profile plane for %s",
                                       DescribeEntity(m_edge).c_str()));
      m_solver->AddBondToQSM(bond);
      // This bond goes to the profile and not into m_bonds, so it has no part in this
      // construction's own solve status.
      m_solver->AddProfileBond(profile, bond);
    }
  }
  // Makes the control point if it is missing, which may in turn make the chord. If there is no
  // point, the line is still returned, without this bond.
  MakeCoincidentBond(line, GetOrMakeVertexControlPointGeom(resolved),
                     FormatString("COI between tangent line and vertex %s of B-curve edge %s",
                                  DescribeEntity(resolved).c_str(),
                                  DescribeEntity(m_edge).c_str()));
  return line;
}

// Appends in order of vertex tag; what the vector already holds is kept.
void SolverHeightLockedBcurve::GetTangentLines(std::vector<GeometryBase*>& out) const {
  for (const auto& entry : m_tangentLines) out.push_back(entry.second);
}

// Walks the control points, so a tangent line is reported just when its vertex has a control point
// too. The return value tells whether some point or tangent line had a change of kind kTransform.
bool SolverHeightLockedBcurve::SetupChangedGeomData(ChangedGeomData& out) {
  bool changed = false;
  for (const auto& [vertex, point] : m_controlPoints) {
    Xform moved;
    if (SolvedTransform(m_solver, point, moved) == ChangedGeomData::kTransform) changed = true;
    Vec before;
    point->GetLocation(before, true);
    // The displacement is passed on, not the new position: a point at (2, 0, 0) solved to (2, 3,
    // 0) gives (0, 3, 0).
    out.SetBcurveEndEntityTransform(vertex, Xform::TransformedPoint(moved, before) - before);
    auto line = m_tangentLines.find(vertex);
    if (line == m_tangentLines.end()) continue;
    Xform turned;
    if (SolvedTransform(m_solver, line->second, turned) == ChangedGeomData::kTransform)
      changed = true;
    Vec tangent;
    int resolved = 0;
    // The direction is asked of the edge again instead of being taken from the line node, so it
    // starts from the edge's present shape.
    if (!FindTangentAtVertexPosition(vertex, tangent, resolved, nullptr)) continue;
    // As written: any change met so far turns the tangent, even one of the point alone.
    const Dir direction = changed ? Xform::RotateDir(turned, tangent) : Dir(tangent);
    out.SetBCurveEndEntityTangentDir(resolved, direction);
  }
  if (changed) out.SetChange(ChangedGeomData::kBcurve);
  return changed;
}

// Judges the bonds alone, with no nodes given to the filter. If the filter fails, the finalising
// step is skipped and the status stays as the filter left it, yet the method still returns true.
bool SolverHeightLockedBcurve::ComputeSolveStatus(ZEM::SolveStatus& status) {
  status = ZEM::SolveStatusNone;
  const std::vector<Bond*> bonds(m_bonds.begin(), m_bonds.end());
  std::vector<Bond*> configuredBonds;
  std::vector<GNode*> configuredNodes;
  if (m_solver->FilterStatusNodes(bonds, {}, configuredBonds, configuredNodes, status, false))
    m_solver->FinaliseSolveStatus(configuredBonds, configuredNodes, status, false);
  return true;
}

// Asks the control points first, then the tangent lines, and ends at the first that can move. The
// chord is not asked. A node whose query fails counts as unable to move, and the method itself
// returns true in either case.
bool SolverHeightLockedBcurve::IsAbleToMove(bool& able) {
  able = false;
  for (const std::map<int, GeometryBase*>* nodes : {&m_controlPoints, &m_tangentLines})
    for (const auto& entry : *nodes) {
      bool canMove = false;
      if (entry.second->IsAbleToMove(canMove, nullptr) && canMove) {
        able = true;
        return true;
      }
    }
  return true;
}

bool SolverHeightLockedBcurve::IsConfigured(bool& configured) {
  configured = false;
  // Unlike IsAbleToMove, this looks through m_nodes and so takes in the chord as well.
  for (Node* node : m_nodes)
    if (node->IsConfigured()) {
      configured = true;
      break;
    }
  return true;
}

}  // namespace ZEMUNIT015
