// A session with references on every face of a real block, and the counts that relation tests
// read: bindings per user and whether the journal holds an object.
#pragma once

#include <algorithm>
#include <map>

#include "../base/ModelTestSupport.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "model/base/Reference.h"
#include "model/base/RollbackAction.h"
#include "model/structure/Relation.h"

namespace modeltest {

namespace fx = zem::fixtures;

using Behaviour = ZEM::RelationEndBehaviourType;
constexpr Behaviour kMoving = ZEM::RelationEndBehaviourTypeMoving;
constexpr Behaviour kMaybe = ZEM::RelationEndBehaviourTypePotentiallyFixed;
constexpr Behaviour kFixed = ZEM::RelationEndBehaviourTypeFixed;

class RelationSessionTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::Block();
    for (int32_t face : fx::Faces(m_body))
      m_refs.push_back(Reference::TestCreate(m_session, face, nullptr));
    ASSERT_GE(m_refs.size(), 6u);
  }
  void TearDown() override {
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
    for (int32_t geometry : m_geometry) m_lx.EntityDelete(geometry);
  }
  // A reference on free kernel geometry, which goes with the test.
  Reference* Free(int32_t geometry) {
    EXPECT_NE(geometry, 0);
    m_geometry.push_back(geometry);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Reference* reference = Reference::Create(m_session, geometry, nullptr, &result, nullptr);
    EXPECT_NE(reference, nullptr) << result;
    return reference;
  }
  Reference* Line(Vec at, Dir direction) { return Free(m_lx.CreateLine(&at, &direction, nullptr)); }
  Relation* Make(ZEM::RelationType type, std::vector<Reference*> references) {
    auto* relation = new Relation(m_session, type, references);
    relation->RegisterWithInteraction();
    return relation;
  }
  // How many times the reference lists the object among its users.
  static long Bindings(Reference* reference, Object* object) {
    std::vector<Object*> users;
    reference->GetObjects(users);
    return std::count(users.begin(), users.end(), object);
  }
  bool Journalled(RollableEntity* object, int32_t mark) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }
  static Relation::EndData Supports(std::vector<std::pair<Reference*, Behaviour>> entries) {
    Relation::EndData data;
    data.supportingBehaviours = std::move(entries);
    return data;
  }

  int32_t m_body = 0;
  std::vector<Reference*> m_refs;
  std::vector<int32_t> m_geometry;
};

}  // namespace modeltest
