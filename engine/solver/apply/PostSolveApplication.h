// The steps of the post-solve pass that bring the model to the solved state: the bodies moved
// whole, free geometry and reference geometry. Each answers true on success.
#pragma once

#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class ChangedGeomData;
class EntityChanges;
class Interaction;
class OperationsManager;
class SolutionChangeData;
class UpdateManager;

// Whether the steps record what they change: preview on, or solution data asked for.
bool RecordsSolutionChanges(Interaction* session);

// Each face of the source gains, in the target, every face of its source set.
void MergeEquivalentEntities(const std::map<int32_t, std::set<int32_t>>& source,
                             std::map<int32_t, std::set<int32_t>>& target);

// The 3D-sketch bodies' changes through one edge change; result is set to 0 first.
bool ApplyWirebodyEdgeTransforms(UpdateManager* manager, Interaction* session,
                                 OperationsManager* operations, EntityChanges& wireChanges,
                                 SolutionChangeData& solution, ZEM::ResultType& result,
                                 std::map<int32_t, ChangedGeomData>* freeGeometry);

// One toolkit face change per compatible group of bodies; result 5 when a face changer's
// set-up fails. freeGeometry may be null.
bool ApplyFaceTransforms(UpdateManager* manager, Interaction* session,
                         OperationsManager* operations, EntityChanges& changes,
                         SolutionChangeData& solution, ZEM::ResultType& result,
                         std::map<int32_t, ChangedGeomData>* freeGeometry);

// The features of the group's bodies that the face change touches: replacing ones, and those
// with a face that changes or borders a face that changes.
void CollectAffectedRigidFeatures(UpdateManager* manager, const std::set<int32_t>& features,
                                  const std::set<ZEMBody>& bodies, std::set<int32_t>& out,
                                  const std::set<int32_t>& facesToChange);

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
