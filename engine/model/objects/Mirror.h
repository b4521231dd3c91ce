// A mirror symmetry of the model: a plane and two sides whose entries pair position by position,
// entry k of side 1 mirroring entry k of side 2. Entries are references or nested mirrors; null
// entries stand for removed ones, so the pairing of the others never shifts.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/objects/MirrorRecords.h"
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
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // The element "Mirror"; a read serves the patterns that wait for this mirror.
  bool Serialize(SnapshotXMLIO& io) override;

  // Appends the pairs at the end of both sides; no change of the mirror is reported.
  void AddMirrorObjects(std::vector<Object*>& side1, std::vector<Object*>& side2);

  // A reference binds the mirror, a nested mirror takes it as a parent; each once.
  void LinkSideObject(Object* object);
  void UnlinkSideObject(Object* object);

  Reference* GetMirrorPlaneReference() const { return m_plane; }
  std::vector<Object*>& GetSide1Objects();
  std::vector<Object*>& GetSide2Objects();
  // The object's position in side 1, else in side 2; -1 when absent or null.
  int GetMirrorSideArrayIndexFromObject(const Object* object) const;
  // The entry when it is of that kind; null for a side above 1, an index outside the side or
  // another kind. Side 0 is side 1.
  Reference* GetSideXReferenceAt(size_t side, int index) const;
  Reference* GetSide1ReferenceAt(int index) const { return GetSideXReferenceAt(0, index); }
  Reference* GetSide2ReferenceAt(int index) const { return GetSideXReferenceAt(1, index); }
  Mirror* GetSideXMirrorAt(size_t side, int index) const;
  Mirror* GetSide1MirrorAt(int index) const { return GetSideXMirrorAt(0, index); }
  Mirror* GetSide2MirrorAt(int index) const { return GetSideXMirrorAt(1, index); }
  void GetParentMirrors(std::vector<Mirror*>& out) const;
  // The common length of the sides; 0 when they differ.
  int GetPairCount() const;
  bool ContainsEntity(int32_t tag) const;
  // The first side that holds tag A decides.
  bool EntitiesOnSameSide(int32_t tagA, int32_t tagB) const;
  // The pair at the object's position when both entries there are references; the partner is
  // the other entry of the pair.
  bool FindSymmetryOfObject(const Object* object, MirrorSymmetryPairRecord& record,
                            Reference** partner);
  static bool MakeSymmetry(Mirror* mirror, Reference* a, Reference* b,
                           MirrorSymmetryPairRecord& record);
  // The leaves in nested order (nulls kept); answers the nesting depth, 1 without nesting.
  int GetNestedLeafReferences(std::vector<Reference*>& out) const;
  void GetDebugString(std::string& text) const;

 private:
  void CollectNestedLeaves(std::vector<Reference*>& out, int depth, int& deepest,
                           VisitedSet& path) const;

  Reference* m_plane = nullptr;
};

}  // namespace ZEMUNIT015
