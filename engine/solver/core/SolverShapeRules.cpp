// Rules that keep an ellipse's shape, and the do-not-move rule that stands for a planar angle
// relation's rotation axis or centres.
#include <lithocore/lx.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/HelpData.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {
// Builds the construction geometry and bonds behind two kinds of solver rule, then enters the
// nodes to be held in entries. For an ellipse, two points at fixed parameters and a line through
// them tie the ratio of the radii to an angle. For a planar angle relation, either one global axis
// lying in the planes or a set of local centres at fixed distances from one plane is held still.
// Both Add methods enter their rule last, so a construction that returns false leaves entries
// without it.
constexpr double kHalfPi = 1.5707963267948966;

// The format may use a %s followed by a %d, or the %s alone, since printf ignores surplus
// arguments. Text beyond 511 characters is cut off.
std::string Printed(const char* format, const std::string& text, int number) {
  char line[512];
  std::snprintf(line, sizeof line, format, text.c_str(), number);
  return line;
}

}  // namespace

// geometries is assigned only on success, so a caller must not use it after false.
bool SolverRule::MakeKeepEllipseShapeConstruction(const RuleData& data,
                                                  std::vector<GNode*>& geometries) {
  if (data.GetRefDefPairs().empty()) return false;
  const int32_t edge = data.GetLXEntity();
  const std::string described = DescribeEntity(edge);
  LXUtils lx;
  // The ellipse's curve and radii.
  int32_t curve = 0;
  double r1 = 0.0;
  double r2 = 0.0;
  lx.GetAnalyticData(edge, &curve, nullptr, nullptr, nullptr, &r1, nullptr, &r2, nullptr, nullptr);
  // Points at parameters 0 and a quarter turn.
  Vec p0;
  Vec p1;
  // Both points are evaluated on the ellipse's underlying curve, not on the edge, so they exist
  // even where a trimmed edge does not reach these parameters.
  if (!lx.CurveEvalCurvature(curve, 0.0, &p0, nullptr, nullptr) ||
      !lx.CurveEvalCurvature(curve, kHalfPi, &p1, nullptr, nullptr))
    return false;
  // Construction points there.
  GeometryBase* point0 = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_point, p0, Dir::XAxis(), 0.0, 0.0, 0.0, true, nullptr);
  GeometryBase* point1 = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_point, p1, Dir::XAxis(), 0.0, 0.0, 0.0, true, nullptr);
  // The ellipse's node.
  Geometry* ellipse = m_solver->GetOrMakeGeometry(RefDefPair(edge, nullptr), true, false);
  // Checked together before the first bond, because each bond below needs the ellipse and one of
  // the points.
  if (point0 == nullptr || point1 == nullptr || ellipse == nullptr) return false;
  ellipse->AddToQSM();
  DimSys* dimSys = m_solver->GetDimSys();
  // Each point sits at its own parameter of the ellipse.
  const std::pair<GeometryBase*, double> fixedAt[2] = {{point0, 0.0}, {point1, kHalfPi}};
  for (const auto& [point, parameter] : fixedAt) {
    TypedBond* bond = TypedBond::Create(dimSys, DimSysDTypeCoincident, ellipse, point, 0.0, nullptr);
    if (bond == nullptr) continue;
    HelpData help;
    // Coincidence alone would let the point slide along the ellipse. The help data, keyed by the
    // ellipse, pins it to its parameter, so it follows when the ellipse changes.
    help.SetTypeAndValues(ZEM::ReferenceHelpDataTypeFixedParameter, {parameter, 0.0});
    std::map<GeometryBase*, HelpData> helps = {{ellipse, help}};
    bond->SetHelpData(helps, false);
    m_solver->AddBondToQSM(bond);
  }
  // The line through both points.
  GeometryBase* line = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_line, p0, Dir::FromVec(p0 - p1), 0.0, 0.0, 0.0, true, nullptr);
  if (line == nullptr) return false;
  // The line's angle to the ellipse and its passage through the second point keep the ratio.
  bool ok = true;
  // The line is created at p0 but bonded to the second point only; its hold on the first comes
  // from the rule entered by AddKeepEllipseShapeRule.
  if (TypedBond* through = TypedBond::Create(dimSys, DimSysDTypeCoincident, line, point1, 0.0, nullptr)) {
    through->SetInfoString("Keep Ellipse shape coi bond at parameter half PI" + described);
    m_solver->AddBondToQSM(through);
  } else {
    ok = false;
  }
  // With radii 4 and 3 the line drops 3 over a run of 4, so the angle is atan(0.75), about 0.6435
  // radians. Scaling both radii alike keeps it, changing one alone does not. A zero r1 gives 0
  // instead of a division by zero.
  const double ratio = r1 != 0.0 ? std::atan(r2 / r1) : 0.0;
  if (TypedBond* angle = TypedBond::Create(dimSys, DimSysDTypeAngle, line, ellipse, ratio, nullptr)) {
    angle->SetInfoString("Keep Ellipse shape angle bond for" + described);
    m_solver->AddBondToQSM(angle);
  } else {
    ok = false;
  }
  if (!ok) return false;
  // These two nodes are what the keep-coincident rule acts on: the first point must stay on the
  // line that the bonds tie to the second point and to the angle.
  geometries = {point0, line};
  return true;
}

bool SolverRule::AddKeepEllipseShapeRule(Entries& entries) {
  std::vector<GNode*> geometries;
  // An entry needs its nodes: a failed construction gives no rule.
  if (!MakeKeepEllipseShapeConstruction(m_ruleData, geometries)) return false;
  entries.Add(geometries, DimSysRuleTypeKeepCoincident, Vec());
  return true;
}

// Two forms share one rule type: with a rotation axis the axis is the only node held, otherwise
// each rotation point is. The planes are tied to those nodes by bonds and are not entered in the
// rule themselves.
bool SolverRule::AddPlanarAngleRelationRule(Entries& entries) {
  DimSys* dimSys = m_solver->GetDimSys();
  std::vector<GNode*> geometries;
  int relation = 0;
  std::vector<RuleData::RefDefGeometryPair> references;
  if (m_ruleData.GetDefinesRotationAxis()) {
    // A global axis through the planes.
    Vec position;
    Dir direction;
    // Fills position, direction, the relation's number for the labels, and the references of the
    // planes to tie.
    if (!m_ruleData.GetPlanarAngleAxis(position, direction, relation, references)) return false;
    GeometryBase* axis = m_solver->MakeConstructionGeometryFromDefinition(
        nullptr, LX_CLASS_line, position, direction, 0.0, 0.0, 0.0, true, nullptr);
    if (!Assertions::Check(axis != nullptr, "planar angle rule without its axis")) return false;
    char text[96];
    std::snprintf(text, sizeof text, "Global rotation axis for planar angle rel %d", relation);
    axis->SetInfoString(text);
    for (const RuleData::RefDefGeometryPair& reference : references) {
      Geometry* plane = m_solver->GetOrMakeGeometry(reference.first, true, false);
      // A plane without a node, or a bond that cannot be made, is passed over; the remaining
      // planes are still tied to the axis.
      if (plane == nullptr) continue;
      plane->AddToQSM();
      // A plane that must contain a line held still can only turn about that line, which makes the
      // line its rotation axis.
      TypedBond* bond = TypedBond::Create(dimSys, DimSysDTypeCoincident,
                                          std::vector<GeometryBase*>{axis, plane}, 0.0, nullptr,
                                          nullptr);
      if (bond == nullptr) continue;
      bond->SetInfoString(Printed(
          "Coincident bond for planar angle relation global rotation axis and plane %s",
          DescribeEntity(reference.first.first), 0));
      m_solver->AddBondToQSM(bond);
    }
    geometries = {axis};
  } else {
    // Local centres held at their distances from the one plane.
    std::vector<Vec> points;
    // The centres are measured from one plane, so any other number of references gives no rule.
    if (!m_ruleData.GetPlanarAngleRotationPoints(points, relation, references) ||
        references.size() != 1)
      return false;
    const RefDefPair& planePair = references.front().first;
    const std::string described = DescribeEntity(planePair.first);
    LXUtils lx;
    for (const Vec& p : points) {
      GeometryBase* point = m_solver->MakeConstructionGeometryFromDefinition(
          nullptr, LX_CLASS_point, p, Dir::XAxis(), 0.0, 0.0, 0.0, true, nullptr);
      Geometry* plane = m_solver->GetOrMakeGeometry(planePair, true, false);
      // A failure at any point drops the whole rule, even if earlier points were built, because
      // entries is filled only after the loop.
      if (!Assertions::Check(point != nullptr && plane != nullptr,
                             "planar angle rule without its centre or plane"))
        return false;
      point->SetInfoString(
          Printed("Rotation point for relation end %s of for planar angle rel %d", described, relation));
      plane->SetInfoString(
          Printed("Plane for relation end %s of for planar angle rel %d", described, relation));
      plane->AddToQSM();
      int32_t geometry = 0;
      Vec position;
      Dir normal;
      // Reads the plane's current position and normal, from which the distance to hold is
      // measured.
      lx.GetAnalyticData(planePair.first, &geometry, nullptr, &position, &normal, nullptr, nullptr,
                         nullptr, nullptr, nullptr);
      // The signed distance loses its sign here: for a plane through the origin with normal +z, a
      // centre at z = -2 gives -2 and the bond holds 2.
      TypedBond* bond = TypedBond::Create(dimSys, DimSysDTypeDistance,
                                          std::vector<GeometryBase*>{point, plane},
                                          std::fabs(DistancePointToPlane(p, position, normal)),
                                          nullptr, nullptr);
      if (bond != nullptr) {
        bond->SetInfoString("Distance for planar angle relation local centre");
        m_solver->AddBondToQSM(bond);
      }
      // The centre joins the rule even when its distance bond could not be made.
      geometries.push_back(point);
    }
    // An entry needs its nodes: without rotation points there is no rule.
    if (geometries.empty()) return false;
  }
  // One entry carries the axis or all the centres together.
  entries.Add(geometries, DimSysRuleTypeDoNotMove, Vec());
  return true;
}

}  // namespace ZEMUNIT015
