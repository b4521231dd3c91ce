// The solved transforms of the rigid procedural features the host is asked to recreate: made
// for one recreate callback, read by the host through the front by its tag, destroyed after.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>

#include "foundation/Xform.h"
#include "model/base/Object.h"

namespace ZEMUNIT015 {

class FeatureProcedureRecreateCallbackInformation : public Object {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFeatureProcedureRecreateCallbackInformation;

  // Null for a null session.
  static FeatureProcedureRecreateCallbackInformation* Create(Interaction* session);
  explicit FeatureProcedureRecreateCallbackInformation(Interaction* session);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;

  void SetFeatureTagToXformMap(const std::map<int, Xform>& transforms);
  const std::map<int, Xform>& GetFeatureTagToXformMap() const { return m_transforms; }
  // False, out unchanged, for a feature not in the map.
  bool GetFeatureXform(int feature, Xform& out) const;

 private:
  std::map<int, Xform> m_transforms;
};

}  // namespace ZEMUNIT015
