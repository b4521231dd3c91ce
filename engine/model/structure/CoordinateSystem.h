// A coordinate-system object of the model: held, filed and destroyed by the session through its
// base chain and type code.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"
#include "foundation/Dir.h"
#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Instance;

class CoordinateSystem : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // For a connector, plate or body; null when none can be made.
  static CoordinateSystem* Create(Interaction* session, int32_t entity);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCoordinateSystem;

  // Test hook: filed, without entity, slot `which` (0 origin, 1 to 3 axes) holding a reference
  // the session does not know. Only CheckValidity and DestroyInvalid may run on it.
  static CoordinateSystem* CreateInvalid(Interaction* session, int which);
  // Test hook: the base destruction only.
  void DestroyInvalid() { TaggedEntity::Destroy(); }

  // Not reported: journal copies and the snapshot reader start from it.
  explicit CoordinateSystem(Interaction* session);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void RemoveReference(Reference* reference) override;
  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;

  Reference* GetOrigin() const { return m_origin; }
  Reference* GetXAxis() const { return m_xAxis; }
  Reference* GetYAxis() const { return m_yAxis; }
  Reference* GetZAxis() const { return m_zAxis; }
  int32_t GetAttrib() const { return m_attrib; }
  // The origin's entity, 0 without one.
  int32_t GetOriginPoint() const;
  bool GetOriginVec(Vec& out) const;
  bool GetXAxisDir(Dir& out) const;
  bool GetYAxisDir(Dir& out) const;
  bool GetZAxisDir(Dir& out) const;
  static int GetCurrentAttribVersion() { return 2; }
  void SetAttrib(int32_t attrib);
  // A live attribute is deleted and the tag cleared; a dead tag stays.
  void DeleteAttrib();
  // Before a rigid feature is removed from the model: the attribute goes, the frame stays.
  void RemoveAttrib();
  // Test hook: stores without a report.
  void TestSetAttrib(int32_t attrib) { m_attrib = attrib; }
  // Origin, then x, y and z axis, skipping unset ones; appended.
  void AppendReferenceEntities(std::vector<int32_t>& out) const;
  void AppendMainBodyRigidTopolsAndGeoms(std::vector<int32_t>& out);
  void AppendReferenceRefDefPairs(std::vector<RefDefPair>& out) const;
  // The faces of the first body instance's part, else of the auxiliary body; appended.
  void AppendAuxiliaryBodyFaces(std::vector<int32_t>& out) const;
  // The same faces with the first body instance (null for the auxiliary body's).
  void AppendAuxiliaryBodyFaceRefDefPairs(std::vector<RefDefPair>& out) const;
  ZEM::CoordinateSystemConstrainingType GetConstrainingType() const { return m_constrainingType; }
  // The entity member of the loaded constraining data, else the entity.
  int32_t GetCoordinateSystemEntity() const;
  ZEMBody GetBody() const;
  ZEMBody GetAuxiliaryBody() const;
  void GetAuxiliaryBodyInstance(Instance*& first, Instance*& second) const;
  void SetCoordinateSystemEntity(int32_t entity);
  // An empty attribute on the entity when there is none and there is an origin.
  void EnsureAttributeEntity();
  // Only without body instances and with an origin; 0 clears.
  bool SetAuxiliaryBody(int32_t body);
  // Both null, or both set (first on a part of one body, second on the main body's part).
  bool SetAuxiliaryBodyInstance(Instance* first, Instance* second);
  // Loads the attribute data; the constraining kind (3 a body system) and its second value.
  bool GetConstrainingData(int& type, int* second = nullptr);
  // The same after re-loading the constraining data.
  bool GetUpdatedConstrainingData(int& type, int* second = nullptr);
  // True when the system must be destroyed.
  bool IsStale();
  void Unset();
  // The instance goes: both body instances are dropped and the other one forgets this system.
  void RemoveAuxiliaryBodyInstance(Instance* instance);

 private:
  static bool AxisDir(const Reference* axis, Dir& out);

  struct ConstrainingData {
    bool loaded = false;
    int32_t entity = 0;
    int32_t underFace = 0;
    int kind = 1;
  };

  int32_t m_entity = 0;
  Reference* m_origin = nullptr;
  Reference* m_xAxis = nullptr;
  Reference* m_yAxis = nullptr;
  Reference* m_zAxis = nullptr;
  int32_t m_attrib = 0;
  ZEM::CoordinateSystemConstrainingType m_constrainingType =
      static_cast<ZEM::CoordinateSystemConstrainingType>(0);
  Instance* m_auxiliaryBodyInstance = nullptr;
  Instance* m_csysBodyInstance = nullptr;
  ZEMBody m_auxiliaryBody;
  ZEMBody m_mainBody;
  ConstrainingData m_constraining;
};

}  // namespace ZEMUNIT015
