// A pattern kind for tests: it places occurrences as the real kinds do (references bound, child
// structures given this pattern as a parent, face types sized to the seed) and rolls back its
// whole state.
#pragma once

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

}  // namespace modeltest
