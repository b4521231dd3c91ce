// A face pattern whose occurrences repeat occurrence 0 on a grid: column x and row y (occurrence
// y * xCount + x) is occurrence 0 moved x spacings along the x direction and y along the y
// direction, each direction given by a reference. Occurrences hold faces or one child each.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "model/objects/Pattern.h"

namespace ZEMUNIT015 {

class Dir;

class RectangularPattern : public Pattern {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRectangularPattern;

  // A count below 1 becomes 1 with spacing 0; xCount * yCount empty occurrences. With a session
  // the creation is reported.
  explicit RectangularPattern(Interaction* session, int xCount = 0, int yCount = 0,
                              double xSpacing = 0.0, double ySpacing = 0.0);
  ~RectangularPattern() override = default;

  static RectangularPattern* Create(Interaction* session, std::vector<Object*>& seed, int xCount,
                                    int yCount, double xSpacing, double ySpacing,
                                    Reference* xDirection, Reference* yDirection);
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // Test hooks: a malformed pattern for the validity checks (kinds 0 to 2, else null), and its
  // removal without this class's own teardown.
  static RectangularPattern* CreateInvalid(Interaction* session, int kind);
  void DestroyInvalid();

  // The direction references, null when not set.
  Reference* GetXDirectionReference() const { return m_xDirection; }
  Reference* GetYDirectionReference() const { return m_yDirection; }
  // False without the reference or when the kernel cannot describe its direction.
  bool GetXDir(Dir& direction);
  bool GetYDir(Dir& direction);
  int GetXCount() const { return m_xCount; }
  int GetYCount() const { return m_yCount; }
  double GetXSpacing() const { return m_xSpacing; }
  double GetYSpacing() const { return m_ySpacing; }
  // -1 outside the grid.
  int GetOccurrenceNum(int x, int y) const;
  // The column and row of an occurrence; false for a number outside the occurrences.
  bool GetXYFromOccurrenceNum(int number, int& x, int& y) const;
  // Appends the corner occurrences and answers the list's new length.
  int GetCornerOccurrences(std::vector<int>& out) const;
  bool SetOccurrence(std::vector<Object*>& objects, int x, int y);
  // False without the matching direction reference.
  bool SetXSpacing(double spacing);
  bool SetYSpacing(double spacing);
  ZEM::FacePatternSpacingBehaviourType GetStoredSpacingBehaviour() const {
    return m_spacingBehaviour;
  }
  // Reported only when the value changes.
  void SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourType behaviour);
  void SetYStaggerType(ZEM::StaggerType type);
  void SetYStaggerDimensionValue(double value);
  ZEM::StaggerType GetYStaggerType() const { return m_yStaggerType; }
  double GetYStaggerDimensionValue() const { return m_yStaggerValue; }

  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& codes) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  void RemoveReference(Reference* reference) override;
  bool Serialize(SnapshotXMLIO& io) override;

  // Mode 4 besides the base's: every occurrence of the first column holds a member.
  bool GetOccurrenceCompleteness(int mode, bool& complete) override;
  void AppendDefiningReferences(std::vector<Reference*>& out) override;
  void SelectReferenceOccurrences(const std::map<int, std::vector<int>>& groups,
                                  int facesPerOccurrence, std::vector<int>& out) override;
  // One action per occurrence fits a grid of one row (the columns) or one column (the rows).
  bool ApplyEditPatternActions(std::vector<ZEM::EditFacePatternActionType>& actions) override;
  // One list for the columns and one for the rows; an empty list keeps them all.
  bool ApplyEditPatternActions(std::vector<ZEM::EditFacePatternActionType>& columnActions,
                               std::vector<ZEM::EditFacePatternActionType>& rowActions);
  ZEM::FacePatternSpacingBehaviourType GetSpacingBehaviour(
      const StructureObject* asker) const override;
  bool ComposePositionTransform(const std::vector<int>& from, const std::vector<int>& to,
                                Xform& xform) override;
  bool GetOccurrenceTransform(int from, int to, Xform& xform) override;
  void GetUsedOccurrenceIndices(std::vector<int>& out) const override;
  bool IsSupportedForSparseSolving(bool firstOnly, bool inRigid) override;
  bool IsExtremeOccurrencePosition(const PatternPosition& position) override;

 private:
  // Collapses the grid to its first column (x) or first row (y).
  void KeepFirstColumn();
  void KeepFirstRow();

  int m_xCount = 1;
  int m_yCount = 1;
  double m_xSpacing = 0.0;
  double m_ySpacing = 0.0;
  Reference* m_xDirection = nullptr;
  Reference* m_yDirection = nullptr;
  ZEM::StaggerType m_yStaggerType = ZEM::StaggerTypeNone;
  double m_yStaggerValue = 0.0;
  ZEM::FacePatternSpacingBehaviourType m_spacingBehaviour =
      ZEM::FacePatternSpacingBehaviourTypeFixed;
};

}  // namespace ZEMUNIT015
