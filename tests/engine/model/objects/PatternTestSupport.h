// A pattern kind for tests: it places occurrences as the real kinds do (references bound, child
// structures given this pattern as a parent, face types sized to the seed) and rolls back its
// whole state.
#pragma once

#include <map>

#include "../base/ModelTestSupport.h"
#include "model/objects/Mirror.h"
#include "model/objects/Pattern.h"

namespace modeltest {

class TestPattern : public Pattern {
 public:
  explicit TestPattern(Interaction* session, uint32_t type = ZEM::ObjectTypeCircularPattern)
      : Pattern(session) {
    SetObjectType(type);
    if (session == nullptr) return;
    ObjectCreated();
    RegisterWithInteraction();
  }
  RollableEntity* RollbackCreateState() override {
    auto* state = new TestPattern(nullptr, GetObjectType());
    CopyToState(state);
    return state;
  }
  void RollbackRestoreState(RollableEntity* state) override { RestoreState(state); }
  void SelectReferenceOccurrences(const std::map<int, std::vector<int>>&, int,
                                  std::vector<int>&) override {}
  bool ComposePositionTransform(const std::vector<int>&, const std::vector<int>&,
                                Xform&) override {
    return false;
  }
  bool GetOccurrenceTransform(int, int, Xform&) override { return false; }
  bool IsSupportedForSparseSolving(bool, bool) override { return false; }

  void Place(const std::vector<std::vector<Object*>>& occurrences) {
    MarkModified();
    for (const std::vector<Object*>& occurrence : occurrences)
      for (Object* entry : occurrence) {
        if (auto* reference = dynamic_cast<Reference*>(entry)) {
          reference->AddObject(this);
          SetMemberObjectType(0);
        } else {
          if (auto* child = dynamic_cast<StructureObject*>(entry))
            child->AddStructureObjectParent(this);
          SetMemberObjectType(1);
        }
      }
    MutableStructureMembers() = occurrences;
    MutablePatternFaceTypes().assign(occurrences.empty() ? 0 : occurrences[0].size(), 2);
  }
};

using Lists = std::vector<std::vector<Object*>>;

// References on the faces of a block, for patterns to hold.
class PatternSessionTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    for (int32_t face : zem::fixtures::Faces(zem::fixtures::Block()))
      m_refs.push_back(Reference::TestCreate(m_session, face, nullptr));
    ASSERT_GE(m_refs.size(), 6u);
  }
  Object* R(int i) const { return m_refs[i]; }
  int32_t Tag(int i) const { return m_refs[i]->GetEntityTag(); }
  bool Journalled(RollableEntity* object, int32_t mark) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }
  // The references at the indices, null for a negative one.
  std::vector<Reference*> Refs(std::initializer_list<int> indices) const {
    std::vector<Reference*> out;
    for (int i : indices) out.push_back(i < 0 ? nullptr : m_refs[i]);
    return out;
  }

  std::vector<Reference*> m_refs;
};

}  // namespace modeltest
