// Table-A checks of kernel bodies, faces, edges and toolkit items, and of the parts, profiles
// and 3D sketches that hold bodies. No session: 1 and nothing else.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationBodyChecks : public ImplementationBase {
 public:
  // Each check below clears the result once the session is found and stores its refusal,
  // unless its comment says otherwise.
  static void ValidateBodiesAndProfiles(ZEM::Interface* iface, const ZEM::Array<int>& tags,
                                        ZEM::ResultType* result);
  static void ValidateBodiesForPart(ZEM::Interface* iface, const ZEM::Array<int>& bodies,
                                    ZEM::ResultType* result);
  static void ValidateBodiesForParts(ZEM::Interface* iface, const ZEM::Array<int>& bodies,
                                     ZEM::ResultType* result);
  static void ValidateBodyIdentifier(ZEM::Interface* iface, int body, int identifier,
                                     int trailing, ZEM::ResultType* result);
  static void ValidateBodyOrPartWithoutSketches(ZEM::Interface* iface, int tag,
                                                ZEM::ResultType* result);
  // The result is cleared before the session is looked for.
  static void ValidateBooleanFlags(ZEM::Interface* iface, const ZEM::Array<int>& flags, int count,
                                   ZEM::ResultType* result);
  static void ValidateDrawingPlaneBodies(ZEM::Interface* iface, const ZEM::Array<int>& bodies,
                                         const double* position, const double* normal,
                                         const double* xDirection, ZEM::ResultType* result);
  static void ValidateEdgeAndProfile(ZEM::Interface* iface, const ZEM::Array<int>& edges,
                                     const ZEM::Array<int>& unread, ZEM::ResultType* result);
  static void ValidateEntityHandle(ZEM::Interface* iface, int item, ZEM::ResultType* result);

  // These write only refusals.
  static void ValidateBodyAndObject(ZEM::Interface* iface, int body, int object,
                                    ZEM::ResultType* result);
  static void ValidateEachFace(ZEM::Interface* iface, const ZEM::Array<int>& tags, int trailing,
                               ZEM::ResultType* result);
  static void ValidateEntityAsFace(ZEM::Interface* iface, int tag, int trailing,
                                   ZEM::ResultType* result);
  static void ValidateEntityBodyOrPart(ZEM::Interface* iface, int entity, int owner,
                                       ZEM::ResultType* result);

  // 0 when the front has not seen the body and the flag is 0, else 1.
  static void ValidateCleanBody(ZEM::Interface* iface, int body, int trailing,
                                ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
