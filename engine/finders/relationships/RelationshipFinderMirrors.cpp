// Relationship-based mirrors: rigid groups of entities mirrored about the model's symmetry
// planes, kept by one rigid relation per group over two construction lines and symmetric
// relations pairing the lines of mirrored groups about their plane.
#include <lithocore/lx.h>

#include <memory>
#include <set>

#include "configure/base/ConfigureManagerBase.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/RedundantCondition.h"
#include "finders/support/RedundantDataManager.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/core/TemporarySolver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

// Finds groups of entities that mirror each other rigidly and turns them into relations.
// FindRelationshipBasedGeometricMirrors drives two stages: FindMirroredRigidGroups gathers groups
// and plane pairs and records redundant conditions, then CreateMirrorRelations reuses existing
// relations or makes new ones. New relations need two construction lines per group, computed for
// the first group, mirrored on to the others and passed to a temporary solver when the copies
// disagree. Groups, line sets and relations share one index, and the plane pairs refer to groups
// by it, so the order of groups must not change between the stages.
constexpr int32_t kSolvedSystem = 1;

// Null options count as the mode being off, so callers need no check of their own.
bool RelationshipBasedMode(const GeometricFindOptions* options) {
  return options != nullptr &&
         options->GetFindGeometricMirrorsMode() == ZEM::FindGeometricMirrorsModeRelationshipBased;
}

// Records a negative answer: the pairs are marked as processed without a mirror-sides condition
// being added. A later FindMirroredRigidGroups on one of them then takes its processed branch
// instead of searching again.
void MarkProcessedForMirrorSides(RedundantDataManager* manager,
                                 const std::vector<RefDefPair>& pairs) {
  if (manager == nullptr) return;
  for (const RefDefPair& pair : pairs)
    manager->MarkRefDefPairProcessedForRedundantConditionsOfType(pair,
                                                                 RedundantConditionTypeMirrorSides);
}

}  // namespace

// Returns false only when creating relations fails; mode off, nothing found and createObjects
// false all return true and leave objects as it was. With createObjects false the search still
// records its redundant conditions, which is what FindMissedRelationships relies on when it calls
// this for each seed before its general find.
bool RelationshipFinder::FindRelationshipBasedGeometricMirrors(const RefDefPair& seed,
                                                               bool createObjects,
                                                               std::vector<Object*>& objects,
                                                               ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  if (!RelationshipBasedMode(m_options)) return true;
  std::vector<std::vector<RefDefPair>> groups;
  MirrorPlanePairs planePairs;
  std::vector<FoundRelationship*> symmetric;
  const bool found = FindMirroredRigidGroups(seed, groups, planePairs, symmetric);
  if (!found || !createObjects) return true;
  std::vector<Object*> made, created;
  const bool ok = CreateMirrorRelations(groups, planePairs, made, created, result);
  // On success each symmetric relationship gets the full list of relations, not just those of its
  // own plane. The list is empty of relationships when the groups came from an earlier search.
  if (ok)
    for (FoundRelationship* relationship : symmetric)
      if (relationship != nullptr) relationship->SetFrameworkObjects(made);
  objects = made;
  return ok;
}

// Widens the seed to a rigid selection, asks the geometric finder for that selection's mirrored
// groups, and records the outcome either way. Returns true with groups filled, but planePairs and
// symmetric are filled only by a fresh search, not when the groups are read back from a stored
// condition.
bool RelationshipFinder::FindMirroredRigidGroups(const RefDefPair& seed,
                                                 std::vector<std::vector<RefDefPair>>& groups,
                                                 MirrorPlanePairs& planePairs,
                                                 std::vector<FoundRelationship*>& symmetric) {
  groups.clear();
  planePairs.clear();
  symmetric.clear();
  if (!RelationshipBasedMode(m_options) || m_geometricFinder == nullptr ||
      m_redundantDataManager == nullptr)
    return false;
  if (m_geometricFinder->IsRefDefPairGlobal(seed, nullptr)) return false;

  RedundantDataManager& redundant = *m_redundantDataManager;
  std::vector<RedundantCondition*> sides;
  if (redundant.IsRefDefPairProcessedForRedundantConditionsOfType(
          seed, RedundantConditionTypeMirrorSides, &sides)) {
    // Processed with no condition is the stored negative answer; otherwise the first condition's
    // subsets are the mirrored groups.
    if (sides.empty() || sides.front() == nullptr) return false;
    groups = sides.front()->GetRefDefPairSubsets();
    return true;
  }

  if (ConfigureManagerBase* configure = GetConfigureManager()) {
    ConfigureManagerBase::RefDefPairSet selection;
    configure->GetSelection(selection);
    // Under a configure a selection of fewer than two pairs ends the search, and nothing is
    // marked, so a later call with a larger selection searches afresh.
    if (selection.size() < 2) return false;
  }

  std::vector<RedundantCondition*> rigid;
  redundant.FindRedundantConditionsOfType(seed, RedundantConditionTypeRigidSelection, &rigid);
  RedundantCondition* taken = !rigid.empty() ? rigid.front() : nullptr;
  // The seed may lie in no rigid selection while a mirror image of it does. Its own symmetric
  // groups are searched, and the first group whose front pair belongs to a rigid selection
  // supplies the selection to use.
  if (taken == nullptr) {
    std::vector<std::vector<RefDefPair>> alone;
    MirrorPlanePairs alonePlanes;
    std::vector<FoundRelationship*> aloneSymmetric;
    m_geometricFinder->FindConnectedSymmetricGroups({seed}, alone, alonePlanes, aloneSymmetric);
    for (const std::vector<RefDefPair>& group : alone) {
      if (group.empty()) continue;
      rigid.clear();
      redundant.FindRedundantConditionsOfType(group.front(), RedundantConditionTypeRigidSelection,
                                              &rigid);
      if (!rigid.empty() && rigid.front() != nullptr) {
        taken = rigid.front();
        break;
      }
    }
    if (taken == nullptr) {
      // No image is in a rigid selection either, so the images found share the negative answer and
      // need no search of their own.
      for (const std::vector<RefDefPair>& group : alone)
        MarkProcessedForMirrorSides(&redundant, group);
      return false;
    }
  }

  std::vector<RefDefPair> pairs;
  taken->GetAllRefDefPairs(pairs);
  bool answer = false;
  // This search starts from the whole rigid selection, so the resulting groups are full mirrored
  // sides rather than images of one entity. On failure the outputs are cleared, since the finder
  // may have left partial results in them.
  if (!m_geometricFinder->FindConnectedSymmetricGroups(pairs, groups, planePairs, symmetric)) {
    MarkProcessedForMirrorSides(&redundant, pairs);
    groups.clear();
    planePairs.clear();
    symmetric.clear();
  } else {
    RedundantCondition::Subsets subsets;
    for (const std::vector<RefDefPair>& group : groups) {
      // An existing rigid relation may have been relaxed by the user, in whole or for single
      // members. A relaxed relation drops its group from the conditions, and relaxed members are
      // left out of kept; groups itself is not reduced.
      Relation* relation = Relation::FindRigidRelationForGeometricMirror(m_interaction, group);
      std::vector<RefDefPair> kept;
      if (relation == nullptr) {
        kept = group;
      } else {
        FoundData* data = relation->GetFoundData();
        if (data != nullptr && data->GetState() == ZEM::FoundDataStateRelax) continue;
        for (const RefDefPair& pair : group) {
          Reference* reference = m_interaction->FindInReferenceMap(pair.first, pair.second);
          if (reference != nullptr && FoundDataMember::IsMembershipRelaxed(reference, relation))
            continue;
          kept.push_back(pair);
        }
      }
      if (kept.empty()) continue;
      // One condition per side covers the pairs within that side. The condition is handed to the
      // manager by raw pointer and not deleted here.
      auto* condition = new RedundantCondition(RedundantConditionTypeMirrorPairs, kept, -1);
      condition->SetValidForAllTypes();
      redundant.AddRedundantCondition(condition);
      subsets.push_back(kept);
    }
    auto* sidesCondition = new RedundantCondition(RedundantConditionTypeMirrorSides, subsets, -1);
    sidesCondition->SetValidForAllTypes();
    // Symmetric relationships are excepted because they are the ones that tie the sides together.
    // The exception comes after the call that makes the condition valid for every type, so that it
    // narrows that setting.
    sidesCondition->SetUnvalidForType(ZEM::GeometricFindRelationshipTypeSymmetric);
    redundant.AddRedundantCondition(sidesCondition);
    for (FoundRelationship* relationship : symmetric)
      if (relationship != nullptr) relationship->SetSymmetryBetweenRigidGroups();
    answer = true;
  }
  // Runs on both outcomes, after the conditions or marks above are in place, so that the redundant
  // data reflects them before the caller goes on.
  redundant.UpdateRedundantData();
  return answer;
}

// Looks first for rigid relations that already hold the groups and collects them with their
// symmetric relations; only when none is gathered does it compute lines and create new ones. On
// return, objects holds existing and new relations alike, while created holds just the new ones.
bool RelationshipFinder::CreateMirrorRelations(const std::vector<std::vector<RefDefPair>>& groups,
                                               const MirrorPlanePairs& planePairs,
                                               std::vector<Object*>& objects,
                                               std::vector<Object*>& created,
                                               ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  objects.clear();
  created.clear();
  bool ok = true;
  NonPersistentObjectManager& registry = m_interaction->GetNonPersistentObjectManager();

  std::vector<Relation*> relations;
  for (const std::vector<RefDefPair>& group : groups) {
    if (group.empty()) break;
    Relation* first = Relation::FindRigidRelationForGeometricMirror(m_interaction, {group.front()});
    if (first == nullptr) break;
    // A relation already registered as found means the groups were dealt with earlier, so the call
    // ends successfully without creating or registering anything.
    if (registry.IsFoundRelation(first)) return true;
    Relation* whole = Relation::FindRigidRelationForGeometricMirror(m_interaction, group);
    if (whole == nullptr) break;
    relations.push_back(whole);
    objects.push_back(whole);
  }

  if (!relations.empty()) {
    const ZEM::RelationType symmetricType = ZEM::RelationTypeSymmetric;
    // Compares each pair of relations once, line by line. Three relations give the pairs (0,1),
    // (0,2) and (1,2), and with two references each that makes six lookups.
    for (size_t a = 0; a < relations.size(); ++a)
      for (size_t b = a + 1; b < relations.size(); ++b)
        for (int k = 0; k < 2; ++k) {
          // References 0 and 1 are the construction lines, because CreateRigidRelationForGroup
          // puts the lines ahead of the entities. The first line of one group is paired only with
          // the first line of the other, and likewise the second.
          Reference* ra = relations[a]->GetReference(k);
          Reference* rb = relations[b]->GetReference(k);
          if (ra == nullptr || rb == nullptr) continue;
          Relation::RelationSet between;
          Relation::FindBetweenReferences(m_interaction, {ra->GetRefDefPair(), rb->GetRefDefPair()},
                                          &symmetricType, &between);
          for (Relation* relation : between) objects.push_back(relation);
        }
  } else {
    std::vector<std::vector<GeometryData>> geometries;
    if (!ComputeMirrorConstructionGeometries(groups, planePairs, geometries, result)) {
      ok = false;
    } else {
      for (size_t i = 0; i < groups.size(); ++i) {
        bool madeNew = false;
        Relation* relation = CreateRigidRelationForGroup(groups[i], geometries[i], madeNew);
        if (relation == nullptr) {
          ok = false;
          result = ZEM::ResultTypeFailure;
          // The null keeps relations in step with groups, since the plane pairs index into it.
          // Clearing ok stops the symmetric loop below before such an entry could be dereferenced.
          relations.push_back(nullptr);
          continue;
        }
        if (madeNew) created.push_back(relation);
        relations.push_back(relation);
        objects.push_back(relation);
      }
      for (const auto& [plane, pairs] : planePairs) {
        if (!ok) break;
        Reference* planeReference = m_interaction->FindInReferenceMap(plane.first, plane.second);
        for (const auto& [a, b] : pairs) {
          if (a < 0 || b < 0 || static_cast<size_t>(a) >= relations.size() ||
              static_cast<size_t>(b) >= relations.size())
            continue;
          for (int k = 0; k < 2; ++k) {
            Reference* ra = relations[a]->GetReference(k);
            Reference* rb = relations[b]->GetReference(k);
            // The plane takes the last place, after the two lines it mirrors. The relation may be
            // found rather than created, so only madeNew puts it in created.
            std::vector<std::pair<Reference*, ZEM::RelationSubtype>> bound{
                {ra, ZEM::RelationSubtypeBoundary},
                {rb, ZEM::RelationSubtypeBoundary},
                {planeReference, ZEM::RelationSubtypeBoundary}};
            std::vector<Relation*> back;
            bool madeNew = false;
            if (!Relation::FindOrCreate(m_interaction, bound, ZEM::RelationTypeSymmetric, 0.0, back,
                                        madeNew) ||
                back.empty())
              continue;
            if (madeNew) created.push_back(back.front());
            for (Relation* relation : back) objects.push_back(relation);
          }
        }
      }
    }
  }

  // Reached after a failed group as well, so relations made before the failure are still
  // registered.
  for (Object* object : created) registry.AddCreatedObject(object);
  for (Object* object : objects) registry.SetFoundLevel(object, 0);
  return ok;
}

// Builds one rigid relation over the lines and the group's entities. The lines are created in the
// body of the group's first entity, which is why an empty group gives null. The caller must test
// the returned pointer before using created.
Relation* RelationshipFinder::CreateRigidRelationForGroup(const std::vector<RefDefPair>& group,
                                                          const std::vector<GeometryData>& lines,
                                                          bool& created) {
  created = false;
  if (group.empty()) return nullptr;
  const ZEMBody body = ZEMBody::FromEntity(group.front().first);
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<Reference*> references;
  for (const GeometryData& line : lines) {
    // A zero tag means no line was made, so no reference is created for it.
    const int32_t tag = lx.CreateLine(&line.point, &line.direction, &body);
    if (tag == 0) continue;
    if (Reference* reference = Reference::Create(m_interaction, tag, nullptr, nullptr, nullptr))
      references.push_back(reference);
  }
  for (const RefDefPair& pair : group)
    if (Reference* reference =
            Reference::Create(m_interaction, pair.first, pair.second, nullptr, nullptr))
      references.push_back(reference);
  created = true;
  return Relation::Create(m_interaction, ZEM::RelationTypeRigid, references, nullptr);
}

// Gives the first group its lines and spreads them through the plane pairs by mirroring, then
// returns them as they are if the checks found them consistent, or hands them to the solver.
// Failure means that some group could not be reached or that the solve failed.
bool RelationshipFinder::ComputeMirrorConstructionGeometries(
    const std::vector<std::vector<RefDefPair>>& groups, const MirrorPlanePairs& planePairs,
    std::vector<std::vector<GeometryData>>& geometries, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  LXUtils& lx = m_interaction->GetLXUtils();
  std::unique_ptr<GeometryData> profilePlane;
  for (const std::vector<RefDefPair>& group : groups) {
    for (const RefDefPair& pair : group) {
      // Only the first topological entity of each group is examined for a profile. When several
      // groups lie on profiles, the plane from the last such group is the one used.
      if (!lx.EntityIsTopol(pair.first)) continue;
      Profile* profile = nullptr;
      if (m_interaction->IsProfileWireEntity(pair.first, &profile) && profile != nullptr)
        profilePlane = std::make_unique<GeometryData>(
            GeometryData::CreatePlane(profile->GetPlanePosition(), profile->GetPlaneNormal()));
      break;
    }
  }
  std::vector<GeometryData> seedLines;
  ComputeConstructionLines(planePairs, profilePlane.get(), seedLines);

  geometries.assign(groups.size(), {});
  if (groups.empty()) return true;
  geometries[0] = seedLines;
  std::set<int> done{0};
  bool consistent = true;
  // Repeats because the order of the pairs may not follow the chain of groups. With pairs (1,2)
  // and then (0,1), the first pass skips (1,2) as both are empty and fills group 1 from group 0;
  // the second pass fills group 2 from group 1.
  while (done.size() < groups.size()) {
    const size_t before = done.size();
    for (const auto& [plane, pairs] : planePairs) {
      GeometryData planeData(plane);
      for (const auto& [a, b] : pairs) {
        if (a < 0 || b < 0 || static_cast<size_t>(a) >= groups.size() ||
            static_cast<size_t>(b) >= groups.size())
          continue;
        std::vector<GeometryData>& la = geometries[a];
        std::vector<GeometryData>& lb = geometries[b];
        // Both sides already have lines, as when the planes form a closed loop, so the lines are
        // checked against each other instead of overwritten. Two empty sides also come here, and
        // the loop then does nothing.
        if (la.size() == lb.size()) {
          for (size_t k = 0; k < la.size() && consistent; ++k)
            if (!m_geometricFinder->CheckSymmetricRelation(la[k], lb[k], planeData, nullptr))
              consistent = false;
        } else if (lb.empty()) {
          for (const GeometryData& line : la) lb.push_back(line.Mirror(planeData));
          done.insert(b);
        } else if (la.empty()) {
          for (const GeometryData& line : lb) la.push_back(line.Mirror(planeData));
          done.insert(a);
        }
      }
    }
    // Groups the plane pairs do not reach stay without lines.
    if (done.size() == before) break;
  }
  if (done.size() < groups.size()) {
    result = ZEM::ResultTypeFailure;
    return false;
  }
  if (consistent) return true;
  return SolveMirrorConstructionLines(geometries, planePairs, profilePlane.get(), result);
}

// Picks a point p and two perpendicular directions from the way the symmetry planes, and the
// profile plane if given, meet. Where all planes share a point or line, p lies on every symmetry
// plane, so mirroring leaves p in place. Returns false, with lines untouched, when there is no
// plane at all.
bool RelationshipFinder::ComputeConstructionLines(const MirrorPlanePairs& planePairs,
                                                  const GeometryData* profilePlane,
                                                  std::vector<GeometryData>& lines) {
  std::vector<Vec> points;
  std::vector<Dir> normals;
  for (const auto& [plane, pairs] : planePairs) {
    const GeometryData data(plane);
    points.push_back(data.point);
    normals.push_back(data.direction);
  }
  // Counted before the profile plane is appended, so that the fallback loop below visits symmetry
  // planes only.
  const size_t symmetryPlanes = points.size();
  if (profilePlane != nullptr) {
    points.push_back(profilePlane->point);
    normals.push_back(profilePlane->direction);
  }
  const Vec origin(0.0, 0.0, 0.0);
  Vec common;
  Dir along;
  const int32_t meet = IntersectMultiplePlanes(points, normals, &common, &along);
  Vec p;
  Dir a, b;
  // The second normal for the directions that need one: the next plane's, else the profile's.
  const Dir second = normals.size() > 1
                         ? normals[1]
                         : Dir::PerpendicularAxis(normals.empty() ? Dir() : normals[0]);
  // With a profile, b is perpendicular to its normal and so lies in the profile plane. Without
  // one, the nested normals yield the part of second that is perpendicular to a: for a = (0,0,1)
  // and second = (1,0,1), b runs along the x axis.
  if (meet == LX_CLASS_point && !normals.empty()) {
    p = common;
    a = normals[0];
    b = profilePlane != nullptr ? Dir::UnitNormal(a, profilePlane->direction)
                                : Dir::UnitNormal(a, Dir::UnitNormal(a, second));
  } else if (meet == LX_CLASS_line) {
    ProjectPointOntoLine(p, origin, common, along);
    a = along;
    b = profilePlane != nullptr ? Dir::UnitNormal(a, profilePlane->direction)
                                : Dir::UnitNormal(a, Dir::UnitNormal(a, second));
  } else if (profilePlane == nullptr) {
    if (symmetryPlanes == 0) return false;
    ProjectPointOntoPlane(p, origin, points[0], normals[0]);
    a = normals[0];
    b = Dir::PerpendicularAxis(a);
  } else {
    // The planes have no common point, but one symmetry plane may still cut the profile plane. For
    // symmetry planes x = 0 and x = 10 with a profile on z = 0, the first cut is the y axis, so a
    // runs along y and b along x, both in the profile.
    bool found = false;
    for (size_t i = 0; i < symmetryPlanes && !found; ++i) {
      Vec linePoint;
      Dir lineDir;
      if (!IntersectPlanes(points[i], normals[i], profilePlane->point, profilePlane->direction,
                           &linePoint, &lineDir))
        continue;
      ProjectPointOntoLine(p, origin, linePoint, lineDir);
      a = lineDir;
      b = Dir::UnitNormal(a, profilePlane->direction);
      found = true;
    }
    // Every symmetry plane is parallel to the profile, or there is none, so any perpendicular pair
    // of directions in the profile plane serves.
    if (!found) {
      ProjectPointOntoPlane(p, origin, profilePlane->point, profilePlane->direction);
      a = Dir::PerpendicularAxis(profilePlane->direction);
      b = Dir::UnitNormal(a, profilePlane->direction);
    }
  }
  lines = {GeometryData::CreateLine(p, a), GeometryData::CreateLine(p, b)};
  return true;
}

// Moves the lines until they satisfy all the plane pairs together. Each line becomes a solver
// node, the planes are held fixed, and the solved transforms are written back into geometries. On
// failure geometries keeps its input values.
bool RelationshipFinder::SolveMirrorConstructionLines(
    std::vector<std::vector<GeometryData>>& geometries, const MirrorPlanePairs& planePairs,
    const GeometryData* profilePlane, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  const std::unique_ptr<TemporarySolver> solver = TemporarySolver::CreateForSession(m_interaction);
  DimSys* dimSys = solver != nullptr ? solver->GetDimSys() : nullptr;
  if (dimSys == nullptr) {
    result = ZEM::ResultTypeFailure;
    return false;
  }
  dimSys->DebugSetSuppressDebugOutput(true);
  bool ok = true;
  GPlane* plane = nullptr;
  // Fixed, so that the coincident bonds below keep the lines in the profile plane instead of
  // pulling the plane towards them.
  if (profilePlane != nullptr) {
    plane = GPlane::Create(dimSys, profilePlane->point, profilePlane->direction, nullptr, nullptr);
    ok = plane != nullptr && plane->AddToQSM();
    if (ok) plane->Fix(true);
  }
  auto bond = [&](DimSysDType type, const std::vector<GeometryBase*>& geoms) {
    TypedBond* made = TypedBond::Create(dimSys, type, geoms, 0.0, nullptr, nullptr);
    if (made == nullptr) return false;
    solver->AddBondToQSM(made);
    return true;
  };
  std::vector<std::vector<GLine*>> nodes(geometries.size());
  for (size_t g = 0; g < geometries.size() && ok; ++g) {
    for (const GeometryData& line : geometries[g]) {
      GLine* node = GLine::Create(dimSys, line.point, line.direction, nullptr, nullptr);
      if (node == nullptr || !node->AddToQSM()) {
        ok = false;
        break;
      }
      nodes[g].push_back(node);
      if (plane != nullptr && !bond(DimSysDTypeCoincident, {node, plane})) ok = false;
    }
    // Only the first group needs the perpendicular bond: mirroring preserves angles, so the
    // symmetric bonds carry it to the groups linked to it.
    if (ok && g == 0 && nodes[0].size() == 2)
      ok = bond(DimSysDTypePerpendicular, {nodes[0][0], nodes[0][1]});
  }
  for (const auto& [planePair, pairs] : planePairs) {
    if (!ok) break;
    Geometry* symmetryPlane = solver->GetOrMakeGeometry(planePair, true, false);
    if (symmetryPlane == nullptr) {
      ok = false;
      break;
    }
    symmetryPlane->Fix(true);
    for (const auto& [a, b] : pairs) {
      // A group paired with itself, an index out of range or a group without exactly two lines
      // gets no symmetric bonds, since these join line k of one group to line k of the other.
      if (a == b || a < 0 || b < 0 || static_cast<size_t>(a) >= nodes.size() ||
          static_cast<size_t>(b) >= nodes.size() || nodes[a].size() != 2 || nodes[b].size() != 2)
        continue;
      for (int k = 0; k < 2 && ok; ++k)
        ok = bond(DimSysDTypeSymmetric, {nodes[a][k], nodes[b][k], symmetryPlane});
    }
  }
  if (ok && solver->SolveSystem(nullptr) == kSolvedSystem) {
    for (size_t g = 0; g < nodes.size(); ++g)
      for (size_t k = 0; k < nodes[g].size(); ++k) {
        // Nodes the solver reports without a transform keep their line. Reaching this point means
        // each node was created, so nodes[g][k] and geometries[g][k] are the same line.
        ChangedGeomData change;
        if (solver->GetDimSysTransform(nodes[g][k], &change) != ChangedGeomData::kTransform)
          continue;
        const Xform moved = Xform::FromMatrix4x4(&change.GetTransform().matrix[0][0]);
        GeometryData& line = geometries[g][k];
        line = GeometryData::CreateLine(Xform::TransformedPoint(moved, line.point),
                                        Xform::RotateDir(moved, line.direction));
      }
    return true;
  }
  result = ZEM::ResultTypeFailure;
  return false;
}

}  // namespace ZEMUNIT015
