// Table-A checks of the calls that edit faces and bodies directly or search bodies for
// features: offsets of faces and profile edges, offset face pairs, face replacement, tapers,
// clone-feature searches, entity handles and geometry to attach to a body. They read kernel
// classes, owning bodies, partitions and the option objects the calls will read, and change
// nothing. No session: 1 and nothing else.
#pragma once

#include <zem/Double4x4.h>
#include <zem/TagIndexPair.h>

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationFaceEditChecks : public ImplementationBase {
 public:
  static void ValidateFindAssemblyCloneFeatures(ZEM::Interface* iface,
                                                const ZEM::Array<int>& bodies,
                                                const ZEM::Array<ZEM::Double4x4>& transforms,
                                                const ZEM::Array<ZEM::TagIndexPair>& seeds,
                                                const ZEM::Array<int>& bodyIndices, int options,
                                                ZEM::ResultType* result);
  // Bodies, faces or profile edges, all of one kind.
  static void ValidateFindInputEntities(ZEM::Interface* iface, const ZEM::Array<int>& entities,
                                        int unread, ZEM::ResultType* result);
  static void ValidateFindWithinBody(ZEM::Interface* iface, const ZEM::Array<int>& faces,
                                     const ZEM::Array<int>& bodies, int options,
                                     ZEM::ResultType* result);
  static void ValidateGeometryForBody(ZEM::Interface* iface, int geometry, int body, int unread,
                                      ZEM::ResultType* result);
  // Writes only a refusal.
  static void ValidateMapEntityHandle(ZEM::Interface* iface, const ZEM::Array<int>& entities,
                                      int type, int identifier, int trailing,
                                      ZEM::ResultType* result);
  static void ValidateOffsetFacePairs(ZEM::Interface* iface,
                                      const ZEM::Array<ZEM::Array<int>>& firstSides,
                                      const ZEM::Array<ZEM::Array<int>>& secondSides,
                                      const ZEM::Array<double>& values, int options,
                                      ZEM::ResultType* result);
  static void ValidateReplaceFaces(ZEM::Interface* iface, const ZEM::Array<int>& faces,
                                   const ZEM::Array<int>& tools, const ZEM::Array<int>& flags,
                                   int options, ZEM::ResultType* result);
  static void ValidateRequestedOffsetEntities(ZEM::Interface* iface,
                                              const ZEM::Array<int>& entities, int options,
                                              ZEM::ResultType* result);
  // A null point is refused.
  static void ValidateRequestedProfilePoint(ZEM::Interface* iface,
                                            const ZEM::Array<int>& entities,
                                            const double* point, int trailing,
                                            ZEM::ResultType* result);
  static void ValidateRequestedTaperFaces(ZEM::Interface* iface, const ZEM::Array<int>& faces,
                                          const ZEM::Array<ZEM::Array<int>>& references,
                                          const ZEM::Array<double>& angles, int unread,
                                          int options, ZEM::ResultType* result);
  static void ValidateSpecifiedReplaceArrays(ZEM::Interface* iface, const ZEM::Array<int>& faces,
                                             const ZEM::Array<int>& tools,
                                             const ZEM::Array<int>& flags, int options,
                                             ZEM::ResultType* result);
  static void ValidateTiedFaceArrays(ZEM::Interface* iface, const ZEM::Array<int>& faces,
                                     double unreadFirst, double unreadSecond,
                                     const ZEM::Array<ZEM::Array<int>>& entities, int options,
                                     ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
