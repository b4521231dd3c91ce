// Table-A checks of plain values, single tags and tag arrays, and of the front's geometry and
// option records: find values and their ranges, line, plane and spline data, small-change
// thresholds, offset directions and dominance, an axis frame, the seed of a preview configure,
// and tags that must name a kernel entity, an object, a mark, a tracking record or the session.
// No session: 1 and nothing else.
#pragma once

#include <zem/LineData.h>
#include <zem/OffsetDirectionData.h>
#include <zem/OperationPreviewConfigureInputData.h>
#include <zem/PlaneData.h>
#include <zem/SmallChangeData.h>
#include <zem/SplineCurveData.h>

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationValueChecks : public ImplementationBase {
 public:
  // 0 or -1, or above 0.
  static void ValidateFindValue(ZEM::Interface* iface, double value, ZEM::ResultType* result);
  static void ValidateFindValueRange(ZEM::Interface* iface, double lower, double upper,
                                     ZEM::ResultType* result);
  static void ValidateFindValueRangeOfAngles(ZEM::Interface* iface, double lower, double upper,
                                             ZEM::ResultType* result);
  static void ValidateLineData(ZEM::Interface* iface, const ZEM::LineData& line,
                               ZEM::ResultType* result);
  static void ValidateOffsetDirectionData(ZEM::Interface* iface,
                                          const ZEM::Array<ZEM::OffsetDirectionData>& records,
                                          ZEM::ResultType* result);
  static void ValidateOffsetDominance(ZEM::Interface* iface,
                                      const ZEM::Array<ZEM::OffsetDominanceType>& values,
                                      ZEM::ResultType* result);
  static void ValidatePreviewSeed(ZEM::Interface* iface,
                                  const ZEM::OperationPreviewConfigureInputData& input,
                                  ZEM::ResultType* result);
  static void ValidateSectionPlaneData(ZEM::Interface* iface, const ZEM::PlaneData& plane,
                                       ZEM::ResultType* result);
  static void ValidateSetOfAxes(ZEM::Interface* iface, const double* position,
                                const double* first, const double* second,
                                ZEM::ResultType* result);
  static void ValidateSpecifiedType(ZEM::Interface* iface, int type, ZEM::ResultType* result);
  // Writes only a refusal.
  static void ValidateStrictSmallChange(ZEM::Interface* iface, const ZEM::SmallChangeData& data,
                                        ZEM::ResultType* result);
  static void ValidateKernelEntityOrObject(ZEM::Interface* iface, int tag,
                                           ZEM::ResultType* result);
  static void ValidateMark(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  static void ValidateObject(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  // Writes only a refusal; a null pointer is refused.
  static void ValidatePointedValue(ZEM::Interface* iface, const int* value,
                                   ZEM::ResultType* result);
  // The argument is not read: 0 with a session, 1 without.
  static void ValidateSessionOnly(ZEM::Interface* iface, int unread, ZEM::ResultType* result);
  static void ValidateSparseGeometryTags(ZEM::Interface* iface, const ZEM::Array<int>& tags,
                                         ZEM::ResultType* result);
  static void ValidateStepTagPairs(ZEM::Interface* iface,
                                   const ZEM::Array<ZEM::Array<int>>& first,
                                   const ZEM::Array<ZEM::Array<int>>& second,
                                   ZEM::ResultType* result);
  static void ValidateTagOrSession(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  // Writes only a refusal.
  static void ValidateTrackingData(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  static void ValidateSuppliedSpline(ZEM::Interface* iface, const ZEM::SplineCurveData& spline,
                                     ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
