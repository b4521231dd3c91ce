// Clones that sit on one analytic entity (holes in one face, bosses on one cylinder) are reported
// consistently: grouped by the shared entity, a swept sample's clones slid along their z axes to
// one distance from it, and clones found upside down flagged for reversal when the sample allows.
#pragma once

#include <map>
#include <set>
#include <vector>

#include <zem/Enums.h>

#include "finders/clones/CloneNormalisationFrame.h"
#include "finders/clones/CloneNormalisationGroup.h"
#include "finders/clones/EntityReference.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

class CloneFeatureFinder;
class CloneSampleFeature;
class Interaction;

using CloneFaceMap = std::map<EntityReference, EntityReference>;
using NormalisationEntityMap = std::map<EntityReference, std::set<int>>;

// One unit per clone, group by group, appended to the finder's found list; nothing when result
// is not 0 on entry.
void CreateCloneFeatureDataUnits(Interaction& interaction, CloneSampleFeature& sample,
                                 const std::vector<CloneFaceMap>& faceMaps,
                                 const std::vector<Xform>& transforms, CloneFeatureFinder& finder,
                                 ZEM::ResultType& result);
void BuildNormalisationEntityMap(Interaction& interaction, CloneSampleFeature& sample,
                                 const std::vector<CloneFaceMap>& faceMaps,
                                 NormalisationEntityMap& out);
void AddNormalisationEntities(const std::vector<EntityReference>& entities, int member,
                              NormalisationEntityMap& map);
void GroupClonesByNormalisationEntity(int count, const NormalisationEntityMap& map,
                                      std::vector<CloneNormalisationGroup>& groups,
                                      std::set<int>& assigned);
// True when the map is left empty.
bool RemoveGroupedMembers(NormalisationEntityMap& map, const std::set<int>& members);
int CreateCloneFeatureDataUnitsForGroup(CloneNormalisationFrame& frame, CloneSampleFeature& sample,
                                        const std::vector<CloneFaceMap>& faceMaps,
                                        const std::vector<Xform>& transforms,
                                        const CloneNormalisationGroup& group,
                                        CloneFeatureFinder& finder, ZEM::ResultType& result);
void InitialiseNormalisationFrame(CloneNormalisationFrame& frame,
                                  const CloneNormalisationGroup& group,
                                  const std::vector<Xform>& transforms, CloneSampleFeature& sample);
void SetMemberReversal(CloneNormalisationFrame& frame, CloneSampleFeature& sample,
                       const std::vector<Xform>& transforms, const CloneNormalisationGroup& group,
                       int member);
void NormaliseCloneTransform(const CloneNormalisationFrame& frame, CloneSampleFeature& sample,
                             Xform& transform);
bool GetNormalisationReferencePoint(const Vec& point, int geometryClass, const Vec& position,
                                    const Dir& direction, double radius, Vec& out);

}  // namespace ZEMUNIT015
