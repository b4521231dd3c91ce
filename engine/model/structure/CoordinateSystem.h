// The local frame of something that moves as one rigid whole: a joint, a rigid feature or a
// body. The frame is construction geometry in the body's part (an origin point and up to three
// axis lines) named by session references; a rigid feature's frame is also kept on the feature
// as the coordinate-system attribute.
#pragma once

#include <kwm/kwm.h>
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
  // The kinds of entity a coordinate system belongs to.
  static constexpr int kJoint = 1;
  static constexpr int kRigidFeature = 2;
  static constexpr int kBody = 3;

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // For a joint, a rigid feature or a non-construction body: the existing one or a new one
  // with its frame; null when the entity can have none.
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
  void Destroy() override;
  void SwapToAlternate() override;
  void RemoveReference(Reference* reference) override;
  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  bool Serialize(SnapshotXMLIO& io) override;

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
  static const char* GetAttribDefinitionName() { return "OBN/ZEM_CSYS"; }
  // The descriptor of the coordinate-system attribute definition; static storage.
  static void FillAttribDefinition(KWM_ATTDEF_sf_s& definition);
  void SetAttrib(int32_t attrib);
  // After the unders of the feature it belongs to changed.
  void UpdateFromFeature();
  // Test hook: stores without a report.
  void TestSetAttrib(int32_t attrib) { m_attrib = attrib; }
  // Origin, then x, y and z axis, skipping unset ones; appended.
  void AppendReferenceEntities(std::vector<int32_t>& out) const;
  // For body coordinate systems: what must stay rigid of the main body; appended.
  void AppendMainBodyRigidTopolsAndGeoms(std::vector<int32_t>& out);
  void AppendReferenceRefDefPairs(std::vector<RefDefPair>& out) const;
  // The faces of the first body instance's part, else of the auxiliary body; appended.
  void AppendAuxiliaryBodyFaces(std::vector<int32_t>& out) const;
  // The same faces with the first body instance (null for the auxiliary body's).
  void AppendAuxiliaryBodyFaceRefDefPairs(std::vector<RefDefPair>& out) const;
  ZEM::CoordinateSystemConstrainingType GetConstrainingType() const { return m_constrainingType; }
  // Stores and rewrites the attribute; true.
  bool SetConstrainingType(ZEM::CoordinateSystemConstrainingType type);
  // The entity member of the loaded constraining data, else the entity.
  int32_t GetCoordinateSystemEntity() const;
  // No constraining data, free, or rigid to an entity that no longer lives.
  bool IsUnconstrained();
  ZEMBody GetBody() const;
  ZEMBody GetAuxiliaryBody() const;
  void GetAuxiliaryBodyInstance(Instance*& first, Instance*& second) const;
  void SetCoordinateSystemEntity(int32_t entity);
  // Only without body instances and with an origin; 0 clears.
  bool SetAuxiliaryBody(int32_t body);
  // Both null, or both set (first on a part of one body, second on the main body's part).
  bool SetAuxiliaryBodyInstance(Instance* first, Instance* second);
  // Loads the constraining data when it is not; the kind (kJoint, kRigidFeature, kBody) and
  // the rigid feature's under face. False when the entity has no kind (kind 1).
  bool GetConstrainingData(int& kind, int* underFace = nullptr);
  // The same after re-loading the constraining data.
  bool GetUpdatedConstrainingData(int& kind, int* underFace = nullptr);
  // The instance goes: both body instances are dropped and the other one forgets this system.
  void RemoveAuxiliaryBodyInstance(Instance* instance);
  // Test hook: false unless `other` is a body coordinate system; then this object's frame
  // slots are overwritten (no report, no binding) and the answer is whether the two compare
  // equal by identifier.
  bool TestComparisonMethodWithBodyCSys(CoordinateSystem* other, Reference* origin,
                                        Reference* axes[3]);

  // ---- Frame and attribute ----
  // Axis directions (null for none), with the attribute written.
  bool SetDirections(Dir* x, Dir* y, Dir* z);
  // Whether the point may become the origin: on a rigid feature's under face.
  bool ValidateOriginToSet(Vec& point);
  bool ValidateAndSetOrigin(Vec& point, bool write);
  // Deletes the attribute and the frame with its slots.
  void Unset();
  // Test hooks.
  void TestCreateEmptyAttribute() { CreateEmptyAttrib(); }
  void TestWriteKWMData(int version) { WriteAttrib(version, false, false); }

  // The one coordinate-system attribute on a non-body entity; several are all deleted (0).
  static int32_t FindTagFromAttribute(Interaction* session, int32_t entity);
  // The frame of a new coordinate system of the kind.
  bool Initialise(int kind, int32_t underFace);
  // Makes the origin, or moves it with the axes by the translation to the point.
  bool SetOrigin(Vec& point, bool write);
  // Makes, moves or deletes the axis lines; the given directions must be perpendicular.
  bool SetAxisDirections(Dir* x, Dir* y, Dir* z, bool write);
  // An empty attribute on the entity when there is none and there is an origin.
  void CreateEmptyAttrib();
  // The attribute from the current state; deleted when it cannot or must not hold it.
  void WriteAttrib(int version, bool clearObjectTag, bool validate);
  // Rewritten for a rigid feature, else deleted.
  void RefreshAttrib();
  void DeleteAttrib();
  // Deletes the attribute and keeps the frame.
  void RemoveAttrib();
  void DeleteGeometry(bool clearSlots);
  // Destroys the session's references of a live entity, then deletes it.
  void DeleteEntityAndReferences(int32_t entity);
  bool IsRigidFeatureCoordinateSystem(bool reload);
  // True when the system must be destroyed.
  bool IsStale();
  // The main body becomes the entity's parent body; false without an entity.
  bool SetMainBodyFromEntity();
  bool LoadConstrainingData();

 private:
  static bool AxisDir(const Reference* axis, Dir& out);
  // The kind of the entity, its entity member and under face; false when it has none.
  static bool Classify(Interaction* session, int32_t entity, int& kind, int32_t& member,
                       int32_t& underFace);
  // The joint's origin and direction.
  bool InitialiseJoint();
  bool InitialiseRigidFeature(int32_t underFace);
  // A session reference of new frame geometry, bound to this object; null (and the entity
  // deleted) when none can be made.
  Reference* BindNewReference(int32_t entity);
  bool SerializeBody(SnapshotXMLIO& io);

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
