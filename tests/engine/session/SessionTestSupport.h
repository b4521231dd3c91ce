// Small helpers of the session tests: a concrete object of a real class that is only declared
// so far, filed with the session as the class's own constructor will do; an empty attribute.
#pragma once

#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <vector>

#include "model/base/SerializableObject.h"

namespace modeltest {

using namespace ZEMUNIT015;

template <class Base>
class Filed : public Base {
 public:
  explicit Filed(Interaction* session) : Base(session) {
    this->SetObjectType(Base::kObjectType);
    if (session == nullptr) return;
    this->ObjectCreated();
    this->RegisterWithInteraction();
  }
  RollableEntity* RollbackCreateState() override {
    auto* state = new Filed(nullptr);
    this->CopyToState(state);
    return state;
  }
  void RollbackRestoreState(RollableEntity* state) override { this->RestoreState(state); }
  void CopyToState(RollableEntity* state) override { SerializableObject::CopyToState(state); }
  void RestoreState(RollableEntity* state) override { SerializableObject::RestoreState(state); }
  // Overrides the bindable objects' slot where the base has it; a plain member elsewhere.
  virtual const std::vector<Reference*>& GetDefiningReferenceArray() const { return m_none; }

 private:
  std::vector<Reference*> m_none;
};

// A new empty attribute of the definition on the owner.
inline int Attach(int owner, int attdef) {
  LX_TAG_t attribute = 0;
  EXPECT_EQ(LX_ATTRIB_create_empty(owner, attdef, &attribute), 0);
  return attribute;
}

}  // namespace modeltest
