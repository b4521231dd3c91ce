// Wire bodies of straight line edges declared to be one 3D sketch: the engine treats them as
// one body group and can attach them to a part. No plane, never swept.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/ZEMBody.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Part;

class ThreeDSketch : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeThreeDSketch;

  // An empty sketch, not reported: the snapshot reader and journal copies start from it.
  explicit ThreeDSketch(Interaction* session);
  ThreeDSketch(Interaction* session, const std::vector<ZEMBody>& wireBodies);

  // Null with 5 (no bodies), 124 (a body that is not a live wire) or 94 (an edge that is not a
  // straight line); nothing is made on an error.
  static ThreeDSketch* Create(Interaction* session, const std::vector<ZEMBody>& wireBodies,
                              ZEM::ResultType* result = nullptr);
  static ThreeDSketch* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  bool Serialize(SnapshotXMLIO& io) override;

  Part* GetPart() const { return m_part; }
  // Records a modification only when the owner changes.
  void SetPart(Part* part);
  const std::vector<ZEMBody>& GetWireBodies() const { return m_wireBodies; }

 private:
  std::vector<ZEMBody> m_wireBodies;
  Part* m_part = nullptr;
};

}  // namespace ZEMUNIT015
