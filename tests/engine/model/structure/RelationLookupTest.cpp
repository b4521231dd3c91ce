// Descriptions of relations and the lookups over a session's relations: equivalence under the
// value and alignment demands, duplicates, relations between references, and find-or-create
// finding what exists.
#include "RelationTestSupport.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/structure/RelationDefData.h"

namespace modeltest {
namespace {

// Fixture for the lookups. A test files relations over the shared references in m_refs, then asks
// the session which of them match a description, a relation or a list of references. Valued files
// a relation with a fixed value, and Equivalent puts a single question to a description built on
// the spot.
class RelationLookup : public RelationSessionTest {
 protected:
  // Bound without measuring, so that value types keep the value given.
  Relation* Valued(ZEM::RelationType type, double value, Reference* a, Reference* b) {
    // The leading 0 asks for no extra bad references, so despite the name the relation holds just
    // a and b and is well formed.
    Relation* relation = Relation::TestCreateInvalid(0, m_session, type, value, a, b, nullptr);
    relation->RegisterWithInteraction();
    return relation;
  }
  // Gives each reference the boundary subtype, so a relation in which a reference has another
  // subtype can't match. The order of references in the vector is kept in the description, which
  // matters for directed distances when compareAlignment is set.
  static bool Equivalent(Relation* relation, ZEM::RelationType type, double value,
                         std::vector<Reference*> references, bool compareAlignment = false,
                         ZEM::AlignmentType alignment = ZEM::AlignmentTypeCurrent) {
    RelationDefData record(type, value);
    RelationDefData::ReferenceSubtypePairs pairs;
    for (Reference* reference : references)
      pairs.emplace_back(reference, ZEM::RelationSubtypeBoundary);
    record.SetReferencesAndSubtypes(pairs);
    record.SetAlignment(alignment);
    record.SetCompareAlignment(compareAlignment);
    return record.IsEquivalentRelation(relation);
  }
};

// Each row asks one question of a relation made above it, and the rows that expect false mostly
// change a single thing from a match. References may come in either order unless the row asks for
// alignment to be compared.
TEST_F(RelationLookup, EquivalenceHonoursValueToleranceOrderAndAlignment) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  // The tolerance depends on the type: 10.0 + 5e-9 still equals this distance within 1e-8 and 10.0
  // + 2e-8 does not, while the same 5e-9 added to the angle is far beyond 1e-11.
  Relation* distance = Valued(ZEM::RelationTypeDistance, 10.0, a, b);
  Relation* angle = Valued(ZEM::RelationTypeAngle, 1.0, a, b);
  // Stored as (b, a), so the rows listing {a, b} are the reversed ones. They match until
  // compareAlignment is set, which for this type makes the order count.
  Relation* directed = Valued(ZEM::RelationTypeDirectedDistance, 4.0, b, a);
  Relation* offset = Valued(ZEM::RelationTypeOffset, 2.0, a, b);
  // Opposed here, so a description that says aligned matches only while alignment is not compared.
  offset->SetAlignment(ZEM::AlignmentTypeOpposed);
  Relation* parallel = Make(ZEM::RelationTypeParallel, {a, b});

  const struct {
    const char* what;
    Relation* relation;
    ZEM::RelationType type;
    double value;
    std::vector<Reference*> references;
    bool compareAlignment;
    ZEM::AlignmentType alignment;
    bool equivalent;
  } rows[] = {
      {"distance within 1e-8",
       distance,
       ZEM::RelationTypeDistance,
       10.0 + 5e-9,
       {b, a},
       false,
       ZEM::AlignmentTypeCurrent,
       true},
      {"distance beyond 1e-8",
       distance,
       ZEM::RelationTypeDistance,
       10.0 + 2e-8,
       {a, b},
       false,
       ZEM::AlignmentTypeCurrent,
       false},
      {"angle needs 1e-11",
       angle,
       ZEM::RelationTypeAngle,
       1.0 + 5e-9,
       {a, b},
       false,
       ZEM::AlignmentTypeCurrent,
       false},
      {"no value test",
       parallel,
       ZEM::RelationTypeParallel,
       99.0,
       {a, b},
       false,
       ZEM::AlignmentTypeCurrent,
       true},
      {"other type",
       parallel,
       ZEM::RelationTypeCoPlanar,
       0.0,
       {a, b},
       false,
       ZEM::AlignmentTypeCurrent,
       false},
      {"other count",
       parallel,
       ZEM::RelationTypeParallel,
       0.0,
       {a},
       false,
       ZEM::AlignmentTypeCurrent,
       false},
      {"directed, order free",
       directed,
       ZEM::RelationTypeDirectedDistance,
       4.0,
       {a, b},
       false,
       ZEM::AlignmentTypeCurrent,
       true},
      {"directed, order kept",
       directed,
       ZEM::RelationTypeDirectedDistance,
       4.0,
       {a, b},
       true,
       ZEM::AlignmentTypeCurrent,
       false},
      {"directed, same order",
       directed,
       ZEM::RelationTypeDirectedDistance,
       4.0,
       {b, a},
       true,
       ZEM::AlignmentTypeCurrent,
       true},
      {"offset, alignment free",
       offset,
       ZEM::RelationTypeOffset,
       2.0,
       {a, b},
       false,
       ZEM::AlignmentTypeAligned,
       true},
      {"offset, alignment kept",
       offset,
       ZEM::RelationTypeOffset,
       2.0,
       {a, b},
       true,
       ZEM::AlignmentTypeAligned,
       false},
      {"offset, same alignment",
       offset,
       ZEM::RelationTypeOffset,
       2.0,
       {b, a},
       true,
       ZEM::AlignmentTypeOpposed,
       true},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Equivalent(row.relation, row.type, row.value, row.references, row.compareAlignment,
                         row.alignment),
              row.equivalent)
        << row.what;

  // Only a's subtype changes. The same two references matched above even with a value of 99, so
  // the refusal comes from the subtype alone.
  parallel->SetRelationSubtype(a, ZEM::RelationSubtypeAxis, false);
  EXPECT_FALSE(Equivalent(parallel, ZEM::RelationTypeParallel, 0.0, {a, b})) << "subtypes";
  // A description made from a relation reads through to it, so it agrees with the axis subtype
  // just set, where the boundary description above does not.
  RelationDefData view(parallel);
  EXPECT_TRUE(view.IsEquivalentRelation(parallel)) << "a view agrees with its relation";
  EXPECT_TRUE(view.IsSameRelation(parallel));
  // Starts with an entry so that the empty result proves the call clears the list.
  RelationDefData::ReferenceSubtypePairs own{{m_refs[5], ZEM::RelationSubtypeAxis}};
  view.GetReferencesAndSubtypes(own);
  EXPECT_TRUE(own.empty()) << "a view owns no references";
}

// Three coincident relations over the same pair agree, in either order of references. The others
// each differ in one respect: type, second reference, subtype or number of references.
TEST_F(RelationLookup, DuplicatesAreOtherRelationsAgreeingInTypeSubtypesAndValue) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  Reference* c = m_refs[2];
  Relation* relation = Make(ZEM::RelationTypeCoincident, {a, b});
  Relation* reversed = Make(ZEM::RelationTypeCoincident, {b, a});
  Relation* twin = Make(ZEM::RelationTypeCoincident, {a, b});
  Make(ZEM::RelationTypeParallel, {a, b});
  Make(ZEM::RelationTypeCoincident, {a, c});
  Make(ZEM::RelationTypeCoincident, {a, b})
      ->SetRelationSubtype(b, ZEM::RelationSubtypeCentre, false);
  Make(ZEM::RelationTypeCoincident, {a, b, c});

  // The list already holds the relation, so the returned 3 is the length of the list afterwards,
  // not the 2 duplicates found.
  std::vector<Relation*> out{relation};
  EXPECT_EQ(relation->FindDuplicates(out), 3) << "appended to what out held";
  std::vector<Relation*> expected{reversed, twin};
  std::sort(expected.begin(), expected.end(), TaggedEntityPtrLessThan());
  // Inserted after sorting, because only the appended part is in tag order and the entry already
  // held stays in front.
  expected.insert(expected.begin(), relation);
  EXPECT_EQ(out, expected) << "in tag order, never the relation itself";

  std::vector<std::pair<Reference*, ZEM::RelationSubtype>> pairs{{b, ZEM::RelationSubtypeBoundary},
                                                                 {a, ZEM::RelationSubtypeBoundary}};
  // Seeded with one of the matches: if the call appended as FindDuplicates does, reversed would
  // appear twice.
  std::vector<Relation*> found{reversed};
  // Starts true so that the false below must have been written by the call.
  bool created = true;
  const size_t filed = m_session->GetRelations().size();
  EXPECT_TRUE(
      Relation::FindOrCreate(m_session, pairs, ZEM::RelationTypeCoincident, 0.0, found, created));
  EXPECT_FALSE(created);
  // Here the search starts from a description and not from a relation, so the first relation is
  // among the results too.
  std::vector<Relation*> all{relation, reversed, twin};
  std::sort(all.begin(), all.end(), TaggedEntityPtrLessThan());
  EXPECT_EQ(found, all) << "cleared, then the existing ones";
  EXPECT_EQ(m_session->GetRelations().size(), filed) << "nothing made";
}

// The relations of a are all three, those of b are ab and abc, and those of c are abc and rigid.
// Each further pair keeps only what it shares with the earlier ones, so a, b and c together leave
// abc.
TEST_F(RelationLookup, RelationsBetweenReferencesNarrowPairByPair) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  Reference* c = m_refs[2];
  Relation* ab = Make(ZEM::RelationTypeCoincident, {a, b});
  Relation* abc = Make(ZEM::RelationTypeParallel, {a, b, c});
  Relation* rigid = Make(ZEM::RelationTypeRigid, {a, c});
  const RefDefPair pa = a->GetRefDefPair(), pb = b->GetRefDefPair(), pc = c->GetRefDefPair();
  const int32_t other = fx::Block();
  // A face of a second block, for which the session has no reference.
  const RefDefPair unreferenced(fx::Faces(other)[0], nullptr);

  Relation::RelationSet out{ab};
  EXPECT_TRUE(Relation::FindBetweenReferences(m_session, {pa, pb}, nullptr, &out));
  EXPECT_EQ(out, (Relation::RelationSet{ab, abc}));
  const ZEM::RelationType parallel = ZEM::RelationTypeParallel;
  // The set still holds ab from the previous call, so its absence afterwards shows that the output
  // is replaced as well as filtered by type.
  EXPECT_TRUE(Relation::FindBetweenReferences(m_session, {pa, pb}, &parallel, &out));
  EXPECT_EQ(out, Relation::RelationSet{abc});
  EXPECT_TRUE(Relation::FindBetweenReferences(m_session, {pa, pb, pc}, nullptr, &out));
  EXPECT_EQ(out, Relation::RelationSet{abc});
  // No pairs at all counts as success with an empty set, unlike a search that finds nothing, which
  // returns false further down.
  EXPECT_TRUE(Relation::FindBetweenReferences(m_session, {}, nullptr, &out));
  EXPECT_TRUE(out.empty());

  EXPECT_FALSE(Relation::FindBetweenReferences(m_session, {unreferenced}, nullptr, &out));
  EXPECT_TRUE(out.empty());
  // Order matters on failure: b is handled first and gives ab and abc, then the unknown face ends
  // the search. The output can therefore hold relations although the call returned false.
  EXPECT_FALSE(Relation::FindBetweenReferences(m_session, {pb, unreferenced}, nullptr, &out));
  EXPECT_EQ(out, (Relation::RelationSet{ab, abc})) << "what the earlier pairs gave";
  const ZEM::RelationType tangent = ZEM::RelationTypeTangent;
  EXPECT_FALSE(Relation::FindBetweenReferences(m_session, {pa}, &tangent, &out));
  EXPECT_TRUE(out.empty());

  ASSERT_TRUE(Relation::FindBetweenReferences(m_session, {pa, pc}, nullptr, &out));
  EXPECT_EQ(out, (Relation::RelationSet{abc, rigid}));
  EXPECT_EQ(Relation::FindRigidRelationForGeometricMirror(m_session, {pa, pc}), nullptr)
      << "a rigid relation of two references mirrors nothing";
  m_lx.EntityDelete(other);
}

// The middle pair has no reference in the session, so gathering stops there. The first stays in
// the description and the third is not added, although its reference exists.
TEST_F(RelationLookup, ADescriptionGathersTheSessionsReferencesUpToTheFirstMissingOne) {
  const int32_t other = fx::Block();
  RelationDefData record(ZEM::RelationTypeCoincident, 0.0);
  const RelationDefData::RefDefSubtypePairs pairs{
      {m_refs[0]->GetRefDefPair(), ZEM::RelationSubtypeAxis},
      {RefDefPair(fx::Faces(other)[0], nullptr), ZEM::RelationSubtypeCentre},
      {m_refs[1]->GetRefDefPair(), ZEM::RelationSubtypeCentre}};
  EXPECT_FALSE(record.SetReferencesAndSubtypes(m_session, pairs));
  RelationDefData::ReferenceSubtypePairs out;
  record.GetReferencesAndSubtypes(out);
  EXPECT_EQ(out, (RelationDefData::ReferenceSubtypePairs{{m_refs[0], ZEM::RelationSubtypeAxis}}));

  // The same reference twice with different subtypes: axis is given first and centre second, and
  // both entries come back as centre. A description can't hold two subtypes for one reference.
  record.SetReferencesAndSubtypes(
      {{m_refs[1], ZEM::RelationSubtypeAxis}, {m_refs[1], ZEM::RelationSubtypeCentre}});
  record.GetReferencesAndSubtypes(out);
  EXPECT_EQ(out, (RelationDefData::ReferenceSubtypePairs{{m_refs[1], ZEM::RelationSubtypeCentre},
                                                         {m_refs[1], ZEM::RelationSubtypeCentre}}))
      << "listed twice with the later subtype";
  m_lx.EntityDelete(other);
}

}  // namespace
}  // namespace modeltest
