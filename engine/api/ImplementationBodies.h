// Kernel bodies asked through the feature and plate toolkit: construction bodies and their
// parent, their expansion and contraction, features and their dependencies, joints, plates,
// entity handles and paste tools; the radius-change behaviour kept in a blend face's attribute;
// and the unders built for the host's blends. Arguments documented as not read are kept for the
// front's signatures.
#pragma once

#include <cstdint>
#include <vector>

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {
class ZEMBody;
}  // namespace ZEMUNIT015

namespace ZEMUNIT015 {

class ImplementationBodies : public ImplementationBase {
 public:
  // ---- Blend attributes ----
  static ZEM::BlendRadiusChangeBehaviourType BlendAttributeDataGetRadiusChangeBehaviourType(
      ZEM::SessionHandle* handle, int face, ZEM::ResultType* result);
  static void BlendAttributeDataSetRadiusChangeBehaviourType(
      ZEM::SessionHandle* handle, int face, ZEM::BlendRadiusChangeBehaviourType type,
      ZEM::ResultType* result);

  // ---- Construction bodies ----
  static int BodyAskConstructions(ZEM::SessionHandle* handle, int body, const void* unused,
                                  ZEM::Array<int>* constructions, ZEM::ResultType* result);
  static void BodyContractConstructions(ZEM::SessionHandle* handle, int body, const void* unused,
                                        ZEM::ResultType* result);
  static void BodyExpandConstructionBodies(ZEM::SessionHandle* handle, int body, int options,
                                           ZEM::ResultType* result);
  static bool BodyExpandConstructionBodiesOptionsGetKeepDisconnected(ZEM::SessionHandle* handle,
                                                                     int options,
                                                                     ZEM::ResultType* result);
  static void BodyExpandConstructionBodiesOptionsSetKeepDisconnected(ZEM::SessionHandle* handle,
                                                                     int options, bool keep,
                                                                     ZEM::ResultType* result);
  static int BodyGetParentBody(ZEM::SessionHandle* handle, int body, const void* unused,
                               ZEM::ResultType* result);
  static bool BodyIsConstruction(ZEM::SessionHandle* handle, int body, const void* unused,
                                 ZEM::ResultType* result);
  static bool BodyIsConstructionParent(ZEM::SessionHandle* handle, int body, const void* unused,
                                       ZEM::ResultType* result);

  // ---- Features, joints, plates, handles and paste tools of a body ----
  static bool BodyFeatureDependencies(ZEM::SessionHandle* handle, int body, ZEM::Array<int>& tags,
                                      ZEM::Array<ZEM::Array<int>>& groups,
                                      ZEM::ResultType* result);
  static void BodyFindFeatures(ZEM::SessionHandle* handle, int body, int identifier,
                               ZEM::Array<int>& features, ZEM::ResultType* result);
  static int BodyFindJointsById(ZEM::SessionHandle* handle, int body, int identifier,
                                ZEM::Array<int>* joints, ZEM::ResultType* result);
  static int BodyGetEntityHandles(ZEM::SessionHandle* handle, int body, int type, int identifier,
                                  ZEM::Array<int>* handles, ZEM::ResultType* result);
  static int BodyGetPlatesById(ZEM::SessionHandle* handle, int body, int identifier,
                               ZEM::Array<int>* plates, ZEM::ResultType* result);
  static bool BodyIsPasteTool(ZEM::SessionHandle* handle, int body, int options,
                              ZEM::ResultType* result);

  // ---- Blend unders ----
  static void BuildBlendUnders(ZEM::SessionHandle* handle, const ZEM::Array<ZEM::BlendData>& blends,
                               const void* unused, ZEM::Array<ZEM::BlendData>& built,
                               ZEM::ResultType* result);

 private:
  using ItemsById = int32_t (ZEMBody::*)(ZEM::Version, int32_t, std::vector<int32_t>*,
                                         ZEM::ResultType*) const;
  // The joints or plates of the identifier: the array emptied and refilled; their count.
  static int FindItemsById(ZEM::SessionHandle* handle, int body, int identifier, ItemsById find,
                           ZEM::Array<int>* out, ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
