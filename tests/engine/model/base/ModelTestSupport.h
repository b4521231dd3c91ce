// A kernel session per test, a fresh editing session on it, and a small persistent object with
// one int field and a count of live instances (journal snapshots included), so that reference
// count faults show as a count that does not come back to 0.
#pragma once

#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/InterfaceManager.h>
#include <zem/StaticData.h>

#include <string>

#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/base/SerializableObject.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"

namespace modeltest {

using namespace ZEMUNIT015;

class TestObject : public SerializableObject {
 public:
  static inline int s_live = 0;

  explicit TestObject(Interaction* session, uint32_t type = ZEM::ObjectTypeCutOptions,
                      int value = 0)
      : SerializableObject(session), m_value(value) {
    SetObjectType(type);
    ++s_live;
    if (session != nullptr) ObjectCreated();
  }
  ~TestObject() override { --s_live; }

  RollableEntity* RollbackCreateState() override {
    auto* state = new TestObject(nullptr, GetObjectType());
    CopyToState(state);
    return state;
  }
  void RollbackRestoreState(RollableEntity* state) override { RestoreState(state); }
  void CopyToState(RollableEntity* state) override {
    SerializableObject::CopyToState(state);
    if (auto* copy = dynamic_cast<TestObject*>(state)) copy->m_value = m_value;
  }
  void RestoreState(RollableEntity* state) override {
    SerializableObject::RestoreState(state);
    if (auto* copy = dynamic_cast<TestObject*>(state)) m_value = copy->m_value;
  }

  int GetValue() const { return m_value; }
  void SetValue(int value) {
    if (value == m_value) return;
    ObjectModified();
    m_value = value;
  }
  using TaggedEntity::SetObjectType;

 private:
  int m_value;
};

// The kernel session and the kernel's outstanding memory come back to where they started.
class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    m_memory = LXT_memory_outstanding();
    TestObject::s_live = 0;
  }
  void TearDown() override {
    EXPECT_EQ(TestObject::s_live, 0) << "persistent objects left alive";
    EXPECT_EQ(LXT_memory_outstanding(), m_memory) << "kernel blocks left unreleased";
    LX_SESSION_stop();
  }

 private:
  long m_memory = 0;
};

class SessionTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  }
  void TearDown() override {
    if (m_session != nullptr) m_session->Destroy();
    m_session = nullptr;
    KernelTest::TearDown();
  }
  // The object filed under the tag, null when none is (never dereferences a stale pointer).
  TestObject* Alive(int32_t tag) const {
    return dynamic_cast<TestObject*>(m_session->GetTagManager()->FindTaggedEntityFromTag(tag));
  }

  Interaction* m_session = nullptr;
};

// A concrete object of a real class that is only declared so far, filed with the session as the
// class's own constructor will do.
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

// Sessions with front interfaces, as the host makes them: the references' anchoring names them.
// Sessions made by NewSession are destroyed after the test.
class ReferenceSessionTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_iface = ZEM::InterfaceManager::CreateInterface(m_session->GetTag(), m_session->GetVersion());
  }
  void TearDown() override {
    for (Interaction* session : m_others) session->Destroy();
    m_others.clear();
    SessionTest::TearDown();
    ZEM::InterfaceManager::ClearInterfaces();
  }
  Interaction* NewSession() {
    auto* session = new Interaction(m_session->GetVersion(), CreateTypeNew);
    ZEM::InterfaceManager::CreateInterface(session->GetTag(), session->GetVersion());
    m_others.push_back(session);
    return session;
  }
  std::vector<int32_t> OwningGroups(int32_t entity) {
    std::vector<int32_t> groups;
    m_lx.EntityAskOwningGroups(entity, groups);
    return groups;
  }
  std::vector<Reference*> Found(Interaction* session, int32_t entity) {
    std::vector<Reference*> found;
    Reference::FindInteractionReferences(session, entity, found, false);
    return found;
  }

  LXUtils m_lx;
  ZEM::Interface* m_iface = nullptr;
  std::vector<Interaction*> m_others;
};

// A block held by a part, with a reference (no instance) on each of its faces.
class PartFaceReferenceTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = zem::fixtures::Block();
    m_part = Part::Create(m_session, {ZEMBody(m_body)});
    for (int32_t face : zem::fixtures::Faces(m_body))
      m_refs.push_back(Reference::TestCreate(m_session, face, nullptr));
  }
  void TearDown() override {
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }

  int32_t m_body = 0;
  Part* m_part = nullptr;
  std::vector<Reference*> m_refs;
};

// Two sessions side by side, with the front's comparison report emptied before and after.
class TwoSessionTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_other = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
    ZEM::StaticData::ResetComparisonError();
  }
  void TearDown() override {
    m_other->Destroy();
    ZEM::StaticData::ResetComparisonError();
    SessionTest::TearDown();
  }
  static std::string Report() { return ZEM::StaticData::GetComparisonError(); }

  Interaction* m_other = nullptr;
};

}  // namespace modeltest
