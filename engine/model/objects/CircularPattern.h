// A face pattern whose occurrences repeat occurrence 0 by turns about an axis: occurrence i is
// occurrence 0 rotated by i times the spacing about the axis reference's line. Occurrences hold
// faces or one child structure each.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "model/objects/Pattern.h"

namespace ZEMUNIT015 {

class Dir;
class Vec;

class CircularPattern : public Pattern {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCircularPattern;

  // count empty occurrences; a closed pattern spreads them over a full turn whatever spacing
  // is given. With a session the creation is reported.
  explicit CircularPattern(Interaction* session, int count = 0, double spacing = 0.0,
                           bool closed = false);
  ~CircularPattern() override = default;

  static CircularPattern* CreateClosed(Interaction* session, std::vector<Object*>& seed, int count,
                                       Reference* axis);
  static CircularPattern* CreateOpen(Interaction* session, std::vector<Object*>& seed, int count,
                                     double spacing, Reference* axis);
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // Test hooks: a malformed pattern for the validity checks (kinds 0 and 1, else null), and its
  // removal without this class's own teardown.
  static CircularPattern* CreateInvalid(Interaction* session, int kind);
  void DestroyInvalid();

  // False without an axis reference or when the kernel cannot describe its axis.
  bool GetAxis(Vec& position, Dir& direction);
  // Null when not set.
  Reference* GetAxisReference() const { return m_axis; }
  // A previous axis is let go first.
  void SetAxisReference(Reference* axis);
  double GetSpacing() const { return m_spacing; }
  bool IsClosed() const { return m_closed; }
  // False without an axis reference.
  bool SetSpacing(double radians);
  // False outside the occurrences.
  bool SetOccurrence(std::vector<Object*>& objects, int occurrence);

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

  bool SupportsRedundantRuleFaces() override { return !GetRigidOccurrences(); }
  void AppendDefiningReferences(std::vector<Reference*>& out) override;
  void SelectReferenceOccurrences(const std::map<int, std::vector<int>>& groups,
                                  int facesPerOccurrence, std::vector<int>& out) override;
  bool ApplyEditPatternActions(std::vector<ZEM::EditFacePatternActionType>& actions) override;
  bool ComposePositionTransform(const std::vector<int>& from, const std::vector<int>& to,
                                Xform& xform) override;
  bool GetOccurrenceTransform(int from, int to, Xform& xform) override;
  bool IsSupportedForSparseSolving(bool firstOnly, bool inRigid) override;
  bool IsExtremeOccurrencePosition(const PatternPosition& position) override;
  // Every occurrence holds a member and no null one; true without occurrences.
  virtual bool AreAllOccurrencesComplete();

 private:
  static CircularPattern* CreateOpenOrClosed(Interaction* session, std::vector<Object*>& seed,
                                             int count, double spacing, bool closed,
                                             Reference* axis);

  double m_spacing = 0.0;
  bool m_closed = false;
  Reference* m_axis = nullptr;
};

}  // namespace ZEMUNIT015
