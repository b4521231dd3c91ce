// Relations on faces of a real block: bindings of references and end data kept paired through
// every change, the end-data queries, removal, undo of creation, change and
// destruction, validity against the broken forms, and comparison.
#include "RelationTestSupport.h"
#include "model/structure/Rule.h"
#include "solver/apply/SolutionChangeData.h"

namespace modeltest {
namespace {

using Relations = RelationSessionTest;

TEST_F(Relations, ConstructionBindsEachReferenceWithDefaultsAndKeepsAGivenValue) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  Relation* relation = Make(ZEM::RelationTypeParallel, {a, b});
  EXPECT_EQ(relation->GetObjectType(), uint32_t(ZEM::ObjectTypeRelation));
  EXPECT_EQ(relation->GetReferences(), (std::vector<Reference*>{a, b}));
  EXPECT_EQ(relation->GetReference(1), b);
  // With two references the valid indexes are 0 and 1. An index past either end gives null and not
  // an error.
  EXPECT_EQ(relation->GetReference(2), nullptr);
  EXPECT_EQ(relation->GetReference(-1), nullptr);
  for (Reference* reference : {a, b}) {
    EXPECT_EQ(Bindings(reference, relation), 1);
    EXPECT_EQ(relation->GetRelationSubtype(reference), ZEM::RelationSubtypeBoundary);
    EXPECT_TRUE(relation->GetReferenceSense(reference));
  }
  EXPECT_EQ(relation->GetValue(), 0.0) << "no value type, nothing measured";
  EXPECT_EQ(relation->GetAlignment(), ZEM::AlignmentTypeCurrent);
  EXPECT_FALSE(relation->GetIsDangling());

  relation->SetRelationSubtype(b, ZEM::RelationSubtypeAxis, false);
  EXPECT_EQ(relation->GetRelationSubtype(b->GetEntityTag()), ZEM::RelationSubtypeAxis);
  // The tag overload is asked with a tag that belongs to no reference, and answers with the
  // default although b now has a stored subtype.
  EXPECT_EQ(relation->GetRelationSubtype(int32_t(0)), ZEM::RelationSubtypeBoundary);
  EXPECT_EQ(relation->GetDebugText(),
            std::string(ZEM::RelationTypeToString(ZEM::RelationTypeParallel)) +
                " tag=" + std::to_string(relation->GetTag()) +
                " id=" + std::to_string(relation->GetEntityId()));

  // There is nothing to measure without references, so the given 12.5 stays. The parallel relation
  // above reads 0.0.
  auto* valued = new Relation(m_session, ZEM::RelationTypeDistance, 12.5);
  valued->RegisterWithInteraction();
  EXPECT_EQ(valued->GetValue(), 12.5);
  EXPECT_TRUE(valued->GetReferences().empty());
}

TEST_F(Relations, UndoRemovesACreatedRelationAndRestoresChangedFields) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  int32_t mark = m_session->CreateMark();
  Relation* created = Make(ZEM::RelationTypeCoPlanar, {a, b});
  m_session->RollToMark(mark);
  EXPECT_TRUE(m_session->GetRelations().empty());
  EXPECT_EQ(Bindings(a, created), 0) << "the reference's binding goes with the undo";
  m_session->DeleteMark(mark);

  Relation* relation = Make(ZEM::RelationTypeCoPlanar, {a, b});
  // A new mark, set after the second relation exists, so that the rollback below undoes its
  // changes but not its creation.
  mark = m_session->CreateMark();
  // The sense is true by default, so this call changes nothing. Both calls have to come before the
  // first real change, because after that the relation is journalled in any case.
  relation->SetReferenceSense(a, true, true);
  relation->SetConfigureId(7);
  EXPECT_FALSE(Journalled(relation, mark)) << "an unchanged sense and the configure id";
  relation->SetReferenceSense(a, false, true);
  relation->SetAlignment(ZEM::AlignmentTypeOpposed);
  // Must precede the help data: setting that measures again and replaces 3.0 by 0.0, which the
  // check below relies on.
  relation->SetValue(3.0);
  relation->SetRelationSubtype(b, ZEM::RelationSubtypeCentre, false);
  const std::vector<double> point{1, 2, 3};
  relation->SetReferenceHelpData(b, ZEM::ReferenceHelpDataTypePosition, &point);
  EXPECT_EQ(relation->GetValue(), 0.0) << "help data re-measures";
  int type = -1;
  std::vector<double> values;
  relation->GetReferenceHelpData(b, type, values);
  EXPECT_EQ(type, ZEM::ReferenceHelpDataTypePosition);
  EXPECT_EQ(values, point);
  // Brings in a reference that the relation did not have, so the rollback has to remove a binding
  // as well as the record.
  relation->SetEndData(a, Supports({{m_refs[2], kMoving}}));
  relation->SetCPF(42);
  EXPECT_TRUE(Journalled(relation, mark));

  m_session->RollToMark(mark);
  EXPECT_TRUE(relation->GetReferenceSense(a));
  EXPECT_EQ(relation->GetAlignment(), ZEM::AlignmentTypeCurrent);
  EXPECT_EQ(relation->GetRelationSubtype(b), ZEM::RelationSubtypeBoundary);
  // The vector still holds 1, 2, 3 from the earlier read, so finding it empty shows that the call
  // clears what it is given.
  relation->GetReferenceHelpData(b, type, values);
  EXPECT_EQ(type, ZEM::ReferenceHelpDataTypeNone);
  EXPECT_TRUE(values.empty());
  EXPECT_FALSE(relation->HasEndData(a));
  EXPECT_EQ(Bindings(m_refs[2], relation), 0);
  EXPECT_EQ(relation->GetCPF(), 0);
  EXPECT_EQ(relation->GetConfigureId(), 7) << "configure's id is not journalled";
  m_session->DeleteMark(mark);
}

TEST_F(Relations, SupportingReferencesStayBoundUntilTheLastRecordListingThemGoes) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  Reference* support = m_refs[2];
  Relation* relation = Make(ZEM::RelationTypeTangent, {a, b});
  // Two overlaps are set up here: the support is listed by the records of both a and b, and b is a
  // support in a's record while being a reference of the relation itself. Neither may lead to a
  // second binding.
  relation->SetEndData(a, Supports({{support, kFixed}, {b, kMoving}}));
  relation->SetEndData(b, Supports({{support, kMoving}}));
  EXPECT_EQ(Bindings(support, relation), 1) << "bound once however many records list it";
  EXPECT_EQ(Bindings(b, relation), 1) << "a reference of the relation is not bound again";

  relation->SetEndData(a, Relation::EndData());
  EXPECT_FALSE(relation->HasEndData(a)) << "an empty record removes the record";
  EXPECT_EQ(relation->GetEndData(a), nullptr);
  EXPECT_EQ(Bindings(support, relation), 1) << "b's record still lists it";
  EXPECT_EQ(Bindings(b, relation), 1) << "releasing a's record leaves b bound as a reference";
  // This was the last record that named the support, so its binding goes now and not earlier.
  relation->SetEndData(b, Relation::EndData());
  EXPECT_EQ(Bindings(support, relation), 0);
  EXPECT_TRUE(relation->GetEndDataMap().empty());
}

TEST_F(Relations, EndDataQueriesFollowTheBehavioursOfTheSupports) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  Reference* c = m_refs[2];
  Reference* fixedAndMaybe = m_refs[3];
  Reference* moving = m_refs[4];
  Reference* unlisted = m_refs[5];
  Relation* relation = Make(ZEM::RelationTypeCoincident, {a, b, c});
  // Read by column, fixedAndMaybe is fixed for a and maybe for b; moving is maybe for a, moving
  // for b and fixed for c. The rows below combine these entries.
  relation->SetEndData(a, Supports({{fixedAndMaybe, kFixed}, {moving, kMaybe}}));
  relation->SetEndData(b, Supports({{fixedAndMaybe, kMaybe}, {moving, kMoving}}));
  relation->SetEndData(c, Supports({{moving, kFixed}}));

  const struct {
    Reference* object;
    bool listed;
    // The combined behaviour over all records: fixed with maybe gives maybe, and a single moving
    // entry outweighs the others. The order of the records does not decide it, since c's fixed
    // entry comes after b's moving one.
    Behaviour behaviour;
    // Entries are counted per record. The three records that list moving give 2 and 1, against 1
    // and 1 for the fixed and maybe pair, so a moving entry is counted under fixed in spite of the
    // name.
    int fixed, other;
  } rows[] = {
      {fixedAndMaybe, true, kMaybe, 1, 1},
      {moving, true, kMoving, 2, 1},
      {unlisted, false, kMoving, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.object->GetEntityTag());
    // Starts from a value that no row expects, so the check also proves that the output is written
    // when the object is not listed and the call returns false.
    Behaviour behaviour = kFixed;
    EXPECT_EQ(relation->GetSupportingBehaviour(row.object, behaviour), row.listed);
    EXPECT_EQ(behaviour, row.behaviour);
    EXPECT_EQ(relation->HasEndDataReference(row.object), row.listed);
    int fixed = 10, other = 20;
    EXPECT_EQ(relation->CountSupportingEndData(row.object, fixed, other), row.listed);
    EXPECT_EQ(fixed - 10, row.fixed) << "added to, not reset";
    EXPECT_EQ(other - 20, row.other);
  }

  // Filled beforehand to show that the query replaces the contents and does not append.
  std::vector<Reference*> supports{unlisted};
  // Only entries that are strictly moving qualify. b's record also lists fixedAndMaybe, but as
  // maybe, so it is left out; a's record has no moving entry, which gives false and an empty list.
  EXPECT_TRUE(relation->GetMovingSupportingObjects(b, supports));
  EXPECT_EQ(supports, std::vector<Reference*>{moving});
  EXPECT_FALSE(relation->GetMovingSupportingObjects(a, supports));
  EXPECT_TRUE(supports.empty());
  EXPECT_FALSE(relation->GetMovingSupportingObjects(unlisted, supports));

  std::vector<const Reference*> owners;
  // The same question from the other side: which references have a record that lists this support
  // as moving. a has it as maybe and c as fixed, so b alone remains.
  EXPECT_TRUE(relation->FindEndDataWithMovingSupport(moving, owners));
  EXPECT_EQ(owners, std::vector<const Reference*>{b});
  EXPECT_FALSE(relation->FindEndDataWithMovingSupport(fixedAndMaybe, owners));
  EXPECT_TRUE(owners.empty());
}

TEST_F(Relations, BindingObjectsAreBoundAndLeaveTheRecordsWhenDestroyed) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  Relation* relation = Make(ZEM::RelationTypeCoincident, {a, b});
  Relation* binder = Make(ZEM::RelationTypeParallel, {m_refs[2], m_refs[3]});
  Relation::EndData data;
  // A relation can itself be a binding object. Both records name the same one, yet it is bound to
  // the relation once.
  data.bindingObjects = {binder};
  relation->SetEndData(a, data);
  relation->SetEndData(b, data);
  EXPECT_EQ(binder->GetBoundRelations(), std::vector<Relation*>{relation});
  // Seeded with an unrelated entry that must be gone afterwards, as the call refills the set.
  std::set<RelationBindableObject*> all{relation};
  relation->GetAllBindingObjects(all);
  EXPECT_EQ(all, std::set<RelationBindableObject*>{binder});

  relation->SetEndData(a, Relation::EndData());
  EXPECT_TRUE(binder->IsBoundToRelation(relation)) << "b's record still names it";

  const int32_t mark = m_session->CreateMark();
  binder->Destroy();
  // The record of b survives although its only content has gone. This differs from SetEndData with
  // an empty record, which removes the record.
  ASSERT_NE(relation->GetEndData(b), nullptr);
  EXPECT_TRUE(relation->GetEndData(b)->bindingObjects.empty());
  m_session->RollToMark(mark);
  ASSERT_NE(relation->GetEndData(b), nullptr);
  // Undo has to mend both sides: the entry in b's record and the binding kept by the binder.
  EXPECT_EQ(relation->GetEndData(b)->bindingObjects, std::vector<RelationBindableObject*>{binder});
  EXPECT_TRUE(binder->IsBoundToRelation(relation));
  m_session->DeleteMark(mark);
}

TEST_F(Relations, RemovingAReferenceDropsItsDataAndItsSupportEverywhere) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  Reference* c = m_refs[2];
  Reference* support = m_refs[3];
  Relation* relation = Make(ZEM::RelationTypeCoincident, {a, b, c});
  // Sense, subtype, end data and help data are all given values for a that differ from the
  // defaults, so that the checks after the removal can tell a dropped entry from one left behind.
  relation->SetReferenceSense(a, false, false);
  relation->SetRelationSubtype(a, ZEM::RelationSubtypeCentre, false);
  relation->SetEndData(a, Supports({{support, kMoving}}));
  // Here a is a support as well as a reference, so removing it has to reach into the record of c
  // too.
  relation->SetEndData(c, Supports({{a, kFixed}, {support, kFixed}}));
  const std::vector<double> at{0.5};
  relation->SetReferenceHelpData(a, ZEM::ReferenceHelpDataTypeParameter, &at);

  relation->RemoveReference(a);
  EXPECT_TRUE(relation->GetReferenceHelpDataMap().empty())
      << "no map keeps a reference that may be destroyed later";
  EXPECT_EQ(relation->GetReferences(), (std::vector<Reference*>{b, c}));
  EXPECT_EQ(Bindings(a, relation), 0);
  // Asking about a reference that is no longer held gives the defaults, true and boundary, and not
  // the values set above.
  EXPECT_TRUE(relation->GetReferenceSense(a));
  EXPECT_EQ(relation->GetRelationSubtype(a), ZEM::RelationSubtypeBoundary);
  EXPECT_FALSE(relation->HasEndData(a));
  EXPECT_FALSE(relation->HasEndDataReference(a)) << "its supporting entries go too";
  EXPECT_EQ(Bindings(support, relation), 1) << "c's record still lists the support";

  // Also accepts a reference that occurs only as a support. The list of references stays b and c,
  // and just c's record changes.
  relation->RemoveReference(support);
  EXPECT_FALSE(relation->HasEndDataReference(support));
  EXPECT_EQ(Bindings(support, relation), 0) << "a support-only reference is unbound";
  EXPECT_EQ(relation->GetReferences(), (std::vector<Reference*>{b, c}));
}

TEST_F(Relations, DestroyUnbindsEverythingAndUndoRestoresTheRelationWithItsBindings) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  Reference* support = m_refs[2];
  Relation* relation = Make(ZEM::RelationTypeRigid, {a, b});
  relation->SetEndData(a, Supports({{support, kMoving}}));
  SolutionChangeData changes;
  const double identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  // Even an identity matrix counts as a recorded transform, which is all the test needs: an entry
  // that Destroy must remove and undo must bring back.
  changes.AddObjectTransformChange(relation, identity);
  m_session->SetChangeData(changes);
  // Asks the session anew at each call, so the same question can be put before the destruction,
  // after it and after the undo.
  const auto transformed = [this, relation] {
    return m_session->GetCachedSolutionChangeData().IsObjectTransformed(relation, nullptr);
  };
  ASSERT_TRUE(transformed());

  const int32_t mark = m_session->CreateMark();
  relation->Destroy();
  EXPECT_TRUE(m_session->GetRelations().empty());
  EXPECT_FALSE(transformed()) << "a rigid relation leaves the solution's record";
  for (Reference* reference : {a, b, support}) EXPECT_EQ(Bindings(reference, relation), 0);

  m_session->RollToMark(mark);
  // The undo brings back the same object, not a copy: the list is compared by pointer, and the
  // checks below go on using the old pointer.
  ASSERT_EQ(m_session->GetRelations(), std::vector<Relation*>{relation});
  EXPECT_TRUE(transformed());
  EXPECT_EQ(relation->GetReferences(), (std::vector<Reference*>{a, b}));
  for (Reference* reference : {a, b, support}) EXPECT_EQ(Bindings(reference, relation), 1);
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  EXPECT_TRUE(relation->CheckValidity(objects, codes));
  m_session->DeleteMark(mark);

  // A destroyed reference leaves the relation it was bound to.
  a->Destroy();
  // The relation lives on with b alone; losing a reference does not destroy it.
  EXPECT_EQ(relation->GetReferences(), std::vector<Reference*>{b});
  EXPECT_FALSE(relation->HasEndData(a));
}

// The session's end destroys its objects by tag, and a holder (a relation, a rule) may have a
// lower or a higher tag than the references it holds: every order goes without touching a freed
// object (the sanitizer build reports any such touch).
TEST_F(Relations, TheSessionsEndIsSafeWhateverTheTagsOfHoldersAndReferences) {
  // References with lower tags than the relation and the rule holding them.
  Relation* relation = Make(ZEM::RelationTypeRigid, {m_refs[0], m_refs[1]});
  std::vector<Reference*> ruled = {m_refs[2], m_refs[3]};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Rule* rule = Rule::TestCreate(m_session, ruled, ZEM::RuleTypeKeepDistance, ZEM::RuleStateApply,
                                Vec(), false, true, result);
  ASSERT_NE(rule, nullptr);
  // And one with a higher tag: a support made after the relation that takes it.
  Reference* later = Reference::TestCreate(m_session, fx::Faces(m_body)[4], nullptr);
  relation->SetEndData(m_refs[0], Supports({{later, kMoving}}));
  // These four asserts guard the setup. If tags were given out in another order, the test would
  // stop here and not pass while covering only one of the two directions.
  ASSERT_LT(m_refs[1]->GetTag(), relation->GetTag());
  ASSERT_LT(m_refs[3]->GetTag(), rule->GetTag());
  ASSERT_LT(relation->GetTag(), later->GetTag());
  ASSERT_EQ(Bindings(later, relation), 1);

  // The test has no check after this call: it passes if the destruction runs through. From here on
  // no pointer from above may be used.
  m_session->Destroy();
  m_session = nullptr;
}

TEST_F(Relations, ValidityNamesTheBrokenForms) {
  const struct {
    // Selects the form to build: 0 is a valid relation, 1 yields one code and 2 yields the same
    // code twice. The same mode has to be handed to TestDestroyInvalid.
    int mode;
    std::vector<ZEM::InvalidityType> codes;
  } rows[] = {
      {0, {}},
      {1, {ZEM::InvalidityTypeInvalidObject}},
      {2, {ZEM::InvalidityTypeUnknownReference, ZEM::InvalidityTypeUnknownReference}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    Relation* relation = Relation::TestCreateInvalid(row.mode, m_session, ZEM::RelationTypeFixed,
                                                     0.0, m_refs[0], nullptr, nullptr);
    // Even a broken relation binds its reference. As every row uses the same face, each must
    // release it again, which the last check of the loop confirms.
    EXPECT_EQ(Bindings(m_refs[0], relation), 1);
    std::vector<TaggedEntity*> objects;
    std::vector<ZEM::InvalidityType> codes;
    EXPECT_EQ(relation->CheckValidity(objects, codes), row.codes.empty());
    EXPECT_EQ(codes, row.codes);
    // The two output lists run in step, with one object for each code, so in mode 2 the relation
    // appears twice.
    EXPECT_EQ(objects, std::vector<TaggedEntity*>(row.codes.size(), relation));
    relation->TestDestroyInvalid(row.mode);
    EXPECT_EQ(Bindings(m_refs[0], relation), 0);
  }
}

TEST_F(Relations, ComparisonOrdersByFieldsAndReportsDetailDifferences) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  // The caches are cleared before each comparison because the relations are changed in between,
  // and an earlier result must not answer for the new state.
  const auto compare = [](Relation* x, Relation* y, TaggedEntity::CompareMode mode) {
    std::vector<TaggedEntity*> both{x, y};
    TaggedEntity::ClearCompareCaches(both);
    return x->Compare(y, mode);
  };
  constexpr auto kContent = TaggedEntity::CompareModeByContent;
  Relation* one = Make(ZEM::RelationTypeParallel, {a, b});
  Relation* two = Make(ZEM::RelationTypeParallel, {b, a});
  EXPECT_EQ(compare(one, two, kContent), 0) << "references compare as sorted lists";
  EXPECT_NE(compare(one, two, TaggedEntity::CompareModeById), 0) << "entity ids";

  // The tolerance lies between the two values tried: a difference of 5e-9 still counts as equal,
  // one of 2e-8 does not. Beyond it the sign follows the order of the values, so swapping the
  // relations swaps -1 and 1.
  two->SetValue(5e-9);
  EXPECT_EQ(compare(one, two, kContent), 0) << "within the value tolerance";
  two->SetValue(2e-8);
  EXPECT_EQ(compare(one, two, kContent), -1);
  EXPECT_EQ(compare(two, one, kContent), 1);
  // Each difference is taken back before the next is made, so that one field at a time decides the
  // result.
  two->SetValue(0.0);

  two->SetReferenceSense(a, false, false);
  EXPECT_EQ(compare(one, two, kContent), 1) << "a sense difference has no order";
  // Both directions give 1, so for a difference of this kind the result says unequal and cannot be
  // used for sorting. Help data below behaves alike.
  EXPECT_EQ(compare(two, one, kContent), 1);
  two->SetReferenceSense(a, true, false);

  const std::vector<double> point{0, 0, 0};
  two->SetReferenceHelpData(a, ZEM::ReferenceHelpDataTypePosition, &point);
  EXPECT_EQ(compare(one, two, kContent), 1);
  EXPECT_EQ(compare(two, one, kContent), 1);

  // A difference in type comes back as the plain difference of the enumerators, so callers may
  // rely on its sign but not on -1 or 1.
  Relation* three = Make(ZEM::RelationTypePerpendicular, {a, b});
  EXPECT_EQ(compare(one, three, kContent),
            ZEM::RelationTypeParallel - ZEM::RelationTypePerpendicular);
  Relation* single = Make(ZEM::RelationTypeParallel, {a});
  EXPECT_EQ(compare(one, single, kContent), 1) << "reference count";
  // Called directly, since the helper above takes relations only.
  EXPECT_NE(one->Compare(a, kContent), 0) << "no relation";
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// Creation through the reference check, on the block's faces and a second body's.
TEST_F(Relations, CreateChecksTheReferencesBeforeAnythingIsMade) {
  const int32_t other = fx::Block(5, 5, 5, fx::Vec(40, 0, 0));
  Reference* elsewhere = Reference::TestCreate(m_session, fx::Faces(other)[0], nullptr);
  const size_t before = m_session->GetRelations().size();
  struct Row {
    const char* name;
    ZEM::RelationType type;
    std::vector<Reference*> references;
    int code;  // 0: made
  };
  // Three references are refused for a coincidence here, although Make builds such relations in
  // the tests above. The limit belongs to the check in Create, not to the relation class.
  const Row rows[] = {
      {"parallel faces", ZEM::RelationTypeParallel, {m_refs[0], m_refs[1]}, 0},
      {"fixed face", ZEM::RelationTypeFixed, {m_refs[2]}, 0},
      {"one face twice", ZEM::RelationTypeParallel, {m_refs[0], m_refs[0]}, 62},
      {"three for a coincidence",
       ZEM::RelationTypeCoincident,
       {m_refs[0], m_refs[1], m_refs[2]},
       62},
      {"faces of two bodies", ZEM::RelationTypeParallel, {m_refs[0], elsewhere}, 62},
  };
  std::vector<Relation*> made;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Create works on a copy, and the row's own list stays untouched as the expected value for
    // GetReferences.
    std::vector<Reference*> references = row.references;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Relation* relation = Relation::Create(m_session, row.type, references, &result);
    EXPECT_EQ(relation != nullptr, row.code == 0);
    EXPECT_EQ(static_cast<int>(result), row.code);
    if (relation != nullptr) made.push_back(relation);
    // Counts against the relations made so far, so a refused row must leave the total where the
    // row before it left it.
    EXPECT_EQ(m_session->GetRelations().size(), before + made.size()) << "nothing made on refusal";
    if (relation == nullptr) continue;
    EXPECT_EQ(relation->GetReferences(), row.references);
    for (Reference* reference : row.references) EXPECT_EQ(Bindings(reference, relation), 1);
    EXPECT_TRUE(relation->IsReferenceCombinationValid());
  }

  // The same check guards adding a reference, and the two-reference forms.
  Relation* parallel =
      Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, m_refs[3], m_refs[4]);
  ASSERT_NE(parallel, nullptr);
  EXPECT_FALSE(parallel->AddReference(m_refs[5])) << "a parallel takes two";
  EXPECT_EQ(parallel->GetNumReferences(), 2);
  EXPECT_EQ(Bindings(m_refs[5], parallel), 0);
  // A rigid relation may start with one reference and grow. It takes a second face, whereas the
  // parallel relation was already full with two and stayed unbound from the third.
  Relation* rigid = Relation::CreateUnary(m_session, ZEM::RelationTypeRigid, m_refs[3]);
  ASSERT_NE(rigid, nullptr);
  EXPECT_TRUE(rigid->AddReference(m_refs[5]));
  EXPECT_FALSE(rigid->AddReference(m_refs[5])) << "no reference twice";
  EXPECT_EQ(Relation::CreateBinary(m_session, ZEM::RelationTypeTangent, m_refs[0], elsewhere),
            nullptr);
  std::vector<TaggedEntity*> bad;
  std::vector<ZEM::InvalidityType> codes;
  // Run while all accepted relations still exist, so the refused attempts must not have left the
  // session in an invalid state either.
  EXPECT_TRUE(m_session->CheckValidity(bad, codes));
  made.insert(made.end(), {parallel, rigid});
  for (Relation* relation : made) relation->Destroy();
  EXPECT_EQ(m_session->GetRelations().size(), before);
  m_lx.EntityDelete(other);
}

}  // namespace
}  // namespace modeltest
