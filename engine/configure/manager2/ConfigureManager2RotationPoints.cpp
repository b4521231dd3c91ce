// Rotation points of planar-angle relation ends, and the filters and choices the tipping
// collection uses.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "session/Interaction.h"
#include "solver/constructions/VirtualVertexFoundation.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

// Serves both as a length, for the distance from a plane or a line, and as the largest difference
// at which two pivot distances count as a tie.
constexpr double kPointTolerance = 1e-8;

// The dot product is a distance only for a normal of unit length. Its sign is dropped, so either
// side of the plane counts: an offset of -5e-9 passes and one of 2e-8 does not.
bool PointOnPlane(const Vec& point, const Vec& planePoint, const Dir& normal) {
  return std::fabs(Vec::Dot(point - planePoint, normal)) <= kPointTolerance;
}

// Measures from the point to its foot on the line, which also needs a unit direction. For the x
// axis, the point (3, 0, 0) is its own foot and passes, while (3, 1e-6, 0) lies 1e-6 away and
// fails.
bool PointOnLine(const Vec& point, const Vec& linePoint, const Dir& direction) {
  const Vec offset = point - linePoint;
  const Vec foot = linePoint + direction * Vec::Dot(offset, direction);
  return Vec::Length(point - foot) <= kPointTolerance;
}

}  // namespace

// Finds the pivots of both ends of the relation. An end without a reference, geometry, end data or
// planar references is skipped, but a search or filter that fails for one end fails the whole
// call. The points are built in a local map, so the caller's map changes only on success; it may
// then be empty if both ends were skipped.
bool ConfigureManager2::FindRotationPointsForAngleRelationEnds(Relation* relation,
                                                               RotationPointMap& rotationPoints,
                                                               const Vec& axisPoint,
                                                               const Dir& axisDirection) {
  RotationPointMap found;
  LXUtils lx;
  for (int i = 0; i < 2; ++i) {
    Reference* end = relation->GetReference(i);
    if (end == nullptr) continue;
    const Relation::EndData* endData = relation->GetEndData(end);
    // Only the geometry class is wanted here, so every output argument is null.
    const int32_t geometryClass = lx.GetAnalyticData(end->GetEntityTag(), nullptr, nullptr,
                                                     nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr);
    if (!Assertions::Check(geometryClass != 0, "a planar-angle end has no geometry")) continue;
    if (endData == nullptr) continue;
    std::vector<Reference*> references;
    if (!GetPlanarEndDataReferences(endData, references, end)) return false;
    if (references.empty()) continue;
    std::vector<int> entities;
    for (Reference* reference : references) entities.push_back(reference->GetEntityTag());
    std::vector<PivotVertexData> pivots;
    if (!FindClosestRotationPoint(entities, axisPoint, axisDirection, end, pivots)) return false;
    if (!FilterVirtualRotationPoints(pivots, axisDirection)) return false;
    // The shift onto blend axes works on the pivots that survived the filter, and its output
    // replaces them only when it answers true.
    std::vector<PivotVertexData> adjusted;
    if (MovePivotPointsOntoBlendAxes(pivots, axisDirection, adjusted))
      pivots = adjusted;
    found[end] = pivots;
  }
  rotationPoints = std::move(found);
  return true;
}

// Derives the axis from the relation itself and then runs the search above. Without an
// intersection axis it fails and leaves the caller's map alone.
bool ConfigureManager2::TestFindRotationPointsForAngleRelationEnds(
    Relation* relation, RotationPointMap& rotationPoints) {
  Vec point;
  Dir direction;
  if (!GetIntersectionAxisForPlanarAngleRelation(relation, point, direction)) return false;
  return FindRotationPointsForAngleRelationEnds(relation, rotationPoints, point, direction);
}

// Keeps the candidates that lie on the plane and picks the first of them together with those that
// tie with it. It relies on the order of the candidates, as distances are compared with the first
// one only. On failure the chosen list is left empty.
bool ConfigureManager2::ChooseRotationPointsOnPlane(const std::vector<PivotVertexData>& candidates,
                                                    const Vec& planePoint, const Dir& planeNormal,
                                                    const Dir& lineDirection,
                                                    std::vector<PivotVertexData>& chosen) {
  chosen.clear();
  std::vector<PivotVertexData> onPlane;
  for (const PivotVertexData& candidate : candidates)
    if (PointOnPlane(candidate.GetPosition(), planePoint, planeNormal))
      onPlane.push_back(candidate);
  // No tie is possible with a single candidate, so it is taken without the line test; with none
  // the answer is false.
  if (onPlane.size() <= 1) {
    chosen = onPlane;
    return !chosen.empty();
  }
  // The leading run at the first one's distance; a tie counts only along the line.
  const double first = onPlane.front().GetDistance();
  // For distances 2.0, 2.0 and 3.5 the run is 2 and the third pivot is left out. The scan stops at
  // the first different distance.
  size_t run = 1;
  while (run < onPlane.size() &&
         std::fabs(onPlane[run].GetDistance() - first) <= kPointTolerance)
    ++run;
  // Tied pivots that lie along the same line direction give the same rotation axis and may stand
  // together. A tied pivot off that line makes the choice ambiguous, so nothing is chosen.
  for (size_t k = 1; k < run; ++k)
    if (!PointOnLine(onPlane[k].GetPosition(), onPlane.front().GetPosition(), lineDirection))
      return false;
  chosen.assign(onPlane.begin(), onPlane.begin() + static_cast<std::ptrdiff_t>(run));
  return true;
}

// Takes the pivots nearest to the line, narrows them to those on the plane of the end, and drops
// those on blend or slot faces. The output is written only when at least one pivot is left.
bool ConfigureManager2::FindClosestRotationPoint(std::vector<int> entities, Vec linePoint,
                                                 Dir lineDirection, Reference* end,
                                                 std::vector<PivotVertexData>& pivots) {
  Interaction* session = GetInteraction();
  PurityManager* purity = GetPurityManager();
  std::vector<PivotVertexData> candidates;
  if (!VirtualVertexFoundation::s_findPivotPointsClosestToLine(session, purity, entities,
                                                               linePoint, lineDirection,
                                                               candidates) ||
      candidates.empty())
    return false;
  Vec planePoint;
  Dir planeNormal;
  // The end must be a plane, since its point and normal are what the choice below tests against.
  // The null check comes first because the end is dereferenced in the same condition.
  if (end == nullptr ||
      LXUtils().GetAnalyticData(end->GetEntityTag(), nullptr, nullptr, &planePoint,
                                &planeNormal, nullptr, nullptr, nullptr, nullptr,
                                nullptr) != LX_CLASS_plane)
    return false;
  std::vector<PivotVertexData> chosen;
  if (!ChooseRotationPointsOnPlane(candidates, planePoint, planeNormal, lineDirection, chosen))
    return false;
  // This comes after the choice, so a pivot dropped here is not replaced by a candidate farther
  // away; if all of them go, the search fails.
  std::erase_if(chosen, [&](const PivotVertexData& pivot) {
    return VirtualVertexFoundation::s_isPivotOnBlendOrSlotFace(session, purity, pivot);
  });
  if (chosen.empty()) return false;
  pivots = std::move(chosen);
  return true;
}

bool ConfigureManager2::TestFindClosestRotationPoint(std::vector<int> entities, Vec linePoint,
                                                     Dir lineDirection, Reference* end,
                                                     std::vector<PivotVertexData>& pivots) {
  return FindClosestRotationPoint(std::move(entities), linePoint, lineDirection, end, pivots);
}

// Keeps a pivot that needs no new point, or one that looks through at least one face that passes
// the contact test. A pivot that needs a new point but has no such faces is dropped. The caller's
// list is replaced even when nothing is left, and the answer is then false.
bool ConfigureManager2::FilterVirtualRotationPoints(std::vector<PivotVertexData>& pivots,
                                                    const Dir& axisDirection) {
  Interaction* session = GetInteraction();
  LXUtils lx;
  auto contactPasses = [&](int32_t entity) {
    Vec point;
    Dir direction;
    const int32_t geometryClass = lx.GetAnalyticData(entity, nullptr, nullptr, &point,
                                                     &direction, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr);
    // A face that is neither a reblend nor part of a slotdog passes unless it is a chamfer, and a
    // chamfer passes if it is a plane whose normal is perpendicular to the axis. With the axis
    // along z, a chamfer plane with normal x passes and one with normal z does not.
    if (!IsReblend(entity, nullptr, nullptr) && !session->IsSlotdogFace(entity, nullptr, nullptr))
      return !IsChamfer(entity, nullptr) ||
             (geometryClass == LX_CLASS_plane && Dir::IsPerpendicular(direction, axisDirection));
    // Reblends and slotdog faces pass only as cylinders whose axis runs parallel to the rotation
    // axis.
    return geometryClass == LX_CLASS_cyl && Dir::IsParallel(direction, axisDirection);
  };
  std::vector<PivotVertexData> kept;
  for (const PivotVertexData& pivot : pivots) {
    const std::set<int32_t>& contacts = pivot.GetLookedThroughFaces();
    if (!pivot.IsNewPointNeeded() || std::any_of(contacts.begin(), contacts.end(), contactPasses))
      kept.push_back(pivot);
  }
  pivots = std::move(kept);
  return !pivots.empty();
}

// Removes the pivots that touch a face under replacement; one such entity is enough. Without an
// operations manager nothing is removed and the answer is true. The answer reports the lookup, not
// whether pivots remain.
bool ConfigureManager2::FilterPivotVerticesOnReplacedFaces(OperationsManager* operations,
                                                           std::vector<PivotVertexData>& pivots) {
  std::vector<int32_t> features, faces;
  std::vector<std::pair<int32_t, ZEMBody>> replacements;
  const bool answer =
      operations == nullptr || operations->GetReplacementData(features, faces, replacements);
  // Only the faces are used; the features and the replacement bodies are fetched because the call
  // returns them together.
  const std::set<int32_t> replaced(faces.begin(), faces.end());
  std::erase_if(pivots, [&](const PivotVertexData& pivot) {
    const std::vector<int32_t>& entities = pivot.GetEntities();
    return std::any_of(entities.begin(), entities.end(),
                       [&](int32_t entity) { return replaced.count(entity) != 0; });
  });
  return answer;
}

// Leaves the tangent relations that are not relaxed and have no equivalent among the equivalence
// class relations. Unless the flag is set, a relation with even one reference on simple geometry
// goes as well.
void ConfigureManager2::FilterTangentRelations(std::vector<Relation*>& relations,
                                               bool keepSimpleGeometryReferences) {
  LXUtils lx;
  auto onSimpleGeometry = [&](Relation* relation) {
    for (Reference* reference : relation->GetReferences())
      if (reference != nullptr &&
          LXUtils::ClassIsSimpleGeometry(lx.EntityAskClass(reference->GetEntityTag())))
        return true;
    return false;
  };
  std::erase_if(relations, [&](Relation* relation) {
    // The null test must stay first, as every later test uses the relation.
    return relation == nullptr || relation->GetType() != ZEM::RelationTypeTangent ||
           IsRelationRelaxed(relation) || EquivalentECRelationExists(relation) ||
           (!keepSimpleGeometryReferences && onSimpleGeometry(relation));
  });
}

// Picks one pair to stand for a class of identical entities. A member with its own do-not-move
// rule wins, whether or not the given pair is the head. Otherwise a pair that is not the head
// stands for itself, and a head gives way to a member.
std::pair<int, Instance*> ConfigureManager2::GetRepresentativeTippingPair(
    const std::pair<int, Instance*>& pair) {
  bool isHead = false;
  std::vector<RefDefPair> members;
  if (EquivalenceClass::RefDefPairGetUsingIdenticalClass(GetInteraction(), pair, &isHead,
                                                         &members) == nullptr)
    return pair;
  for (const RefDefPair& member : members) {
    // This rule is only a key for the lookup and is never added. A match that was added as an
    // equivalent of another rule does not count, so the member that holds the rule in its own
    // right is found.
    const ConfigureRule rule(member, ZEM::RuleTypeDoNotMove, Vec(), -1,
                             RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
    int position = -1;
    if (GetRulePosition(rule, position) && !IsAddedEquivalentRule(rule, nullptr)) return member;
  }
  if (!isHead || members.empty()) return pair;
  // For a head, the first member that already has geometry in the solver is preferred; the first
  // member of the list is the fallback, and the test above ensures there is one.
  if (Solver* solver = GetSolver())
    for (const RefDefPair& member : members)
      if (solver->FindGeometry(member, false) != nullptr) return member;
  return members.front();
}

}  // namespace ZEMUNIT015
