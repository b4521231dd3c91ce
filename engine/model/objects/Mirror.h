// A mirror symmetry of the model: a plane and two sides whose entries pair position by position,
// entry k of side 1 mirroring entry k of side 2. Entries are references or nested mirrors; null
// entries stand for removed ones, so the pairing of the others never shifts.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/objects/StructureObject.h"

namespace ZEMUNIT015 {

class Mirror : public StructureObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // Null, result untouched, without a plane.
  static Mirror* Create(Interaction* session, Reference* plane, std::vector<Object*>& side1,
                        std::vector<Object*>& side2, ZEM::ResultType* result);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeMirror;

  // Two empty sides and no plane.
  explicit Mirror(Interaction* session);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  // Lets go of the entries, the plane and the parent mirrors before the base destruction.
  void Destroy() override;
  // The plane becomes null; a side entry becomes a null entry in place.
  void RemoveReference(Reference* reference) override;

  void GetAllLeafReferences(std::vector<Reference*>& out, bool withDefining) const override;
  using StructureObject::GetAllLeafReferencesRecursive;
  void GetAllLeafReferencesRecursive(std::vector<Reference*>& out, bool withDefining,
                                     VisitedSet& visited) const override;
  void GetAllChildObjects(std::vector<Object*>& out, bool withDefining) const override;

  // A reference binds the mirror, a nested mirror takes it as a parent; each once.
  void LinkSideObject(Object* object);
  void UnlinkSideObject(Object* object);

  Reference* GetMirrorPlaneReference() const { return m_plane; }
  std::vector<Object*>& GetSide1Objects();
  std::vector<Object*>& GetSide2Objects();
  // The object's position in side 1, else in side 2; -1 when absent or null.
  int GetMirrorSideArrayIndexFromObject(const Object* object) const;
  // The entry when it is a reference, else null.
  Reference* GetSide1ReferenceAt(int index) const;
  Reference* GetSide2ReferenceAt(int index) const;

 private:
  Reference* m_plane = nullptr;
};

}  // namespace ZEMUNIT015
