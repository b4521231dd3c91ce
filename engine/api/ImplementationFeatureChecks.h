// Table-A checks of the calls that identify, make or change blends, chamfers, laminar edge
// controls and toolkit features. No session: 1 and nothing else.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationFeatureChecks : public ImplementationBase {
 public:
  // The result is cleared once the session is found; each refusal stores its code.
  static void ValidateFaceIsBlend(ZEM::Interface* iface, bool labelledOnly, bool anyBlend,
                                  int entity, ZEM::ResultType* result);
  static void ValidateFaceIsChamfer(ZEM::Interface* iface, int face, ZEM::ResultType* result);
  static void ValidateFeatureIdentifiers(ZEM::Interface* iface, int reference,
                                         const ZEM::Array<int>& features,
                                         ZEM::ResultType* result);
  static void ValidateFeatureUnders(ZEM::Interface* iface, const ZEM::Array<int>& unders,
                                    const ZEM::Array<int>& labels, int options,
                                    ZEM::ResultType* result);
  static void ValidateGroupsOfFeatures(ZEM::Interface* iface, const ZEM::Array<int>& unread,
                                       const ZEM::Array<ZEM::FeatureData>& features,
                                       const ZEM::Array<int>& first,
                                       const ZEM::Array<int>& second, ZEM::ResultType* result);
  static void ValidateIdentifyBlends(ZEM::Interface* iface, const ZEM::Array<int>& faces,
                                     int kind, int options, ZEM::ResultType* result);
  static void ValidateLaminarEdgeControls(ZEM::Interface* iface,
                                          const ZEM::Array<ZEM::LaminarEdgeControlData>& records,
                                          ZEM::ResultType* result);
  static void ValidateLaminarEntity(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  static void ValidateLaminarEntityArray(ZEM::Interface* iface, const ZEM::Array<int>& tags,
                                         ZEM::ResultType* result);
  static void ValidateMakeBlends(ZEM::Interface* iface, const ZEM::Array<ZEM::BlendData>& blends,
                                 int trailing, ZEM::ResultType* result);
  // Writes only refusals.
  static void ValidateManyFacesOneBody(ZEM::Interface* iface, const ZEM::Array<int>& faces,
                                       int trailing, ZEM::ResultType* result);
  static void ValidatePartitionOfFeatures(ZEM::Interface* iface, const ZEM::Array<int>& features,
                                          int trailing, ZEM::ResultType* result);

  // The laminar edge control records in order while the result is 0: 1 or 52 for the first
  // record refused.
  static void ValidateLaminarEdgeControlArray(
      ZEM::Interface* iface, const ZEM::Array<ZEM::LaminarEdgeControlData>& records,
      ZEM::ResultType& result);
};

}  // namespace ZEMUNIT015
