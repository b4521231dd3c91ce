/*
 * Reads the tangent edges and their line data out of one slot or dog record and turns them into
 * bonds and construction lines in the solver. Create makes the tangent bonds first and the end
 * lines second, and both steps go through one bond maker, which registers the bond with the solver
 * and keeps it in the object's list. Faces become geometry nodes on demand. An edge that cannot be
 * used does not undo the rest, so Create answers null only without a solver.
 */
#include "solver/constructions/SolverSlotdog.h"

#include <lithocore/lx.h>

#include "finders/patterns/Slotdog.h"
#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

Geometry* FaceNode(Solver* solver, int32_t face) {
  return solver->GetOrMakeGeometry(RefDefPair(face, nullptr), true, false);
}

}  // namespace

SolverSlotdog* SolverSlotdog::Create(Solver* solver, const Slotdog& slotdog) {
  if (solver == nullptr) return nullptr;
  auto* made = new SolverSlotdog(solver);
  std::vector<int32_t> edges;
  slotdog.GetTangentEdges(edges);
  made->MakeTangentBonds(edges);
  std::vector<int32_t> lineEdges;
  std::vector<Vec> points;
  std::vector<Dir> directions;
  slotdog.GetTangentEdgeLines(lineEdges, points, directions);
  made->MakeEndLines(lineEdges, points, directions);
  made->m_slotdogIndex = slotdog.GetIndex();
  return made;
}

void SolverSlotdog::GetTangentEndLines(std::vector<GeometryBase*>& out) const {
  for (const auto& entry : m_tangentEndLines) out.push_back(entry.second);
}

void SolverSlotdog::MakeTangentBonds(const std::vector<int32_t>& edges) {
  LXUtils lx;
  for (int32_t edge : edges) {
    std::vector<int32_t> faces;
    // An edge that is not between two faces has nothing to keep tangent.
    if (lx.EdgeAskFaces(edge, faces) < 2) continue;
    // Only the first two faces are bonded; when one of them has no node, MakeBond answers null and
    // the loop goes on with the next edge.
    MakeBond(DimSysDTypeTangent, FaceNode(m_solver, faces[0]), FaceNode(m_solver, faces[1]),
             FormatString("Slotdog tangent bond between face %s and face %s",
                          DescribeEntity(faces[0]).c_str(), DescribeEntity(faces[1]).c_str()));
  }
}

void SolverSlotdog::MakeEndLines(const std::vector<int32_t>& edges, const std::vector<Vec>& points,
                                 const std::vector<Dir>& directions) {
  // Lines at the first and the third tangent edge; only the ones the record has data for.
  auto has = [&](size_t i) { return i < edges.size() && i < points.size() && i < directions.size(); };
  // The third edge is tried only after the first one got its line. With two edges has(2) is false,
  // so a single line results; index 1 gets none.
  if (!has(0) || !MakeEndLine(edges[0], points[0], directions[0])) return;
  if (has(2)) MakeEndLine(edges[2], points[2], directions[2]);
}

bool SolverSlotdog::MakeEndLine(int32_t edge, const Vec& point, const Dir& direction) {
  LXUtils lx;
  std::vector<int32_t> faces;
  if (lx.EdgeAskFaces(edge, faces) < 2) return false;
  // The planar face is the first face when it is a plane, else the second.
  const bool firstPlanar = lx.TopolAskGeometryClass(faces[0]) == LX_CLASS_plane;
  // The second face is not tested: when neither is a plane it still takes the planar role. Both
  // get the same kind of bond below, so the roles decide only the bond order and the info texts.
  const int32_t planar = firstPlanar ? faces[0] : faces[1];
  const int32_t other = firstPlanar ? faces[1] : faces[0];
  Geometry* planarNode = FaceNode(m_solver, planar);
  Geometry* otherNode = FaceNode(m_solver, other);
  GeometryBase* line = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_line, point, direction, 0.0, 0.0, 0.0, true, nullptr);
  if (line == nullptr) return false;
  line->SetInfoString(FormatString("Tangent end line for edge %s", DescribeEntity(edge).c_str()));
  m_tangentEndLines[edge] = line;
  if (m_nodes.insert(line).second) line->AddUser(this);
  // The line is already recorded here, so a refused bond leaves it in place and the method still
  // answers true.
  MakeBond(DimSysDTypePerpendicular, otherNode, line,
           FormatString("Slotdog perpendicular bond between tangent end line and edge %s",
                        DescribeEntity(edge).c_str()));
  MakeBond(DimSysDTypePerpendicular, planarNode, line,
           FormatString("Slotdog perpendicular bond between tangent end line and plane connector "
                        "at edge %s",
                        DescribeEntity(edge).c_str()));
  return true;
}

Bond* SolverSlotdog::MakeBond(DimSysDType type, GeometryBase* a, GeometryBase* b,
                              const std::string& text) {
  // Callers pass face nodes unchecked and rely on this test.
  if (a == nullptr || b == nullptr) return nullptr;
  TypedBond* bond = TypedBond::Create(m_solver->GetDimSys(), type, a, b, 0.0, nullptr);
  if (bond == nullptr) return nullptr;
  bond->SetInfoString(text);
  m_solver->AddBondToQSM(bond);
  m_bonds.push_back(bond);
  return bond;
}

}  // namespace ZEMUNIT015
