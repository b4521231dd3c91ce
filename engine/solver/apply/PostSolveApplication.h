// The steps of the post-solve pass that bring the model to the solved state: the bodies moved
// whole, free geometry and reference geometry. Each answers true on success.
#pragma once

#include <lithocore/lx.h>

#include <cstdint>
#include <map>
#include <set>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class ChangedGeomData;
class Interaction;
class SolutionChangeData;
class UpdateManager;

// Whether the steps record what they change: preview on, or solution data asked for.
bool RecordsSolutionChanges(Interaction* session);

// Each face of the source gains, in the target, every face of its source set.
void MergeEquivalentEntities(const std::map<int32_t, std::set<int32_t>>& source,
                             std::map<int32_t, std::set<int32_t>>& target);

bool ApplyBodyTransforms(UpdateManager* manager, Interaction* session,
                         const std::map<ZEMBody, LX_TRANSF_sf_s>& bodies,
                         SolutionChangeData& solution);

bool TransformVirtualGeom(UpdateManager* manager, Interaction* session,
                          std::map<int32_t, ChangedGeomData>& changes,
                          SolutionChangeData& solution);

// Always true.
bool ReplaceMergedReferenceGeometry(UpdateManager* manager, Interaction* session,
                                    const std::map<int32_t, int32_t>& followed);

}  // namespace ZEMUNIT015
