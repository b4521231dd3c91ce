// Hard rules: exact in the dimension system as fixed geometry or one bond, never given up.
#include <lithocore/lx.h>

#include <string>

#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/constructions/HardOrthoLockingConstruction.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

// The internal type of the rule picks the form it takes: fixed geometries, a bond to a fixed
// direction, or a distance bond that holds a curve's height. False means that the rule could not
// be built, or that solver or interaction is missing.
bool SolverRule::CreateHardRule() {
  if (m_solver == nullptr || m_solver->GetInteraction() == nullptr) return false;
  switch (m_ruleData.GetInternalRuleType()) {
    case RuleData::InternalRuleTypeOrdinary: {
      Vec direction = m_ruleData.GetTranslateDirOrAxis();
      std::vector<GNode*> geometries;
      // Do-not-move: the geometries are fixed.
      if (m_ruleData.GetType() == ZEM::RuleTypeDoNotMove) {
        // No bond stands for a do-not-move rule. Fixing the nodes is the whole effect, so
        // m_hardRuleBond is not set on this path.
        if (!CreateGeometries(m_ruleData, direction, geometries)) return false;
        for (GNode* node : geometries) node->Fix(true);
        return true;
      }
      // Other rules: a rule node and its hard bond.
      m_ruleNode = nullptr;
      // Cleared before the steps that can fail, so that a failed attempt does not leave the bond
      // of an earlier one in place.
      m_hardRuleBond = nullptr;
      DimSysRuleType type = DimSysRuleTypeDoNotMove;
      // The order matters: the geometries must exist and the rule type must be converted before
      // PrepareRuleGeometry can work on both. The first step that fails stops the rest.
      if (!CreateGeometries(m_ruleData, direction, geometries) ||
          !ConvertRuleType(m_ruleData.GetType(), type) ||
          !PrepareRuleGeometry(m_ruleData, type, geometries))
        return false;
      std::vector<GeometryBase*> bonded;
      for (GNode* node : geometries) bonded.push_back(static_cast<GeometryBase*>(node));
      m_hardRuleBond = m_solver->TestGetHardOrthoLockingConstruction().CreateBondToFixedDirection(
          m_ruleData, bonded, nullptr);
      return m_hardRuleBond != nullptr;
    }
    case RuleData::InternalRuleTypeKeepCurveHeight: {
      // Height locking: a distance bond to the locking construction.
      std::vector<GNode*> geometries;
      double height = 0.0;
      // On success geometries holds the mid-point at index 0 and the chord line at index 1, and
      // height is the distance measured between them. The bond below relies on exactly these two
      // entries.
      if (!MakeHeightLockingConstruction(m_ruleData, geometries, height)) return false;
      TypedBond* bond = TypedBond::Create(m_solver->GetDimSys(), DimSysDTypeDistance,
                                          static_cast<GeometryBase*>(geometries[0]),
                                          static_cast<GeometryBase*>(geometries[1]), height,
                                          nullptr);
      if (bond == nullptr) return false;
      bond->SetInfoString("Chord height bond for " + DescribeEntity(m_ruleData.GetLXEntity()));
      m_solver->AddBondToQSM(bond);
      // Stored after the bond has been handed to the dimension system, so the member refers to a
      // bond that takes part in the solve.
      m_hardRuleBond = bond;
      return true;
    }
    // Other internal types need nothing here, and that counts as success.
    default:
      return true;
  }
}

// Expresses the height of an arc over its chord as one distance. A chord line and a mid-point are
// constructed and tied to the existing nodes of the arc and its ends, so that fixing the distance
// between the two constructions fixes the arc's height. The geometries are handed out on success
// alone, while height may already be written when a later bond fails.
bool SolverRule::MakeHeightLockingConstruction(const RuleData& data,
                                               std::vector<GNode*>& geometries, double& height) {
  if (data.GetRefDefPairs().empty()) return false;
  const int32_t arc = data.GetLXEntity();
  const std::string described = DescribeEntity(arc);
  DimSys* dimSys = m_solver->GetDimSys();
  // The chord's two end points.
  std::vector<Geometry*> ends;
  // An end for which no node can be found or made is left out, and the size test after the loop
  // turns that into a failure: with one usable end the size is 1 and the method returns false.
  for (int32_t entity : data.GetChordEndEntities())
    if (Geometry* node = m_solver->GetOrMakeGeometry(RefDefPair(entity, nullptr), true, false))
      ends.push_back(node);
  if (ends.size() != 2) return false;
  // The chord's direction.
  Vec p1;
  Vec p2;
  if (!ends[0]->GetLocation(p1, true) || !ends[1]->GetLocation(p2, true)) return false;
  // Taken from the present locations of the ends; the same direction serves for the chord line,
  // the mid-point and the height.
  const Dir along = Dir::FromVec(p2 - p1);
  // The chord line.
  GeometryBase* chord = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_line, p1, along, 0.0, 0.0, 0.0, true, nullptr);
  if (!Assertions::Check(chord != nullptr, "height locking without its chord line")) return false;
  chord->SetInfoString("Height-locking geom: chord line for " + described);
  // The arc's node.
  Geometry* arcNode = m_solver->GetOrMakeGeometry(RefDefPair(arc, nullptr), true, false);
  if (arcNode == nullptr) return false;
  // The arc's centre, axis and radius.
  Vec centre;
  Dir axis;
  double radius = 0.0;
  if (!arcNode->GetLocation(centre, true) || !arcNode->GetAxis(axis, true) ||
      !arcNode->GetRadius(radius))
    return false;
  // The mid-point lies on the side of the edge's own middle.
  const Dir across = Dir::UnitNormal(axis, along);
  LXUtils lx;
  Vec middle;
  if (!lx.EdgeEvalAtParameter(arc, middle)) return false;
  // Take centre (0,0), radius 5 and chord ends (-3,4) and (3,4). For the short arc the edge's
  // middle is (0,5), so the mid-point is (0,5) and the height 1. For the long arc the middle is
  // (0,-5), and the mid-point (0,-5) gives a height of 9. Without the side test both arcs would
  // get the same height.
  const Vec mid = Dir::IsSameSense(Dir::FromVec(middle - centre), across) ? centre + across * radius
                                                                           : centre - across * radius;
  // The height of the arc's mid-point over the chord.
  height = DistancePointToLine(mid, p1, along);
  // The mid-point and its bonds.
  GeometryBase* midPoint = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_point, mid, Dir::XAxis(), 0.0, 0.0, 0.0, true, nullptr);
  if (!Assertions::Check(midPoint != nullptr, "height locking without its mid-point")) return false;
  midPoint->SetInfoString("Height-locking geom: mid-point on " + described);
  // Makes one bond, labels it and adds it at once. A false result means that the bond could not be
  // created; those added before it remain.
  auto bond = [&](DimSysDType type, const std::vector<GeometryBase*>& geoms,
                  const std::string& text) {
    TypedBond* made = TypedBond::Create(dimSys, type, geoms, 0.0, nullptr, nullptr);
    if (made == nullptr) return false;
    made->SetInfoString(text + described);
    m_solver->AddBondToQSM(made);
    return true;
  };
  // 10, 11.
  bool ok = bond(DimSysDTypeMidpoint, {ends[0], ends[1], midPoint},
                 "Height-locking bond: mid-point bond for ");
  // Each end gets two bonds, one to the chord line and one to the arc. Once ok is false the short
  // circuit keeps further bonds from being made.
  for (Geometry* end : ends) {
    ok = ok && bond(DimSysDTypeCoincident, {end, chord},
                    "Height-locking bond: coi bond between chord-line and end of ");
    ok = ok && bond(DimSysDTypeCoincident, {end, arcNode},
                    "Height-locking bond: coi bond between arc and end of ");
  }
  // The mid-point lies on the arc.
  if (ok)
    ok = bond(DimSysDTypeCoincident, {arcNode, midPoint},
              "Height-locking bond: coi bond between mid-point and ");
  if (ok) {
    Profile* profile = nullptr;
    // The edge must belong to a profile, and the same call supplies that profile for the plane
    // lookup.
    ok = Assertions::Check(m_solver->GetInteraction()->IsProfileWireEntity(arc, &profile),
                           "height-locked edge outside a profile");
    GeometryBase* plane = ok ? m_solver->FindOrMakeProfilePlane(profile) : nullptr;
    // The plane is optional: if there is none, or it has no node in the dimension system, the bond
    // is skipped and the construction still succeeds.
    if (plane != nullptr && plane->DoesQSMNodeExist())
      ok = bond(DimSysDTypeCoincident, {plane, midPoint},
                "Height-locking bond: coi bond between mid-point and Profile plane for");
  }
  // What was added stays in the dimension system either way.
  if (!ok) return false;
  // The order is part of the contract with CreateHardRule, which bonds entry 0 to entry 1.
  geometries = {midPoint, chord};
  return true;
}

}  // namespace ZEMUNIT015
