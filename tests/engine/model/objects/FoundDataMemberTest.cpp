// Member states of found data over real classes and relations: which members a record can hold
// a state for, records made on the first change and kept per class type, the derived states of
// class and relation records, and the records configure's data give.
#include "../base/ModelTestSupport.h"
#include "configure/base/ConfigureFoundData.h"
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

// Records start out in this state. A kRelax read later therefore comes from a change to a member
// or a direct SetState, not from how the record was made.
constexpr ZEM::FoundDataState kApply = ZEM::FoundDataStateApply;
constexpr ZEM::FoundDataState kRelax = ZEM::FoundDataStateRelax;

// Two blocks whose holes run down one axis, and the block's own faces.
class MemberStates : public PartFaceReferenceTest {
 protected:
  // The base SetUp runs first because the Create calls below already need m_session, which this
  // class does not set itself.
  void SetUp() override {
    PartFaceReferenceTest::SetUp();
    m_shallow = fx::BlockWithHole(10, 20, 30, 2);
    m_deep = fx::BlockWithHole(10, 20, 60, 3);
    Part::Create(m_session, {ZEMBody(m_shallow), ZEMBody(m_deep)});
    // Each hole face gets its own reference, each reference its own class, and m_axis is built
    // from those two classes rather than from the references. m_holeA is thus a member of m_axis
    // only by way of m_sameA, and the tests rely on that extra level.
    m_holeA = Reference::TestCreate(m_session, fx::FaceOfClass(m_shallow, LX_CLASS_cyl), nullptr);
    m_holeB = Reference::TestCreate(m_session, fx::FaceOfClass(m_deep, LX_CLASS_cyl), nullptr);
    m_sameA = EquivalenceClass::Create(m_session, {m_holeA});
    m_sameB = EquivalenceClass::Create(m_session, {m_holeB});
    m_axis = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSameAxis,
                                      std::vector<EquivalenceClass*>{m_sameA, m_sameB});
  }
  // Undoes SetUp in reverse: the bodies made here go first, while the base fixture that m_lx comes
  // from is still up.
  void TearDown() override {
    m_lx.EntityDelete(m_shallow);
    m_lx.EntityDelete(m_deep);
    PartFaceReferenceTest::TearDown();
  }
  // The default type suits equivalence classes only, so a caller with a relation has to pass
  // FoundDataTypeRelation.
  FoundData* Record(Object* object, ZEM::FoundDataType type = ZEM::FoundDataTypeEquivalenceClass) {
    return FoundData::Create(m_session, type, kApply, object, 0, true);
  }
  Relation* Valued(ZEM::RelationType type, Reference* a, Reference* b) {
    Relation* relation = Relation::TestCreateInvalid(0, m_session, type, 1.0, a, b, nullptr);
    relation->RegisterWithInteraction();
    return relation;
  }
  // Converts the result to a plain number, so that expectations can be written as 0, 5, 113 or
  // 114.
  static int Code(ZEM::ResultType r) { return static_cast<int>(r); }

  int32_t m_shallow = 0;
  int32_t m_deep = 0;
  Reference* m_holeA = nullptr;
  Reference* m_holeB = nullptr;
  EquivalenceClass* m_sameA = nullptr;
  EquivalenceClass* m_sameB = nullptr;
  EquivalenceClass* m_axis = nullptr;
};

TEST_F(MemberStates, ClassRecordFollowsItsMembersAndRecordsHoldTheClassType) {
  FoundData* record = Record(m_axis);
  // No expectation uses 9. When a later check finds 0, 5 or 113, the call must have written the
  // result itself.
  ZEM::ResultType result = static_cast<ZEM::ResultType>(9);
  EXPECT_TRUE(record->HasSettableMember(m_sameA, &result));
  EXPECT_TRUE(record->HasSettableMember(m_holeA, &result)) << "a member through its class";
  // A reference outside the class is refused with 113, while the part further down gives 5.
  // Callers can thus tell an object that is not a member from one that cannot be a member at all.
  EXPECT_FALSE(record->HasSettableMember(m_refs[0], &result));
  EXPECT_EQ(Code(result), 113);
  EXPECT_FALSE(record->SetMemberState(m_part, kRelax, &result));
  EXPECT_EQ(Code(result), 5);
  EXPECT_FALSE(record->SetMemberState(m_refs[0], kRelax, &result));
  EXPECT_EQ(Code(result), 113);
  // A refused change must leave nothing behind: the member record appears only once a state has
  // really been set.
  EXPECT_EQ(m_refs[0]->GetFoundDataMember(), nullptr);

  // The mark is taken after record is created but before any member record exists. Rolling back to
  // it therefore removes the member records and keeps record usable for the last check.
  const int32_t mark = m_session->CreateMark();
  ASSERT_TRUE(record->SetMemberState(m_sameA, kRelax, &result));
  EXPECT_EQ(Code(result), 0);
  FoundDataMember* member = m_sameA->GetFoundDataMember();
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->GetMember(), m_sameA);
  EXPECT_EQ(record->GetMemberState(m_sameA), kRelax);
  // The state of a class record is derived from its members. With one of two relaxed it stays
  // kApply, and it turns to kRelax only when m_sameB follows below.
  EXPECT_EQ(record->GetState(), kApply) << "the other hole still applies";
  EXPECT_FALSE(m_axis->IsRelaxed());
  EXPECT_TRUE(FoundDataMember::IsMembershipRelaxed(m_sameA, m_axis));
  EXPECT_FALSE(FoundDataMember::IsMembershipRelaxed(m_sameB, m_axis));

  // Recorded by class type: relaxed in every same-axis class, not in a same-shape one.
  EquivalenceClass* otherAxis = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSameAxis, std::vector<EquivalenceClass*>{m_sameA});
  EquivalenceClass* shape = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSameShape, std::vector<EquivalenceClass*>{m_sameA});
  // Nothing was ever set on this new record. It reads kRelax because the state is kept with
  // m_sameA under the class type, and otherAxis has the same type as m_axis.
  EXPECT_EQ(Record(otherAxis)->GetMemberState(m_sameA), kRelax);
  EXPECT_EQ(Record(shape)->GetMemberState(m_sameA), kApply);

  ASSERT_TRUE(record->SetMemberState(m_sameB, kRelax, &result));
  EXPECT_EQ(record->GetState(), kRelax);
  EXPECT_TRUE(m_axis->IsRelaxed());

  // The whole record back to Apply goes through its members; their records stay.
  record->SetState(kApply, &result);
  EXPECT_EQ(Code(result), 0);
  EXPECT_EQ(record->GetState(), kApply);
  // The same object is still attached, now with an empty set of class types. An empty set means
  // the member applies everywhere, so a member record's mere existence does not show that anything
  // is relaxed.
  EXPECT_EQ(m_sameA->GetFoundDataMember(), member);
  EXPECT_TRUE(member->TestGetEquivalenceClassTypeSet().empty());
  record->SetState(kRelax, &result);
  EXPECT_EQ(record->GetState(), kRelax);

  m_session->RollToMark(mark);
  m_session->DeleteMark(mark);
  // The rollback removes the member records altogether, unlike the return to kApply above, which
  // only emptied them. With none left, record derives kApply again.
  EXPECT_EQ(m_sameA->GetFoundDataMember(), nullptr);
  EXPECT_EQ(m_sameB->GetFoundDataMember(), nullptr);
  EXPECT_EQ(record->GetState(), kApply);
}

// A hole relaxed in the axis through its own record: its class, without a record, is relaxed
// there as well, since all its members are.
TEST_F(MemberStates, AClassIsRelaxedWhereAllItsMembersAre) {
  FoundData* record = Record(m_axis);
  ZEM::ResultType result = static_cast<ZEM::ResultType>(9);
  EXPECT_FALSE(FoundDataMember::IsMembershipRelaxed(m_sameA, m_axis));
  // The state is set on the reference, so the member record belongs to m_holeA and m_sameA gets
  // none. m_sameA still counts as relaxed because m_holeA is its only member.
  ASSERT_TRUE(record->SetMemberState(m_holeA, kRelax, &result));
  EXPECT_EQ(m_sameA->GetFoundDataMember(), nullptr);
  EXPECT_TRUE(FoundDataMember::IsMembershipRelaxed(m_sameA, m_axis));
  EXPECT_FALSE(FoundDataMember::IsMembershipRelaxed(m_sameB, m_axis));
  // Calling Create directly passes the same membership check as SetMemberState: a reference
  // outside the axis gives null and 113. A missing record gives null and 5, even for a valid
  // member.
  EXPECT_EQ(FoundDataMember::Create(m_session, record, m_refs[0], kRelax, true, &result),
            nullptr);
  EXPECT_EQ(Code(result), 113);
  EXPECT_EQ(FoundDataMember::Create(m_session, nullptr, m_holeA, kRelax, true, &result), nullptr);
  EXPECT_EQ(Code(result), 5);
}

TEST_F(MemberStates, RelationRecordsByTypeAndHead) {
  // The head reference has to be made before it can be fetched. Used in a relation it stands for
  // its class, which is what makes m_sameA a member of headed.
  m_sameA->MakeHeadReference();
  Reference* head = m_sameA->GetHeadReference();
  ASSERT_NE(head, nullptr);
  Relation* parallel = Valued(ZEM::RelationTypeParallel, m_refs[0], m_refs[1]);
  Relation* plain = Valued(ZEM::RelationTypeOffset, m_refs[0], m_refs[1]);
  Relation* headed = Valued(ZEM::RelationTypeTangent, head, m_refs[2]);
  Relation* fixed = Valued(ZEM::RelationTypeFixed, m_refs[3], head);
  struct Row {
    const char* name;
    Relation* relation;
    Object* member;
    // 0 means the member can hold a state, and the loop derives the expected return value from
    // that. 113 marks an object that is not in the relation, 114 one that is in it but cannot be
    // set there. In the fixed relation this is reversed from the headed one: the plain reference
    // is settable, the class and its head are not.
    int code;
  } rows[] = {
      {"a parallel relation", parallel, m_refs[0], 114},
      {"an offset without a class head", plain, m_refs[0], 114},
      {"the class of the head", headed, m_sameA, 0},
      {"the other reference", headed, m_refs[2], 0},
      {"no member", headed, m_refs[3], 113},
      {"a fixed reference", fixed, m_refs[3], 0},
      {"a fixed class head", fixed, head, 114},
      {"a class of a fixed relation", fixed, m_sameA, 114},
      {"not in the fixed relation", fixed, m_refs[4], 113},
  };
  for (const Row& row : rows) {
    FoundData* record = Record(row.relation, ZEM::FoundDataTypeRelation);
    // Reset for every row, so that a code left by the previous row cannot satisfy the check.
    ZEM::ResultType result = static_cast<ZEM::ResultType>(9);
    EXPECT_EQ(record->HasSettableMember(row.member, &result), row.code == 0) << row.name;
    EXPECT_EQ(Code(result), row.code) << row.name;
  }

  FoundData* record = Record(headed, ZEM::FoundDataTypeRelation);
  EXPECT_EQ(record->GetState(), kApply);
  ZEM::ResultType result = static_cast<ZEM::ResultType>(9);
  ASSERT_TRUE(record->SetMemberState(m_sameA, kRelax, &result));
  // Repeating the change must succeed without adding a second entry, so the list of relaxed
  // relations holds 1 and not 2.
  ASSERT_TRUE(record->SetMemberState(m_sameA, kRelax, &result));
  FoundDataMember* member = m_sameA->GetFoundDataMember();
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->GetRelaxedRelations().size(), 1u) << "relaxed once";
  // The link is kept on both sides: the member lists the relation and the relation lists the
  // member. Going back to kApply has to clear both, as checked below.
  EXPECT_EQ(headed->GetFoundDataMembers().count(member), 1u);
  // m_refs[2] was never relaxed, so here one member is enough. A class record or a fixed relation
  // needs all of its members relaxed.
  EXPECT_EQ(record->GetState(), kRelax) << "a relaxed head class relaxes the relation";
  EXPECT_TRUE(FoundDataMember::IsMembershipRelaxed(m_sameA, headed));
  ASSERT_TRUE(record->SetMemberState(m_sameA, kApply, &result));
  EXPECT_TRUE(member->GetRelaxedRelations().empty());
  EXPECT_TRUE(headed->GetFoundDataMembers().empty());
  EXPECT_EQ(record->GetState(), kApply);

  // A fixed relation is relaxed when every one of its references is.
  FoundData* fixedRecord = Record(Valued(ZEM::RelationTypeFixed, m_refs[4], m_refs[5]),
                                  ZEM::FoundDataTypeRelation);
  ASSERT_TRUE(fixedRecord->SetMemberState(m_refs[4], kRelax, &result));
  EXPECT_EQ(fixedRecord->GetState(), kApply);
  ASSERT_TRUE(fixedRecord->SetMemberState(m_refs[5], kRelax, &result));
  EXPECT_EQ(fixedRecord->GetState(), kRelax);
}

TEST_F(MemberStates, RecordsFromConfigureData) {
  EquivalenceClass* single = EquivalenceClass::Create(m_session, {m_refs[0]});
  Relation* relation = Valued(ZEM::RelationTypeParallel, m_refs[1], m_refs[2]);
  const ConfigureFoundData pair(ConfigureFoundDataTypeEquivalenceClass, m_axis, false, true, 4);
  const ConfigureFoundData headOnly(ConfigureFoundDataTypeEquivalenceClass, m_axis, true, true, 4);
  const ConfigureFoundData one(ConfigureFoundDataTypeEquivalenceClass, single, false, true, 4);
  const ConfigureFoundData related(relation, true, 2, false, 0);
  // Differs from related only in the last argument, 777 instead of 0, so the different outcome in
  // the table comes from the callback feature alone.
  const ConfigureFoundData byCallback(relation, true, 2, false, 777);
  // Features and patterns are given by an entity tag, not by a model object as classes and
  // relations are.
  const ConfigureFoundData feature(ConfigureFoundDataTypeFeature, m_refs[3]->GetEntityTag(), true,
                                   1);
  const ConfigureFoundData pattern(ConfigureFoundDataTypePattern, m_refs[3]->GetEntityTag(), true,
                                   1);
  struct Row {
    const char* name;
    const ConfigureFoundData* datum;
    bool all;
    bool made;
  } rows[] = {
      {"a class of two references", &pair, false, true},
      {"a class for its head only", &headOnly, false, false},
      {"a class of one reference", &one, false, false},
      {"a relation", &related, false, true},
      {"a relation from a callback feature", &byCallback, false, false},
      {"the same, every kind kept", &byCallback, true, true},
      {"a feature", &feature, false, false},
      {"a feature, every kind kept", &feature, true, true},
      {"a pattern", &pattern, true, false},
  };
  for (const Row& row : rows) {
    // The option is kept on the session, so it is set anew for each row. The callback relation and
    // the feature run under both settings: no record with Relaxable, one with All. The pattern
    // gives none even with All.
    m_session->SetCreateFoundDataOption(row.all ? ZEM::CreateFoundDataTypeAll
                                                : ZEM::CreateFoundDataTypeRelaxable);
    FoundData* record = FoundData::CreateFromConfigureFoundData(m_session, *row.datum);
    ASSERT_EQ(record != nullptr, row.made) << row.name;
    // A null record is the expected outcome for rows with made set to false, and there is nothing
    // further to compare.
    if (record == nullptr) continue;
    EXPECT_EQ(record->GetFoundLevel(), row.datum->GetFoundLevel()) << row.name;
    EXPECT_TRUE(record->GetFoundInLastConfigure()) << row.name;
    EXPECT_EQ(record->GetCallbackFeature(), row.datum->GetCallbackFeature()) << row.name;
    EXPECT_TRUE(FoundData::CompareFoundDataTypeToConfigureFoundDataType(record->GetType(),
                                                                        row.datum->GetType()))
        << row.name;
  }
  // Like-named types do not always match: the virtual vertex pair is refused, while the offset
  // pair is accepted.
  EXPECT_FALSE(FoundData::CompareFoundDataTypeToConfigureFoundDataType(
      ZEM::FoundDataTypeVirtualVertex, ConfigureFoundDataTypeVirtualVertex));
  EXPECT_TRUE(FoundData::CompareFoundDataTypeToConfigureFoundDataType(
      ZEM::FoundDataTypeOffset, ConfigureFoundDataTypeOffset));
  EXPECT_FALSE(FoundData::CompareFoundDataTypeToConfigureFoundDataType(
      ZEM::FoundDataTypeOffset, ConfigureFoundDataTypeShell));
}

}  // namespace
}  // namespace modeltest
