// What the host asks for when it wants the relationships a previous find missed: the find level
// of each relationship kind on each geometry kind, and the references to treat as symmetry
// planes and as coplaxis planes. Applied to a copy of the session's find options, never to the
// session's own.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Reference;

class MissedRelationshipsOptions : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeOperationGetMissedRelationshipsOptions;
  using FindLevelTable = GeometricFindOptions::FindLevelTable;

  // With a session the object is reported as created and filed in it.
  explicit MissedRelationshipsOptions(Interaction* session);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  // NotSupported outside the table.
  int GetFindLevel(int relationship, int geometry) const;
  // A NotSupported cell keeps its level and answers true; the level NotSupported is refused for
  // any other cell.
  bool SetFindLevel(int relationship, int geometry, ZEM::GeometricFindLevel level);
  const std::vector<Reference*>& GetSymmetryPlaneRefs() const { return m_symmetryPlaneRefs; }
  void SetSymmetryPlaneRefs(const std::vector<Reference*>& references);
  const std::vector<Reference*>& GetCoplaxisPlaneRefs() const { return m_coplaxisPlaneRefs; }
  void SetCoplaxisPlaneRefs(const std::vector<Reference*>& references);

  // Each cell of the options becomes the larger of the two levels, All lowered to One; a cell
  // the options refuse stores 5 in result and ends the walk.
  void ApplyToGeometricFindOptions(GeometricFindOptions* options, ZEM::ResultType* result) const;

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  bool Serialize(SnapshotXMLIO& io) override;

 private:
  std::vector<Reference*> m_symmetryPlaneRefs;
  std::vector<Reference*> m_coplaxisPlaneRefs;
  FindLevelTable m_findLevels;
};

}  // namespace ZEMUNIT015
