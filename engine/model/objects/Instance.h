// An Instance places a Part's bodies, or one kernel body, with a rigid transform. References,
// equivalence-class references and coordinate systems seen through it are listed here so that
// they can be checked and destroyed with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "model/base/SerializableObject.h"
#include "model/base/ZEMPart.h"

namespace ZEMUNIT015 {

class CoordinateSystem;
class EquivalenceClassReference;
class Part;

class Instance : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeInstance;

  // An empty instance with the identity transform; nothing reported.
  explicit Instance(Interaction* session);
  // Of the Part's bodies; reported when there is a session. A null matrix keeps the identity.
  Instance(Interaction* session, Part* part, const double matrix[4][4]);
  // Of one body; reported only with a session and a non-null body.
  Instance(Interaction* session, const ZEMBody& body, const double matrix[4][4]);
  ~Instance() override;

  static Instance* Create(Interaction* session, Part* part, const double matrix[4][4]);
  static Instance* Create(Interaction* session, ZEMBody body, const double matrix[4][4]);
  // The object read from the next "Instance" element, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // The first entry of the reference goes, reported first; nothing when absent.
  void RemoveReference(Reference* reference) override;
  bool Serialize(SnapshotXMLIO& io) override;

  const ZEMPart& GetZEMPart() const { return m_part; }
  const Xform& GetXform() const { return m_transform; }
  // Reported, then all twelve values copied.
  void SetXform(const Xform& transform);

  const std::vector<Reference*>& GetReferences() const { return m_references; }
  int GetReferenceCount() const { return static_cast<int>(m_references.size()); }
  const std::vector<EquivalenceClassReference*>& GetEquivalenceClassReferences() const {
    return m_classReferences;
  }
  int GetEquivalenceClassReferenceCount() const {
    return static_cast<int>(m_classReferences.size());
  }
  const std::vector<CoordinateSystem*>& GetCoordinateSystems() const { return m_coordinateSystems; }

  // Reports the modification, then appends (no duplicate test).
  void AddReference(Reference* reference);
  void AddEquivalenceClassReference(EquivalenceClassReference* reference);
  void RemoveEquivalenceClassReference(EquivalenceClassReference* reference);
  void AddCoordinateSystem(CoordinateSystem* system);
  void RemoveCoordinateSystem(CoordinateSystem* system);
  // Reported; the body is seen by the session; the instance becomes one of that body alone.
  void ReplaceBody(ZEMBody body);

  // Malformed instances for the validity checks; see the kinds in the source.
  static Instance* TestCreateInvalid(int kind, Interaction* session, ZEMBody body,
                                     const double matrix[4][4], Reference* reference);
  static Instance* TestCreateInvalid(int kind, Interaction* session, Part* part, Part* other);
  // Only the base destruction, none of the instance's own clean-up.
  void TestDestroyInvalid(int);
  ZEMBody TestGetFirstBody() const;
  Part* TestGetPart() const { return m_part.GetPart(); }

 private:
  void SetMatrix(const double matrix[4][4]);
  bool SerializeContent(SnapshotXMLIO& io);

  ZEMPart m_part;
  Xform m_transform;
  std::vector<Reference*> m_references;
  std::vector<EquivalenceClassReference*> m_classReferences;
  std::vector<CoordinateSystem*> m_coordinateSystems;
};

}  // namespace ZEMUNIT015
