/*
 * Makes three lines through the origin along the model axes and fixes them, then turns a hard rule
 * about an axis direction into a typed bond between the rule's first geometry and the matching
 * line. The solver has to be set and GenerateFixedXYZ run before bonds are asked for, because the
 * bond call picks from the stored lines and gives null when the chosen one was not made.
 */
#include "solver/constructions/HardOrthoLockingConstruction.h"

#include <cmath>

#include "foundation/Tolerances.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

void HardOrthoLockingConstruction::GenerateFixedXYZ() {
  DimSys* dimSys = m_solver != nullptr ? m_solver->GetDimSys() : nullptr;
  if (dimSys == nullptr) return;
  const Vec origin(0, 0, 0);
  m_x = GLine::Create(dimSys, origin, Dir(1, 0, 0), nullptr, nullptr);
  m_y = GLine::Create(dimSys, origin, Dir(0, 1, 0), nullptr, nullptr);
  m_z = GLine::Create(dimSys, origin, Dir(0, 0, 1), nullptr, nullptr);
  const char* names[3] = {"HardOrthoLocking X Direction", "HardOrthoLocking Y Direction",
                          "HardOrthoLocking Z Direction"};
  GLine* lines[3] = {m_x, m_y, m_z};
  for (int i = 0; i < 3; ++i)
    if (lines[i] != nullptr) lines[i]->SetInfoString(names[i]);
  // All three are in the solver before any is fixed.
  for (GLine* line : lines)
    if (line != nullptr) line->AddToQSM();
  for (GLine* line : lines)
    if (line != nullptr) line->Fix(true);
}

Bond* HardOrthoLockingConstruction::CreateBondToFixedDirection(
    const RuleData& rule, const std::vector<GeometryBase*>& geoms, void*) {
  const Vec direction = rule.GetTranslateDirOrAxis();
  // The absolute value makes opposite directions equal: (0, 0, -1) picks m_z just as (0, 0, 1)
  // does. A slanted direction has no component near 1, so no line is chosen.
  auto unit = [](double d) { return DoubleEqual(std::fabs(d), 1.0, LooseTolerance); };
  GLine* line = unit(direction.x) ? m_x : unit(direction.y) ? m_y : unit(direction.z) ? m_z : nullptr;
  if (line == nullptr || geoms.empty() || m_solver == nullptr) return nullptr;
  DimSysDType type;
  if (rule.GetType() == ZEM::RuleTypeDoNotRotate)
    type = DimSysDTypeParallel;
  else if (rule.GetType() == ZEM::RuleTypeRelativeAngle)
    type = DimSysDTypePerpendicular;
  else
    return nullptr;
  // The first geometry alone is bonded; further entries in geoms are ignored.
  TypedBond* bond = TypedBond::Create(m_solver->GetDimSys(), type, geoms[0], line, 0.0, nullptr);
  if (bond != nullptr) m_solver->AddBondToQSM(bond);
  return bond;
}

}  // namespace ZEMUNIT015
