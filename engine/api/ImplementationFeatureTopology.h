// Edits of what a toolkit feature consists of: its topologies removed or restored, its unders
// changed, and the accessors of the three option objects that steer them.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationFeatureTopology : public ImplementationBase {
 public:
  // ---- The edits (D-545, D-496, D-486): a missing session or missing options store nothing ----
  static void FeatureRemoveTopols(ZEM::SessionHandle* handle, int feature,
                                  const ZEM::Array<int>& topologies, int options,
                                  ZEM::ResultType* result);
  // The second list holds one value per topology.
  static void FeatureRestoreTopols(ZEM::SessionHandle* handle, int feature,
                                   const ZEM::Array<int>& topologies,
                                   const ZEM::Array<int>& values, int options,
                                   ZEM::ResultType* result);
  static void FeatureSetUnders(ZEM::SessionHandle* handle, int feature, int canonicalCount,
                               int options, ZEM::ResultType* result);

  // ---- Option accessors (D-547 to D-548, D-498, D-499, D-488 to D-493): a tag naming no
  // options of the class answers 5 ----
  // Serves the remove-topols boundary edges and the restore-topols non-boundary edges.
  static void FeatureRemoveTopolsOptionsGetBoundaryEdges(ZEM::SessionHandle* handle, int options,
                                                         ZEM::Array<int>& edges,
                                                         ZEM::ResultType* result);
  // An empty array empties the list.
  static void FeatureRemoveTopolsOptionsSetBoundaryEdges(ZEM::SessionHandle* handle, int options,
                                                         const ZEM::Array<int>& edges,
                                                         ZEM::ResultType* result);
  // An empty array leaves the stored list.
  static void FeatureRestoreTopolsOptionsSetNonBoundaryEdges(ZEM::SessionHandle* handle,
                                                             int options,
                                                             const ZEM::Array<int>& edges,
                                                             ZEM::ResultType* result);
  static void FeatureSetUndersOptionsGetDeleteLabels(ZEM::SessionHandle* handle, int options,
                                                     ZEM::Array<int>& labels,
                                                     ZEM::ResultType* result);
  static void FeatureSetUndersOptionsGetDeleteUnders(ZEM::SessionHandle* handle, int options,
                                                     ZEM::Array<int>& unders,
                                                     ZEM::ResultType* result);
  static void FeatureSetUndersOptionsGetNewUnders(ZEM::SessionHandle* handle, int options,
                                                  ZEM::Array<int>& unders, ZEM::Array<int>& labels,
                                                  ZEM::ResultType* result);
  static void FeatureSetUndersOptionsSetDeleteLabels(ZEM::SessionHandle* handle, int options,
                                                     const ZEM::Array<int>& labels,
                                                     ZEM::ResultType* result);
  static void FeatureSetUndersOptionsSetDeleteUnders(ZEM::SessionHandle* handle, int options,
                                                     const ZEM::Array<int>& unders,
                                                     ZEM::ResultType* result);
  // An under that is no face answers 1 and leaves the lists.
  static void FeatureSetUndersOptionsSetNewUnders(ZEM::SessionHandle* handle, int options,
                                                  const ZEM::Array<int>& unders,
                                                  const ZEM::Array<int>& labels,
                                                  ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
