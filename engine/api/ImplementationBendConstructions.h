// Bend constructions: the connector of a sheet-metal bend and its inner and outer construction
// geometry, read or made on demand (at API levels above 1 only from the host's procedural
// feature construction callback during configure).
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationBendConstructions : public ImplementationBase {
 public:
  static int BendConstructionCreateInnerGeometry(ZEM::SessionHandle* handle, int bend,
                                                 ZEM::ResultType* result);
  static int BendConstructionCreateOuterGeometry(ZEM::SessionHandle* handle, int bend,
                                                 ZEM::ResultType* result);
  static int BendConstructionGetConnector(ZEM::SessionHandle* handle, int bend,
                                          ZEM::ResultType* result);
  static int BendConstructionGetInnerGeometry(ZEM::SessionHandle* handle, int bend,
                                              ZEM::ResultType* result);
  static int BendConstructionGetOuterGeometry(ZEM::SessionHandle* handle, int bend,
                                              ZEM::ResultType* result);

 private:
  static int MakeGeometry(ZEM::SessionHandle* handle, int bend, ZEM::ResultType* result,
                          bool inner);
  // Whether the session may make bend construction geometry now.
  static bool MayMakeGeometry(Interaction& session);
};

}  // namespace ZEMUNIT015
