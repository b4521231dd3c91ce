// A point the model has no vertex for (where two edges a blend removed met), defined by
// references to model entities and realised as a kernel point the engine makes, reached through
// a point reference. Relations bind to it like to any model entity.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "model/base/RelationBindableObject.h"

namespace ZEMUNIT015 {

class FoundData;

class VirtualVertex : public RelationBindableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeVirtualVertex;

  // An empty virtual vertex, not reported: the snapshot reader and journal copies start from it.
  explicit VirtualVertex(Interaction* session);

  // Result 1 (no references, or one seen through an instance) or 62 (profile and other
  // references mixed); a failed construction or point creation answers null without a code.
  static VirtualVertex* Create(Interaction* session, const std::vector<Reference*>& references,
                               const double position[3], ZEM::ResultType& result);
  // The snapshot factory: filed first, destroyed when the read fails.
  static VirtualVertex* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  void RemoveReference(Reference* reference) override;
  bool Serialize(SnapshotXMLIO& io) override;
  const std::vector<Reference*>& GetDefiningReferenceArray() const override {
    return m_definingReferences;
  }

  int GetDefiningRefsCount() const { return static_cast<int>(m_definingReferences.size()); }
  // Null for an index out of range.
  Reference* GetDefiningReference(int index) const;
  Reference* GetPointReference() const { return m_pointReference; }
  // 0 without a point reference.
  int32_t GetVirtualPointEntityTag() const;
  // (0, 0, 0) when the kernel gives no position.
  Vec GetVirtualPointPosition() const;
  void SetFoundData(FoundData* foundData);
  FoundData* GetFoundData() const { return m_foundData; }
  bool IsFoundDataRelaxed() const;

  static bool IsPointReferenceEntity(Interaction* session, int32_t entity,
                                     std::vector<VirtualVertex*>* vertices = nullptr);

 private:
  static int ValidateDefiningReferences(Interaction* session,
                                        const std::vector<Reference*>& references);
  // The body all the references' entities belong to; null when they differ.
  static ZEMBody FindCommonBody(Interaction* session, const std::vector<Reference*>& references);
  void Bind(Reference* reference);
  void Unbind(Reference* reference);
  void DeletePointEntity(int32_t point);

  std::vector<Reference*> m_definingReferences;
  Reference* m_pointReference = nullptr;
  FoundData* m_foundData = nullptr;
};

}  // namespace ZEMUNIT015
