// The persistent object of one sheet-metal bend, keyed by its connector: the construction
// geometry made on demand from the joint's inner and outer bend faces, named by session
// references. The object owns the kernel geometry and deletes it when it goes.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

class FeatureMultipleBodyParameters;

namespace ZEMUNIT015 {

class Reference;

class BendConstruction : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // The session's construction of the connector, else a new one filed in the session.
  static BendConstruction* Create(Interaction* session, int32_t connector);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeBendConstruction;

  // Not reported: rollback states and the snapshot reader start from it.
  explicit BendConstruction(Interaction* session);

  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  // Deletes the construction geometry with every session reference on it.
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  void SwapToAlternate() override;
  void RemoveReference(Reference* reference) override;
  bool Serialize(SnapshotXMLIO& io) override;

  int32_t GetConnector() const { return m_connector; }
  // The bend's inner and outer geometry references; null when absent.
  Reference* GetInnerGeometry() const { return m_inner; }
  Reference* GetOuterGeometry() const { return m_outer; }
  // The same references, made first from the joint's inner or outer face when missing; null
  // when the connector is dead, the toolkit gives no face or the kernel makes no geometry.
  Reference* GetOrCreateInnerGeometry();
  Reference* GetOrCreateOuterGeometry();
  // The complex procedural feature of the construction; 0 for none, and without asking the
  // toolkit when the construction holds no geometry.
  int32_t DetermineCPF() const;

 private:
  Reference* GetOrCreateGeometry(bool inner);
  void DestroyGeometry(Reference* reference);

  int32_t m_connector = 0;
  Reference* m_inner = nullptr;
  Reference* m_outer = nullptr;
};

// Checks one bend procedural feature: for each of its two plates and each side, the bend
// cylinders touching that side are coaxial, of one radius and tangent to the side's layer face.
// Each invalidity counts and appends the feature and its code (tags, codes and result may be
// null); result 4, with nothing counted, when the feature is no bend of two plates. True when
// nothing was counted.
bool CheckBendConstructionInvalidities(Interaction* session, int32_t feature,
                                       FeatureMultipleBodyParameters* params, int* count,
                                       std::vector<int32_t>* tags,
                                       std::vector<ZEM::InvalidityType>* codes,
                                       ZEM::ResultType* result);

}  // namespace ZEMUNIT015
