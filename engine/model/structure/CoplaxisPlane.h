// A plane in which the axes of several entities lie. It owns a kernel plane of its own (the
// plane reference); members are tied to it by Coincident relations on that reference.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class CoplaxisPlane : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCoplaxisPlane;

  explicit CoplaxisPlane(Interaction* session);
  ~CoplaxisPlane() override = default;

  static CoplaxisPlane* Create(Interaction* session, std::vector<Reference*>& directionReferences,
                               const Vec& point, const Dir& normal, ZEM::ResultType* result);
  // Test hook: Create without the analysis of where the references lie.
  static CoplaxisPlane* TestCreate(Interaction* session,
                                   std::vector<Reference*>& directionReferences, const Vec& point,
                                   const Dir& normal, ZEM::ResultType* result);
  static bool ValidateDirectionReferences(Interaction* session,
                                          std::vector<Reference*>& directionReferences, int* code);
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  static CoplaxisPlane* CreateNonPersistentFromXML(Interaction* session, SnapshotXMLIO& io);
  bool SerializeNonPersistent(Interaction* session, SnapshotXMLIO& io);

  const std::vector<Reference*>& GetDirectionReferences() const { return m_directionReferences; }
  Reference* GetPlaneReference() const { return m_planeReference; }
  // Cleared first; the count.
  int GetMemberReferences(std::vector<Reference*>& members);
  void AddDirectionReference(Interaction* session, Reference* reference);
  bool Merge(CoplaxisPlane* other);

  // Planes whose plane reference is Coincident with one of the references.
  static int FindExistingCoplaxisPlanes(std::vector<Reference*>& references,
                                        std::vector<Reference*>& directionReferences,
                                        const Vec& point, const Dir& normal,
                                        std::vector<CoplaxisPlane*>& found);
  // Planes bound to one of the references.
  static int FindExistingCoplaxisPlanes(std::vector<Reference*>& references, Vec& point,
                                        Dir& normal, std::vector<CoplaxisPlane*>& found);

  bool CheckValidity(std::vector<TaggedEntity*>& bad,
                     std::vector<ZEM::InvalidityType>& types) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  void RemoveReference(Reference* reference) override;
  bool Serialize(SnapshotXMLIO& io) override;

 private:
  // The plane geometry, its reference and the filed, bound object; the references unchecked.
  static CoplaxisPlane* MakeFiled(Interaction* session,
                                  const std::vector<Reference*>& directionReferences,
                                  const Vec& point, const Dir& normal, ZEM::ResultType* result);
  bool SerializeBody(Interaction* session, SnapshotXMLIO& io, bool bind);
  // Unbinds and deletes the plane entity with every session reference to it but `going`.
  void DropPlaneReference(Reference* going);

  std::vector<Reference*> m_directionReferences;
  Reference* m_planeReference = nullptr;
};

}  // namespace ZEMUNIT015
