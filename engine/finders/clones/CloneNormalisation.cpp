#include "finders/clones/CloneNormalisation.h"

#include <cmath>

#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/clones/CloneFeatureFinder.h"
#include "finders/clones/CloneSampleFeature.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

bool IsNormalisingClass(int geometryClass) {
  return geometryClass >= LX_CLASS_plane && geometryClass <= LX_CLASS_torus;
}

const Xform& MemberTransform(const std::vector<Xform>& transforms, int member) {
  return member < 0 ? Xform::Identity() : transforms[static_cast<size_t>(member)];
}

// The member's origin and z axis: the sample's preferred ones carried into the member's space.
void MemberFrame(CloneSampleFeature& sample, const Xform& transform, Vec& origin, Dir& z) {
  sample.GetSampleOriginInCandidateSpace(transform, origin);
  sample.GetSampleZAxisInCandidateSpace(transform, z);
}

// The member's reference entity as the geometry query answers it.
int QueryReference(CloneSampleFeature& sample, const CloneNormalisationGroup& group, int member,
                   Vec& position, Dir& direction, double& radius) {
  const auto it = group.memberReferences.find(member);
  if (it == group.memberReferences.end()) return 0;
  return sample.EntityGetGlobalAnalyticData(it->second, nullptr, &position, &direction, &radius);
}

}  // namespace

void CreateCloneFeatureDataUnits(Interaction& interaction, CloneSampleFeature& sample,
                                 const std::vector<CloneFaceMap>& faceMaps,
                                 const std::vector<Xform>& transforms, CloneFeatureFinder& finder,
                                 ZEM::ResultType& result) {
  if (result != ZEM::ResultTypeSuccess) return;
  const int n = static_cast<int>(faceMaps.size());
  std::vector<CloneNormalisationGroup> groups;
  if (!sample.GetCloneCouldBeNormalised()) {
    CloneNormalisationGroup all;
    for (int i = 0; i < n; ++i) all.members.insert(i);
    groups.push_back(all);
  } else {
    NormalisationEntityMap map;
    BuildNormalisationEntityMap(interaction, sample, faceMaps, map);
    std::set<int> assigned;
    GroupClonesByNormalisationEntity(n, map, groups, assigned);
    for (int member = -1; member < n; ++member) {
      if (assigned.count(member) != 0) continue;
      CloneNormalisationGroup single;
      single.members.insert(member);
      groups.push_back(single);
    }
  }
  for (const CloneNormalisationGroup& group : groups) {
    CloneNormalisationFrame frame;
    CreateCloneFeatureDataUnitsForGroup(frame, sample, faceMaps, transforms, group, finder, result);
  }
}

void AddNormalisationEntities(const std::vector<EntityReference>& entities, int member,
                              NormalisationEntityMap& map) {
  LXUtils lx;
  for (const EntityReference& entity : entities)
    if (IsNormalisingClass(lx.EntityAskGeometryClass(entity.first))) map[entity].insert(member);
}

void BuildNormalisationEntityMap(Interaction& interaction, CloneSampleFeature& sample,
                                 const std::vector<CloneFaceMap>& faceMaps,
                                 NormalisationEntityMap& out) {
  std::vector<EntityReference> entities;
  sample.GetSampleBoundaryNeighbourFaces(interaction, entities);
  AddNormalisationEntities(entities, -1, out);
  for (size_t i = 0; i < faceMaps.size(); ++i) {
    entities.clear();
    sample.GetCloneBoundaryNeighbourFaces(interaction, faceMaps[i], entities);
    AddNormalisationEntities(entities, static_cast<int>(i), out);
  }
}

void GroupClonesByNormalisationEntity(int count, const NormalisationEntityMap& map,
                                      std::vector<CloneNormalisationGroup>& groups,
                                      std::set<int>& assigned) {
  groups.clear();
  NormalisationEntityMap working = map;
  LXUtils lx;
  std::map<int, int> identifiers;
  for (const auto& entry : map)
    identifiers.emplace(entry.first.first, lx.EntityAskIdentifier(entry.first.first));
  while (static_cast<int>(assigned.size()) <= count && !working.empty()) {
    // The entity shared by most members; ties to the larger kernel identifier, then instance.
    auto chosen = working.begin();
    int chosenIdentifier = identifiers[chosen->first.first];
    for (auto it = std::next(working.begin()); it != working.end(); ++it) {
      const int identifier = identifiers[it->first.first];
      const size_t size = it->second.size();
      const size_t best = chosen->second.size();
      const bool better =
          size > best ||
          (size == best && (identifier > chosenIdentifier ||
                            (identifier == chosenIdentifier && it->first.second > chosen->first.second)));
      if (better) {
        chosen = it;
        chosenIdentifier = identifier;
      }
    }
    const int tag = chosen->first.first;
    CloneNormalisationGroup group;
    for (const auto& [entity, members] : working) {
      if (entity.first != tag) continue;
      for (int member : members) {
        if (!group.members.insert(member).second) continue;
        group.referenceEntities.insert(entity);
        group.memberReferences[member] = entity;
      }
    }
    if (!group.referenceEntities.empty()) groups.push_back(group);
    assigned.insert(group.members.begin(), group.members.end());
    if (RemoveGroupedMembers(working, group.members)) break;
  }
}

bool RemoveGroupedMembers(NormalisationEntityMap& map, const std::set<int>& members) {
  for (auto it = map.begin(); it != map.end();) {
    for (int member : members) it->second.erase(member);
    it = it->second.empty() ? map.erase(it) : std::next(it);
  }
  return map.empty();
}

int CreateCloneFeatureDataUnitsForGroup(CloneNormalisationFrame& frame, CloneSampleFeature& sample,
                                        const std::vector<CloneFaceMap>& faceMaps,
                                        const std::vector<Xform>& transforms,
                                        const CloneNormalisationGroup& group,
                                        CloneFeatureFinder& finder, ZEM::ResultType& result) {
  frame.originNormalisable = sample.GetOriginCouldBeNormalised();
  const bool normalised = sample.GetCloneCouldBeNormalised() && !group.referenceEntities.empty();
  if (normalised) InitialiseNormalisationFrame(frame, group, transforms, sample);
  for (int member : group.members) {
    if (member < 0) continue;
    if (normalised) SetMemberReversal(frame, sample, transforms, group, member);
    CloneFeatureDataUnit* unit = nullptr;
    sample.CreateFeatureDataUnitForClone(faceMaps[static_cast<size_t>(member)],
                                         transforms[static_cast<size_t>(member)],
                                         normalised ? &frame : nullptr, &unit);
    if (unit != nullptr) finder.AddFoundCloneFeature(unit);
  }
  (void)result;
  return frame.kind;
}

bool GetNormalisationReferencePoint(const Vec& point, int geometryClass, const Vec& position,
                                    const Dir& direction, double radius, Vec& out) {
  if (geometryClass == LX_CLASS_cyl || geometryClass == LX_CLASS_cone) {
    ProjectPointOntoLine(out, point, position, direction);
    return true;
  }
  if (geometryClass == LX_CLASS_torus) {
    Vec foot;
    ProjectPointOntoLine(foot, point, position, direction);
    const Vec away = point - foot;
    if (Vec::IsZero(away)) return false;
    out = position + radius * Dir::FromVec(away);
    return true;
  }
  out = position;
  return true;
}

void InitialiseNormalisationFrame(CloneNormalisationFrame& frame,
                                  const CloneNormalisationGroup& group,
                                  const std::vector<Xform>& transforms, CloneSampleFeature& sample) {
  const int reference = *group.members.begin();
  Vec o;
  Dir d;
  MemberFrame(sample, MemberTransform(transforms, reference), o, d);
  Vec p;
  Dir a;
  double radius = 0.0;
  const int geometryClass = QueryReference(sample, group, reference, p, a, radius);
  frame.geometryClass = geometryClass;
  frame.radius = radius;
  frame.kind = CloneNormalisationFrame::KindNone;

  const bool aroundAxis = geometryClass == LX_CLASS_cyl || geometryClass == LX_CLASS_cone ||
                          geometryClass == LX_CLASS_torus;
  if (geometryClass == LX_CLASS_sphere || (aroundAxis && !Dir::IsParallel(d, a))) {
    Vec c;
    if (GetNormalisationReferencePoint(o, geometryClass, p, a, radius, c)) {
      const Vec w = o - c;
      if (!Vec::IsZero(w)) {
        const Dir u = Dir::FromVec(w);
        const Dir t = Dir::FromVec(Vec::Cross(u, a));
        if (std::fabs(Vec::Dot(t, d)) > std::fabs(Vec::Dot(u, d))) {
          frame.kind = CloneNormalisationFrame::KindTangential;
          frame.positive = Vec::Dot(t, d) > 0;
        } else {
          frame.kind = CloneNormalisationFrame::KindRadial;
          frame.positive = Vec::Dot(u, d) > 0;
        }
        frame.distance = Vec::Dot(d, w);
      }
    }
  }
  if (frame.kind != CloneNormalisationFrame::KindNone) return;
  const bool axialClass = geometryClass == LX_CLASS_plane || aroundAxis;
  if (!axialClass || Dir::IsPerpendicular(a, d)) return;
  frame.directionAgrees = Vec::Dot(a, d) >= 0;
  frame.referenceDirection = frame.directionAgrees ? a : -a;
  frame.kind = CloneNormalisationFrame::KindAxial;
  if (geometryClass == LX_CLASS_plane) {
    Vec q;
    if (IntersectLineWithPlane(o, d, p, a, &q)) frame.distance = Vec::Dot(o - q, d);
  }
}

void SetMemberReversal(CloneNormalisationFrame& frame, CloneSampleFeature& sample,
                       const std::vector<Xform>& transforms, const CloneNormalisationGroup& group,
                       int member) {
  frame.reverse = false;
  QueryReference(sample, group, member, frame.memberPosition, frame.memberDirection,
                 frame.memberRadius);
  Vec o;
  Dir d;
  MemberFrame(sample, MemberTransform(transforms, member), o, d);
  const bool reversible = sample.GetIsReversible();
  if (frame.kind == CloneNormalisationFrame::KindAxial) {
    if ((Vec::Dot(d, frame.memberDirection) >= 0) != frame.directionAgrees)
      frame.reverse = reversible;
    return;
  }
  if (frame.kind != CloneNormalisationFrame::KindRadial &&
      frame.kind != CloneNormalisationFrame::KindTangential)
    return;
  Vec c;
  if (!GetNormalisationReferencePoint(o, frame.geometryClass, frame.memberPosition,
                                      frame.memberDirection, frame.memberRadius, c))
    return;
  const double side = frame.kind == CloneNormalisationFrame::KindRadial
                          ? Vec::Dot(o - c, d)
                          : Vec::Dot(Vec::Cross(o - c, frame.memberDirection), d);
  if ((side >= 0) != frame.positive) frame.reverse = reversible;
}

void NormaliseCloneTransform(const CloneNormalisationFrame& frame, CloneSampleFeature& sample,
                             Xform& transform) {
  if (frame.kind == CloneNormalisationFrame::KindNone) return;
  if (frame.kind == CloneNormalisationFrame::KindAxial && frame.geometryClass != LX_CLASS_plane)
    return;
  Vec o;
  Dir d;
  MemberFrame(sample, transform, o, d);
  double current = 0.0;
  if (frame.kind == CloneNormalisationFrame::KindAxial) {
    Vec q;
    if (IntersectLineWithPlane(o, d, frame.memberPosition, frame.memberDirection, &q))
      current = Vec::Dot(o - q, d);
  } else {
    Vec c;
    if (GetNormalisationReferencePoint(o, frame.geometryClass, frame.memberPosition,
                                       frame.memberDirection, frame.radius, c))
      current = Vec::Dot(o - c, d);
  }
  // Sliding the origin by s along d: the candidate-to-sample transform loses R s.
  const Vec s = d * (frame.distance - current);
  const Vec rs = Xform::RotateVec(transform, s);
  transform.t[0] -= rs.x;
  transform.t[1] -= rs.y;
  transform.t[2] -= rs.z;
}

}  // namespace ZEMUNIT015
