// Found data over real relations and classes of a block's faces: links to the found object,
// effective state, setters against rollback, and comparison.
#include "../base/ModelTestSupport.h"
#include "configure/base/OffsetData.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Gives each test a registered parallel relation between faces 0 and 1. Classes and further
// relations use faces 2 to 5, so their records do not disturb the one on m_relation.
class FoundDataTest : public PartFaceReferenceTest {
 protected:
  void SetUp() override {
    PartFaceReferenceTest::SetUp();
    m_relation = new Relation(m_session, ZEM::RelationTypeParallel, {m_refs[0], m_refs[1]});
    m_relation->RegisterWithInteraction();
  }
  // Each call makes a new record for the same relation and so takes the link away from the record
  // of an earlier call. The 2 is the found level, and true marks it as found in the last
  // configure.
  FoundData* ForRelation(ZEM::FoundDataState state = ZEM::FoundDataStateApply) {
    return FoundData::Create(m_session, ZEM::FoundDataTypeRelation, state, m_relation, 2, true);
  }
  // Looks the object up by tag, so a record that a rollback has removed is never touched through
  // its old pointer.
  bool Alive(int32_t tag) const {
    return m_session->GetTagManager()->FindTaggedEntityFromTag(tag) != nullptr;
  }

  Relation* m_relation = nullptr;
};

TEST_F(FoundDataTest, RecordLinksItsObjectAndAReplacementClearsTheOldOne) {
  FoundData* first = ForRelation();
  EXPECT_EQ(m_relation->GetFoundData(), first);
  EXPECT_TRUE(first->GetIsImpure());
  EXPECT_EQ(first->GetCallbackFeature(), 0);
  FoundData* second = ForRelation();
  EXPECT_EQ(m_relation->GetFoundData(), second);
  // The replaced record stays alive but has lost its object, so the links stay one to one.
  EXPECT_EQ(first->GetZEMObject(), nullptr);
  // Destroying the stale record leaves the relation's current one alone.
  first->Destroy();
  EXPECT_EQ(m_relation->GetFoundData(), second);
  second->Destroy();
  EXPECT_EQ(m_relation->GetFoundData(), nullptr);
}

TEST_F(FoundDataTest, RollbackUndoesCreationAndDestruction) {
  const int32_t mark = m_session->CreateMark();
  FoundData* record = ForRelation();
  // The tag has to be read before the roll, because the record is gone afterwards.
  const int32_t tag = record->GetTag();
  m_session->RollToMark(mark);
  EXPECT_FALSE(Alive(tag));
  EXPECT_EQ(m_relation->GetFoundData(), nullptr);
  m_session->DeleteMark(mark);

  // This record is created before the mark, so the roll undoes its destruction and not its
  // creation. The same pointer is expected back, with both links restored.
  record = ForRelation();
  const int32_t before = m_session->CreateMark();
  record->Destroy();
  EXPECT_EQ(m_relation->GetFoundData(), nullptr);
  m_session->RollToMark(before);
  m_session->DeleteMark(before);
  ASSERT_EQ(m_relation->GetFoundData(), record);
  EXPECT_EQ(record->GetZEMObject(), m_relation);
}

TEST_F(FoundDataTest, EffectiveState) {
  const OffsetData offset({1, 2}, {3}, 0.5, 1);
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, {m_refs[2], m_refs[3]});
  ASSERT_NE(cls, nullptr);
  FoundData* cleared = FoundData::Create(m_session, ZEM::FoundDataTypeEquivalenceClass,
                                         ZEM::FoundDataStateApply, cls, 0, true);
  // Leaves a record that stores Apply but has no class to apply to.
  cleared->ClearZEMObject();
  struct Row {
    const char* name;
    FoundData* record;
    // 0 stands for Apply and 1 for Relax.
    int state;
  };
  // Braced initialisers run in order, so the second ForRelation call has already taken m_relation
  // from the first row's record when the states are read. That row gives 1 from its stored state
  // alone.
  const Row rows[] = {
      {"stored relax wins for a relation", ForRelation(ZEM::FoundDataStateRelax), 1},
      {"relation without class heads applies", ForRelation(), 0},
      {"offset keeps its stored state",
       FoundData::Create(m_session, ZEM::FoundDataTypeOffset, ZEM::FoundDataStateRelax, offset, 0,
                         true),
       1},
      {"class record without object relaxes", cleared, 1},
  };
  for (const Row& row : rows) EXPECT_EQ(row.record->GetState(), row.state) << row.name;

  // Same steps as for the class record above, with the opposite result: both store Apply and have
  // no object, but the class record gives 1 and the relation record 0.
  FoundData* applied = ForRelation();
  applied->ClearZEMObject();
  EXPECT_EQ(applied->GetState(), 0) << "relation record without object";
}

TEST_F(FoundDataTest, RollbackRestoresStateButKeepsFoundInLastConfigure) {
  FoundData* record = FoundData::Create(m_session, ZEM::FoundDataTypeOffset, ZEM::FoundDataStateApply,
                                        OffsetData({1}, {2}, 1.0, 0), 2, true);
  const int32_t mark = m_session->CreateMark();
  // Starts at a value other than 0, so the check below proves that SetState wrote the result.
  ZEM::ResultType result = ZEM::ResultType(7);
  record->SetState(ZEM::FoundDataStateRelax, &result);
  EXPECT_EQ(result, 0);
  record->SetFoundLevel(5);
  record->SetIsImpure(false);
  // Unlike the three setters before it, this one is not undone by the roll: state, level and
  // impurity return to Apply, 2 and true, while this flag stays false.
  record->SetFoundInLastConfigure(false);
  m_session->RollToMark(mark);
  m_session->DeleteMark(mark);
  EXPECT_EQ(record->GetStoredState(), ZEM::FoundDataStateApply);
  EXPECT_EQ(record->GetFoundLevel(), 2);
  EXPECT_TRUE(record->GetIsImpure());
  EXPECT_FALSE(record->GetFoundInLastConfigure());
}

TEST_F(FoundDataTest, CompareTreatsShellAndOffsetAlikeAndSeesTheRest) {
  const OffsetData offset({1, 2}, {3}, 0.5, 1);
  const OffsetData other({1, 2}, {4}, 0.5, 1);
  auto make = [&](ZEM::FoundDataType type, ZEM::FoundDataState state, const OffsetData& data) {
    return FoundData::Create(m_session, type, state, data, 0, true);
  };
  // The base of the comparisons. Each record made below differs from it in one thing: the type,
  // which is ignored between shell and offset, then the state, then the second side with {4} in
  // place of {3}.
  FoundData* shell = make(ZEM::FoundDataTypeShell, ZEM::FoundDataStateApply, offset);
  const auto mode = TaggedEntity::CompareModeByContent;
  EXPECT_EQ(shell->Compare(make(ZEM::FoundDataTypeOffset, ZEM::FoundDataStateApply, offset), mode), 0);
  EXPECT_NE(shell->Compare(make(ZEM::FoundDataTypeShell, ZEM::FoundDataStateRelax, offset), mode), 0);
  EXPECT_NE(shell->Compare(make(ZEM::FoundDataTypeShell, ZEM::FoundDataStateApply, other), mode), 0);
  // An object that is not found data compares as different.
  EXPECT_NE(shell->Compare(m_relation, mode), 0);
  std::vector<int> side1, side2;
  double thickness = 0;
  // Fills the three variables from the OffsetData given at creation: sides {1, 2} and {3},
  // thickness 0.5.
  shell->GetShellData(side1, side2, thickness);
  EXPECT_EQ(side1, (std::vector<int>{1, 2}));
  EXPECT_EQ(side2, (std::vector<int>{3}));
  EXPECT_DOUBLE_EQ(thickness, 0.5);
}

TEST_F(FoundDataTest, MembershipWithoutMemberRecords) {
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, {m_refs[2], m_refs[3]});
  ASSERT_NE(cls, nullptr);
  // Uses two other faces, so its relaxed record has no bearing on m_relation, which gets an
  // applied one below.
  auto* relaxed = new Relation(m_session, ZEM::RelationTypeParallel, {m_refs[4], m_refs[5]});
  relaxed->RegisterWithInteraction();
  FoundData::Create(m_session, ZEM::FoundDataTypeRelation, ZEM::FoundDataStateRelax, relaxed, 0,
                    true);
  ForRelation();
  struct Row {
    const char* name;
    const Object* member;
    const Object* parent;
    bool relaxed;
  };
  // The second row shows that a relaxed parent decides alone: cls holds faces 2 and 3 while the
  // relation joins 4 and 5, yet the answer is true. A null parent is accepted and gives false.
  const Row rows[] = {
      {"parent stored as relax", m_refs[4], relaxed, true},
      {"any member of a relaxed parent", cls, relaxed, true},
      {"applied parent, no record", m_refs[0], m_relation, false},
      {"class without records in an applied parent", cls, m_relation, false},
      {"parent neither class nor relation", m_refs[0], m_refs[1], false},
      {"no parent", m_refs[0], nullptr, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(FoundDataMember::IsMembershipRelaxed(row.member, row.parent), row.relaxed) << row.name;
}

}  // namespace
}  // namespace modeltest
