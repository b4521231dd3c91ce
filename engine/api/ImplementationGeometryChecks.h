// Table-A checks of geometry records and reference sets: new circles and ellipses, connector
// neutral factors, coplaxis planes, new equivalence classes, mirror pairs about a plane, drawn
// curves, wrap cuts, axis references and edge replacement. No session: 1 and nothing else.
#pragma once

#include <zem/CircleData.h>
#include <zem/DoubleDoublePair.h>
#include <zem/EllipseData.h>

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationGeometryChecks : public ImplementationBase {
 public:
  // Each check below clears the result once the session is found (the first two before it
  // is looked for) and stores its refusal.
  static void ValidateChangedConnectorNeutralFactors(ZEM::Interface* iface,
                                                     const ZEM::Array<int>& connectors,
                                                     const ZEM::Array<double>& factors,
                                                     int trailing, ZEM::ResultType* result);
  static void ValidateDefinedClassMembers(ZEM::Interface* iface, ZEM::EquivalenceClassType type,
                                          const ZEM::Array<int>& members,
                                          const ZEM::Array<int>* instances,
                                          ZEM::ResultType* result);
  static void ValidateCircleData(ZEM::Interface* iface, const ZEM::CircleData& circle,
                                 ZEM::ResultType* result);
  static void ValidateEllipseData(ZEM::Interface* iface, const ZEM::EllipseData& ellipse,
                                  ZEM::ResultType* result);
  static void ValidateCoplaxisReferenceGeometry(ZEM::Interface* iface,
                                                const ZEM::Array<int>& references,
                                                ZEM::ResultType* result);
  // The geometry test, then the references' own test of a coplaxis plane.
  static void ValidateCoplaxisPlaneReferences(ZEM::Interface* iface,
                                              const ZEM::Array<int>& references,
                                              ZEM::ResultType* result);
  // The inner arrays and the last argument are not read.
  static void ValidateCorrespondingReferences(ZEM::Interface* iface,
                                              const ZEM::Array<ZEM::Array<int>>& first,
                                              const ZEM::Array<ZEM::Array<int>>& second,
                                              int firstReference, int secondReference, int unread,
                                              ZEM::ResultType* result);
  static void ValidateDrawnCurveRanges(ZEM::Interface* iface, const ZEM::Array<int>& curves,
                                       const ZEM::Array<ZEM::DoubleDoublePair>& ranges,
                                       int trailing, ZEM::ResultType* result);
  static void ValidateDrawnWrapCutReferences(ZEM::Interface* iface,
                                             const ZEM::Array<int>& references,
                                             ZEM::ResultType* result);
  static void ValidateEdgeChangeData(ZEM::Interface* iface,
                                     const ZEM::Array<ZEM::EdgeChangeData>& records,
                                     ZEM::ResultType* result);
  // These start from 1 and clear it when the plane or axis reference is one.
  static void ValidateDividingPlanePairs(ZEM::Interface* iface, int plane,
                                         const ZEM::Array<int>& first,
                                         const ZEM::Array<int>& second, ZEM::ResultType* result);
  static void ValidateEdgeAxisReference(ZEM::Interface* iface, int reference,
                                        ZEM::ResultType* result);

  // Writes only a refusal.
  static void ValidateConnectorNeutralFactor(ZEM::Interface* iface, double factor,
                                             ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
