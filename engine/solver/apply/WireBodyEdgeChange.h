// Wire bodies follow a solution through the kernel directly. It also makes wire bodies from
// curves for the session.
#pragma once

#include <zem/Enums.h>

#include <kwm/kwm.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

// One wire body from the curves, appended whole or as its disjoint parts; its new edges go to
// edges. True when the result is 0.
bool MakeWireBodiesFromCurves(ZEM::Version version, const std::vector<int32_t>& curves,
                              const std::vector<std::pair<double, double>>& intervals,
                              bool keepWhole, std::vector<int32_t>& bodies,
                              std::vector<int32_t>& edges, int32_t referenceAttDef,
                              ZEM::ResultType& result);

// The wire body's vertices with more than one edge, where more than two edge ends meet at one
// position, each give up the smaller of their first two edges; 0 or 5.
ZEM::ResultType SplitWireBodyAtBranchPoints(ZEM::Version version, const ZEMBody& body,
                                            int32_t referenceAttDef);

// Changes the edges of wire bodies by their change records (tokens 50040 and 50043) under the
// bodies' transforms; may set the result.
bool ApplyEdgeChanges(ZEM::Version version, const std::vector<int>& edges,
                      const std::vector<int>& changeIndices, const std::set<ZEMBody>& bodies,
                      const std::vector<KWM_FACE_change_s>& changes,
                      const std::map<int, Xform>& transforms, ZEM::ResultType& result);

}  // namespace ZEMUNIT015
