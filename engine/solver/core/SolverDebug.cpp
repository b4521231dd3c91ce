// What the solver lays open for tests, debugging and the self-checks after an update.
#include <algorithm>
#include <iterator>

#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GNode.h"

namespace ZEMUNIT015 {

namespace {

template <class T>
std::vector<T*> Cast(const std::vector<Node*>& nodes) {
  // The static_cast is unchecked, so the caller must choose a T that fits every node in the list.
  // Casting one element at a time lets the compiler adjust each pointer where the base is not at
  // the start of T.
  std::vector<T*> out;
  out.reserve(nodes.size());
  for (Node* node : nodes) out.push_back(static_cast<T*>(node));
  return out;
}

// The d-type a bond answers when it gives none.
constexpr DimSysDType kNoDType = static_cast<DimSysDType>(17);

}  // namespace

// D nodes come first, followed by R nodes, and both are handed out as bonds. Without a DimSys the
// result is empty.
std::vector<Bond*> Solver::GetBondsFromQSM() {
  std::vector<Node*> nodes;
  if (DimSys* dimSys = GetDimSys()) {
    dimSys->ListDNodes(&nodes);
    std::vector<Node*> rNodes;
    dimSys->ListRNodes(&rNodes);
    nodes.insert(nodes.end(), rNodes.begin(), rNodes.end());
  }
  return Cast<Bond>(nodes);
}

std::vector<GNode*> Solver::GetGNodesFromQSM() {
  std::vector<Node*> nodes;
  if (DimSys* dimSys = GetDimSys()) dimSys->ListGNodes(&nodes);
  return Cast<GNode>(nodes);
}

std::vector<GNode*> Solver::GetPassiveGNodesFromQSM() {
  std::vector<Node*> nodes;
  if (DimSys* dimSys = GetDimSys()) dimSys->ListPassiveGNodes(&nodes);
  return Cast<GNode>(nodes);
}

std::vector<Node*> Solver::GetRulesFromQSM() {
  std::vector<Node*> nodes;
  if (DimSys* dimSys = GetDimSys()) dimSys->ListRuleNodes(&nodes);
  return nodes;
}

// Searches the D nodes only, so a bond listed among the R nodes is not found. The order of a and b
// does not matter.
bool Solver::DebugFindAddedQSMBondBetweenGeoms(GeometryBase* a, GeometryBase* b, DimSysDType type,
                                               std::vector<Bond*>* out) {
  if (out != nullptr) out->clear();
  DimSys* dimSys = GetDimSys();
  if (dimSys == nullptr) return false;
  std::vector<Node*> nodes;
  dimSys->ListDNodes(&nodes);
  bool found = false;
  for (Node* node : nodes) {
    auto* bond = static_cast<Bond*>(node);
    DimSysDType dType = kNoDType;
    // Set again after a failed call, in case the call wrote to dType before failing. Asking for
    // this d-type therefore finds the bonds that give none.
    if (!bond->GetDType(dType)) dType = kNoDType;
    if (dType != type) continue;
    std::vector<GeometryBase*> geoms;
    bond->GetGeoms(&geoms);
    if (geoms.size() < 2) continue;
    // Only the first two geometries are compared; a third one does not prevent a match.
    if (!((geoms[0] == a && geoms[1] == b) || (geoms[0] == b && geoms[1] == a))) continue;
    found = true;
    // Without a list to fill, the first match already settles the answer.
    if (out == nullptr) break;
    out->push_back(bond);
  }
  return found;
}

void Solver::DebugGenerateHeightLockedProfileEdges(std::map<int32_t, std::pair<int, int>>& edges,
                                                   std::map<int32_t, double>& values) {
  edges.clear();
  values.clear();
  for (const auto& [data, rule] : m_solverRules) {
    if (data.GetInternalRuleType() != RuleData::InternalRuleTypeKeepCurveHeight) continue;
    if (data.GetRefDefPairs().empty()) continue;
    const int32_t edge = data.GetRefDefPair().first;
    // A rule with fewer than two chord ends gives 0 for the missing ones.
    const std::vector<int32_t>& ends = data.GetChordEndEntities();
    edges[edge] = {ends.size() > 0 ? ends[0] : 0, ends.size() > 1 ? ends[1] : 0};
    // The edge stays in edges without an entry in values, so callers must not expect the two maps
    // to have the same keys.
    if (rule == nullptr || rule->GetHardRuleBond() == nullptr) continue;
    // A value of -1.0 marks a bond whose value could not be read.
    double value = -1.0;
    if (!rule->GetHardRuleBond()->GetValue(value)) value = -1.0;
    values[edge] = value;
  }
  // This pass runs second, so a construction with two control points overwrites what a rule stored
  // for the same edge, including its value, which becomes 0.0.
  for (const auto& [edge, construction] : m_solverHeightLockedBcurves) {
    if (construction == nullptr) continue;
    // The end vertices that have a control point, smallest tag first.
    const std::map<int, GeometryBase*>& ends = construction->TestGetControlPoints();
    if (ends.size() < 2) continue;
    auto it = ends.begin();
    const int first = it->first;
    // The map iterates by ascending key, so keys 5, 8 and 11 give the pair 5 and 8, and the third
    // is left out.
    const int second = (++it)->first;
    edges[edge] = {first, second};
    values[edge] = 0.0;
  }
}

// The vector out must not be a or b, since it is cleared before they are read. With alreadySorted
// the caller vouches for ascending order; otherwise copies are sorted and the inputs stay
// untouched. Duplicates survive as often as both sides hold them: 2, 2, 3 with 2, 2, 2 gives 2, 2.
void IntersectSortedIntVectors(const std::vector<int>& a, const std::vector<int>& b,
                               std::vector<int>& out, bool alreadySorted) {
  out.clear();
  if (alreadySorted) {
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return;
  }
  std::vector<int> sortedA = a, sortedB = b;
  std::sort(sortedA.begin(), sortedA.end());
  std::sort(sortedB.begin(), sortedB.end());
  std::set_intersection(sortedA.begin(), sortedA.end(), sortedB.begin(), sortedB.end(),
                        std::back_inserter(out));
}

}  // namespace ZEMUNIT015
