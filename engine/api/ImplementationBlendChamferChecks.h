// Table-A checks of the blend and chamfer records that the host hands over: blend caps, blends
// to be made or changed, chamfers to be edited or identified. No session: 1 and nothing else.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationBlendChamferChecks : public ImplementationBase {
 public:
  // Each check below clears the result once the session is found; each refusal stores its code.
  static void ValidateBlendCaps(ZEM::Interface* iface, const ZEM::Array<ZEM::BlendCapData>& caps,
                                ZEM::ResultType* result);
  static void ValidateBlendDataArrayUsage(ZEM::Interface* iface,
                                          const ZEM::Array<ZEM::BlendData>& blends,
                                          ZEM::ResultType* result);
  static void ValidateCandidateBlends(ZEM::Interface* iface,
                                      const ZEM::Array<ZEM::BlendData>& blends, int trailing,
                                      ZEM::ResultType* result);
  static void ValidateDefinedBlends(ZEM::Interface* iface, const ZEM::Array<ZEM::BlendData>& blends,
                                    int trailing, ZEM::ResultType* result);
  static void ValidateEachBlendLabelledFace(ZEM::Interface* iface, const ZEM::Array<int>& faces,
                                            int trailing, ZEM::ResultType* result);
  static void ValidateChamferData(ZEM::Interface* iface, const ZEM::ChamferData& chamfer,
                                  ZEM::ResultType* result);
  static void ValidateChamferDataArray(ZEM::Interface* iface,
                                       const ZEM::Array<ZEM::ChamferData>& chamfers,
                                       ZEM::ResultType* result);
  static void ValidateChamferDataGroups(ZEM::Interface* iface,
                                        const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& groups,
                                        ZEM::ResultType* result);
  static void ValidateChamferDataGroupsUnique(
      ZEM::Interface* iface, const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& groups,
      ZEM::ResultType* result);

  // The plain blend rules over the records, bodies compared with the session's version: 0, or
  // 1 for an empty array or at the first failed rule.
  static ZEM::ResultType ValidateBlendDataArray(Interaction& session,
                                                const ZEM::Array<ZEM::BlendData>& blends);
  // The strict blend rules with the partition-usage check of the unders.
  static void ValidateBlendDataArrayPartitions(ZEM::Interface* iface,
                                               const ZEM::Array<ZEM::BlendData>& blends,
                                               ZEM::ResultType* result);
  // A chamfer between two single faces that the feature finder identifies alike.
  static void ValidateChamferDataTwoUnders(ZEM::Interface* iface, const ZEM::ChamferData& chamfer,
                                           ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
